#include "platform/text/BinaryStream.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(BinaryStream, LittleEndianLayout)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    BinaryWriter w(&buf);
    w.WriteInt16(0x0102);
    w.WriteSingle(1.0f);
    w.WriteBoolean(true);
    w.WriteShortText(QStringLiteral("Weiß"));
    buf.close();
    const QByteArray expected = QByteArray::fromHex("0201" "0000803f" "01" "05576569c39f");
    EXPECT_EQ(bytes.toHex().toStdString(), expected.toHex().toStdString());

    buf.open(QIODevice::ReadOnly);
    BinaryReader r(&buf);
    EXPECT_EQ(r.ReadInt16(), 0x0102);
    EXPECT_EQ(r.ReadSingle(), 1.0f);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadShortText(), QStringLiteral("Weiß"));
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(r.ReadSingle(), 0.0f); // past the end: zero, and flagged
    EXPECT_TRUE(r.Failed());
}

TEST(BinaryStream, LongTextIsCutAtCharacterBoundary)
{
    QString s(200, QChar(0x00FC)); // 400 bytes of UTF-8
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    BinaryWriter w(&buf);
    EXPECT_FALSE(w.WriteShortText(s));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 254);
    buf.close();
    buf.open(QIODevice::ReadOnly);
    BinaryReader r(&buf);
    EXPECT_EQ(r.ReadShortText(), QString(127, QChar(0x00FC)));
}

TEST(BinaryStream, TruncatedShortText)
{
    QByteArray bytes = QByteArray::fromHex("0a4142");
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    BinaryReader r(&buf);
    EXPECT_TRUE(r.ReadShortText().isEmpty());
    EXPECT_TRUE(r.Failed());
}
