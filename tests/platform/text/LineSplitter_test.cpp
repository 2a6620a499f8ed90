/*
 * Checks that \r, \n and \r\n each end one line and that a final line end adds no empty line.
 * Bytes that are not valid UTF-8 are read as Latin-1, and a leading byte order mark is dropped.
 */
#include "platform/text/LineSplitter.h"

#include <gtest/gtest.h>

TEST(LineSplitter, AllLineEnds)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"a\rb\rc\r\n", {"a", "b", "c"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineSplitter::Split(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(LineSplitter, DecodeFallsBackToLatin1)
{
    EXPECT_EQ(LineSplitter::DecodeText("Gr\xC3\xBCn"), QString::fromUtf8("Grün"));
    EXPECT_EQ(LineSplitter::DecodeText("Gr\xFCn"), QString::fromUtf8("Grün"));
    EXPECT_EQ(LineSplitter::DecodeText("\xEF\xBB\xBFok"), QStringLiteral("ok"));
}
