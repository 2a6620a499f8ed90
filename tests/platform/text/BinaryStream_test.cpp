/*
 * Checks a binary writer and reader against each other. Values go out through a BinaryWriter on a
 * QBuffer and come back through a BinaryReader, either on the same device or on a byte view of
 * memory. The tests fix the byte layout and how an over-long short text is cut. They also show
 * that a read past the data gives an empty or zero value and turns Failed true.
 */
#include "platform/text/BinaryStream.h"

#include <QBuffer>
#include <QStringList>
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
    // Little-endian puts the low byte first, so 0x0102 is written as 02 then 01. A short text is
    // its UTF-8 byte count in one byte followed by those bytes: five here, because ß takes two.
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
    // 200 copies of ü make 400 bytes, more than one length byte can count. Cutting at 255 would
    // split a two-byte character, so 254 bytes are kept, which is 127 characters. The write
    // returns false to report the cut.
    EXPECT_FALSE(w.WriteShortText(s));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 254);
    buf.close();
    buf.open(QIODevice::ReadOnly);
    BinaryReader r(&buf);
    EXPECT_EQ(r.ReadShortText(), QString(127, QChar(0x00FC)));
}

TEST(BinaryStream, TruncatedShortText)
{
    // The length byte asks for ten bytes but only two follow, so the read gives an empty text
    // instead of the partial one and flags failure.
    QByteArray bytes = QByteArray::fromHex("0a4142");
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    BinaryReader r(&buf);
    EXPECT_TRUE(r.ReadShortText().isEmpty());
    EXPECT_TRUE(r.Failed());
}

// Reading from memory gives what reading through a device gives: the same values, the same
// failure and the same position, for the whole data and for every shorter cut of it.
TEST(BinaryStream, MemoryReadsAsTheDevice)
{
    QByteArray whole;
    {
        QBuffer buf(&whole);
        buf.open(QIODevice::WriteOnly);
        BinaryWriter w(&buf);
        w.WriteShortText(QStringLiteral("Grün 7"));
        w.WriteInt16(-2);
        w.WriteBoolean(true);
        w.WriteShortText(QString());
        w.WriteSingle(52.25f);
        w.WriteByte(9);
        w.WriteShortText(QStringLiteral("Weiß"));
    }
    // The chained << evaluates its operands left to right, so the reads happen in the order
    // written. Failed, Position, AtEnd and Remaining are all taken after the last read.
    auto readAll = [](BinaryReader& r) {
        QStringList seen;
        seen << r.ReadShortText() << QString::number(r.ReadInt16()) << QString::number(r.ReadBoolean())
             << r.ReadShortText() << QString::number(r.ReadSingle()) << QString::number(r.ReadByte())
             << r.ReadShortText() << QString::number(r.Failed()) << QString::number(r.Position())
             << QString::number(r.AtEnd()) << QString::number(r.Remaining());
        return seen;
    };
    // n runs from 0 up to the full size inclusive, so every cut point, including no data at all
    // and the whole data, is compared.
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        QByteArray bytes = whole.left(n);
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        BinaryReader device(&buf);
        BinaryReader memory{QByteArrayView(bytes)};
        EXPECT_EQ(readAll(memory), readAll(device)) << "cut at " << n;
    }
    BinaryReader memory{QByteArrayView(whole)};
    EXPECT_EQ(memory.ReadShortText(), QStringLiteral("Grün 7"));
    EXPECT_TRUE(memory.Seek(0));
    EXPECT_EQ(memory.ReadShortText(), QStringLiteral("Grün 7"));
    // Seeking one past the end fails and leaves the reader where it was: at 8, which is the length
    // byte plus the seven UTF-8 bytes of Grün 7.
    EXPECT_FALSE(memory.Seek(whole.size() + 1));
    EXPECT_EQ(memory.Position(), 8);
}
