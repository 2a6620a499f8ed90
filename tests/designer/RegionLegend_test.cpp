/*
 * Checks how a region legend is read: a header of column names split by "|", then per region a
 * nine-digit key of three three-digit channels followed by its names. Parse takes the name from
 * the "ge" column, goes on past faulty lines and notes each fault as a message with its line.
 * CheckAgainstMask adds messages for keys the mask lacks or that are white or black, and KeyOf and
 * KeyColour convert between a colour and its key.
 */
#include "designer/RegionLegend.h"

#include <gtest/gtest.h>

using namespace RegionLegend;

TEST(RegionLegend, ReadsKeysNamesAndColoursOfAWellFormedLegend)
{
    const Legend l = Parse(QByteArray("en|ge\n"
                                      "200000000   Wall|Wand\n"
                                      "000200000   Door|T\xc3\xbcr\r\n"
                                      "\n"
                                      "            Only blanks|Leer\n"
                                      "000 000 200 Roof|Dach"));
    ASSERT_TRUE(l.read);
    // "ge" is the second column of "en|ge".
    EXPECT_EQ(l.nameColumn, 1);
    // Neither the empty line nor the one whose key is only blanks gives a region or a problem.
    ASSERT_EQ(l.regions.size(), 3);
    EXPECT_EQ(l.regions[0].name, QStringLiteral("Wand"));
    EXPECT_EQ(l.regions[0].key, QStringLiteral("200000000"));
    EXPECT_EQ(l.regions[0].colour, 0xC80000u);
    // A CRLF line end ends the line like LF.
    EXPECT_EQ(l.regions[1].name, QStringLiteral("Tür"));
    EXPECT_EQ(l.regions[1].colour, 0x00C800u);
    // Blanks inside a key are dropped: "000 000 200" becomes 000000200, colour 0, 0, 200.
    EXPECT_EQ(l.regions[2].key, QStringLiteral("000000200"));
    EXPECT_EQ(l.regions[2].colour, 0x0000C8u);
    EXPECT_EQ(l.regions[2].line, 6);
    EXPECT_TRUE(l.problems.isEmpty()) << l.problems.join(QLatin1Char('\n')).toStdString();
}

TEST(RegionLegend, MalformedLinesAreReadLenientlyAndNamedInAProblem)
{
    struct Case {
        const char* text;
        QRgb colour;
        const char* name;
        const char* problem; // a part of the message, or "" for none
    } cases[] = {
        {"ge|en\n25500       Rot|Red", 0xFF0000u, "Rot", "Zeile 2: Der Schlüssel „25500“ hat nicht neun Ziffern"},
        {"ge|en\n255", 0xFF0000u, "", "hat nicht neun Ziffern"},
        {"ge|en\n2x5100100   A|B", 0x026464u, "A", "hat nicht neun Ziffern"},
        {"ge|en\n999000000   Zu hell", 0xFF0000u, "Zu hell", "je 0 bis 255"},
        {"en|fr\n100100100   Wall|Mur", 0x646464u, "", "keine Spalte „ge“"},
        {"en|fr|ge\n100100100   Wall|Mur", 0x646464u, "", "Zeile 2: Der Bereich 100100100 hat keinen Namen"},
        {"ge\n100100100   ", 0x646464u, "", "hat keinen Namen"},
        {"ge\n100100100\xff\xfe  A", 0x646464u, "", ""},
    };
    // Faulty keys are still read: 25500 and 255 give 255, 0, 0, 2x5100100 gives 2, 100, 100, and
    // 999 is held at 255.
    for (const Case& c : cases) {
        const Legend l = Parse(QByteArray(c.text));
        ASSERT_EQ(l.regions.size(), 1) << c.text;
        EXPECT_EQ(l.regions[0].colour, c.colour) << c.text;
        if (*c.name) {
            EXPECT_EQ(l.regions[0].name, QString::fromUtf8(c.name)) << c.text;
        }
        // An empty problem text checks nothing, so the case with non-UTF-8 bytes asserts only its
        // region and colour.
        if (*c.problem) {
            ASSERT_FALSE(l.problems.isEmpty()) << c.text;
            EXPECT_TRUE(l.problems.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.problem)))
                << c.text << " gave " << l.problems.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(RegionLegend, KeysThatTheMaskDoesNotHoldAreNamed)
{
    Legend l = Parse(QByteArray("ge\n200000000   Wand\n000200000   Tür\n255255255   Weiß"));
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(200, 0, 0));
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    CheckAgainstMask(l, mask);
    // Only Wand's key 200, 0, 0 is in the mask; Tür's key is missing, and Weiß's is present but
    // white, so each gives one message, in legend order.
    ASSERT_EQ(l.problems.size(), 2);
    EXPECT_EQ(l.problems[0], QStringLiteral("Zeile 3: Der Schlüssel 000200000 kommt im Maskenbild nicht vor."));
    EXPECT_TRUE(l.problems[1].startsWith(QStringLiteral("Zeile 4: Der Schlüssel 255255255 ist weiß oder schwarz")));
}

TEST(RegionLegend, MissingFileLeavesTheListAlone)
{
    // A file that cannot be read gives read false, while empty text parses to read true with no
    // regions.
    EXPECT_FALSE(ReadFile(QStringLiteral("/nonexistent/none_masks.txt")).read);
    EXPECT_FALSE(ReadFile(QString()).read);
    const Legend empty = Parse(QByteArray());
    EXPECT_TRUE(empty.read);
    EXPECT_TRUE(empty.regions.isEmpty());
}

TEST(RegionLegend, KeyTextOfAColour)
{
    // Each channel becomes three zero-padded digits: 0x0A, 0x64 and 0x05 are 10, 100 and 5.
    EXPECT_EQ(KeyOf(0x0A6405u), QStringLiteral("010100005"));
    bool ok = false;
    EXPECT_EQ(KeyColour(QStringLiteral("010100005"), &ok), 0x0A6405u);
    EXPECT_TRUE(ok);
}
