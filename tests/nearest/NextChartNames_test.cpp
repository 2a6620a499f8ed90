/*
 * Tests for the chart-name readers, each running a table of cases and tagging failures with the
 * row's label. BuildTavorinPosition splits a name into position text, value text and raw data
 * depending on the kind and the name's length. BuildTavorinValues joins the values with a given
 * separator. GetTavorinValues and LimitValues read the value columns as integers, and IsNumeric
 * and FieldValue decide what counts as a chart name and how one field is read. The shared names
 * cover the 15-, 18-, 19- and 21-character layouts.
 */
#include "nearest/NextChartNames.h"
#include "platform/text/NumberText.h"

#include <gtest/gtest.h>

using namespace NextChartNames;

namespace {

// In all three CMYK names the last twelve characters are the four three-digit values 005 010 020
// 030. Only the widths of the three position fields ahead of them differ, which is why the lengths
// are 18, 19 and 21.
const QString cmyk18 = QStringLiteral("010203005010020030");      // Se01 Ze02 Sp03
const QString cmyk19 = QStringLiteral("0010203005010020030");     // Se001 Ze02 Sp03
const QString cmyk21 = QStringLiteral("001002003005010020030");   // Se001 Ze002 Sp003
// Six position digits, then three three-digit RGB values 255, 128 and 000, as the RGB rows of the
// tables expect.
const QString rgb15 = QStringLiteral("010203255128000");
// The value text every well-formed CMYK name here must give, with two blanks between fields.
const QString values = QStringLiteral("CMYK (005  010  020  030)");

// One position case: a label for failure messages, the inputs kind and name, and the expected
// ColorPosition, ColorInfo and ColorData.
struct PositionCase {
    const char* row;
    QString kind, name, position, info, data;
};

}

TEST(NextChartNames, BuildTavorinPositionForEveryLayout)
{
    // The rows pin several behaviours. KZQ uses single blanks and FOG gives no position at all. A
    // length of 20 or an unknown kind gives only the "Tavorin: " prefix with empty values. Each
    // spelling of the placeholder gives empty data but a blank template that depends on the kind.
    const PositionCase cases[] = {
        {"CMYK 18", "CMYK", cmyk18, "Tavorin: Se01  Ze02  Sp03  ", values, cmyk18},
        {"CMYK 19", "CMYK", cmyk19, "Tavorin: Se001  Ze02  Sp03  ", values, cmyk19},
        {"CMYK 21", "CMYK", cmyk21, "Tavorin: Se001  Ze002  Sp003  ", values, cmyk21},
        {"cmyk lower case", "cmyk", cmyk18, "Tavorin: Se01  Ze02  Sp03  ", values, cmyk18},
        {"KZQ 21", "KZQ", cmyk21, "Tavorin: Se001 Ze002 Sp003 ", values, cmyk21},
        {"FOG 21", "FOG", cmyk21, "", values, cmyk21},
        {"RGB 15", "RGB", rgb15, "Tavorin: Se01  Ze02  Sp03  ", "RGB (255  128  000)", rgb15},
        {"CMYK 20", "CMYK", QString(20, u'1'), "Tavorin: ", "", QString(20, u'1')},
        {"other kind", "XYZ", cmyk18, "Tavorin: ", "", cmyk18},
        {"max color CMYK", "CMYK", "max color", "Tavorin: ", "", ""},
        {"max color RGB", "RGB", "max color", "Tavorin: Se  Ze  Sp  ", "RGB (    )", ""},
        {"max color FOG", "FOG", "max color", "", "CMYK (      )", ""},
        {"MaxColor KZQ", "KZQ", "MaxColor", "Tavorin: Se Ze Sp ", "CMYK (      )", ""},
        // A short KZQ name: fields past the end are empty, one running past the end is cut.
        {"KZQ short", "KZQ", "00100200300", "Tavorin: Se001 Ze002 Sp003 ", "CMYK (00      )", "00100200300"},
    };
    for (const auto& c : cases) {
        const TavorinInfo info = BuildTavorinPosition(c.kind, c.name);
        EXPECT_EQ(info.ColorPosition, c.position) << c.row;
        EXPECT_EQ(info.ColorInfo, c.info) << c.row;
        EXPECT_EQ(info.ColorData, c.data) << c.row;
        // ColorType must echo the kind exactly as passed, so "cmyk" stays lower case.
        EXPECT_EQ(info.ColorType, c.kind) << c.row;
    }
}

TEST(NextChartNames, BuildTavorinValues)
{
    // Placeholder names give only separators: two for RGB's three fields and three for FOG's and
    // KZQ's four. For CMYK they give nothing, and so do length 20 and an unknown kind.
    struct Case { const char* row; QString kind, name, expected; } cases[] = {
        {"CMYK 18", "CMYK", cmyk18, "005|010|020|030"},
        {"CMYK 19", "CMYK", cmyk19, "005|010|020|030"},
        {"CMYK 21", "CMYK", cmyk21, "005|010|020|030"},
        {"RGB 15", "RGB", rgb15, "255|128|000"},
        {"CMYK 20", "CMYK", QString(20, u'1'), ""},
        {"max CMYK", "CMYK", "max color", ""},
        {"max RGB", "RGB", "max color", "||"},
        {"max FOG", "FOG", "max color", "|||"},
        {"max KZQ", "KZQ", "max color", "|||"},
        {"other kind", "Sys", cmyk18, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildTavorinValues(c.kind, c.name, "|"), c.expected) << c.row;
}

TEST(NextChartNames, GetTavorinValuesByLength)
{
    // Five slots come back. RGB fills three and puts -1 in the fourth, while CMYK fills four.
    // Lengths 20 and 22 give all zeros, but placeholder and empty names give -1 in the fourth
    // slot. In the fraction row the first value field "1.5" is read as 1.
    struct Case { const char* row; QString name; std::array<int32_t, 5> expected; } cases[] = {
        {"RGB 15", rgb15, {255, 128, 0, -1, 0}},
        {"CMYK 18", cmyk18, {5, 10, 20, 30, 0}},
        {"CMYK 19", cmyk19, {5, 10, 20, 30, 0}},
        {"CMYK 21", cmyk21, {5, 10, 20, 30, 0}},
        {"length 20", QString(20, u'7'), {0, 0, 0, 0, 0}},
        {"length 22", QString(22, u'7'), {0, 0, 0, 0, 0}},
        {"placeholder", "max color", {0, 0, 0, -1, 0}},
        {"empty", "", {0, 0, 0, -1, 0}},
        {"fraction dropped", "0102031.5128000", {1, 128, 0, -1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(GetTavorinValues(c.name), c.expected) << c.row;
}

TEST(NextChartNames, LimitValuesReadTheValueColumns)
{
    // The value columns start after six position digits: "050 100 000 020" becomes 50, 100, 0, 20.
    EXPECT_EQ(LimitValues("010203050100000020"), (std::array<int32_t, 4>{50, 100, 0, 20}));
    EXPECT_EQ(LimitValues(cmyk21), (std::array<int32_t, 4>{5, 10, 20, 30}));
    // A 15-character RGB name carries no limit values and reads as all zeros.
    EXPECT_EQ(LimitValues(rgb15), (std::array<int32_t, 4>{0, 0, 0, 0}));
    // Garbage in a value column never overflows.
    EXPECT_EQ(LimitValues("0102039e9010020030")[0], INT32_MAX);
}

TEST(NextChartNames, IsNumeric)
{
    // A run of nine x's, in either case, counts as numeric, with or without digits after it, and
    // so does the empty name; eight x's, a blank, a letter O or the placeholder do not.
    struct Case { const char* row; QString name; bool expected; } cases[] = {
        {"empty", "", true},
        {"nine x", "xxxxxxxxx", true},
        {"nine X", "XXXXXXXXX", true},
        {"x and digits", "xxxxxxxxx005010020030", true},
        {"digits", cmyk18, true},
        {"letter O", "0102030O5010020030", false},
        {"blank", "0102 03", false},
        {"placeholder", "max color", false},
        {"x without nine", "xxxxxxxx0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.name), c.expected) << c.row;
}

// The start position counts from 1: start 1 in "005" reads 5, while start 3 in "12" lies past the
// end and gives 0.
TEST(NextChartNames, FieldValueReadsLikeTheNumberReading)
{
    // Three digits are read directly; everything else goes through the plain number reading.
    struct Case { const char* row; QString name; int start; int32_t expected; } cases[] = {
        {"digits", "005", 1, 5},
        {"hundred", "100", 1, 100},
        {"blank first", " 57", 1, 57},
        {"sign", "-05", 1, -5},
        {"fraction", "1.5", 1, 1},
        {"letters", "abc", 1, 0},
        {"short", "07", 1, 7},
        {"past the end", "12", 3, 0},
        {"Arabic-Indic digits are no chart digits", QString::fromUtf16(u"\u0661\u0662\u0663"), 1,
         int32_t(NumberText::Val(QString::fromUtf16(u"\u0661\u0662\u0663")))},
    };
    // The Arabic-Indic row expects whatever NumberText::Val gives, so that function alone decides
    // how such digits are read.
    for (const auto& c : cases) EXPECT_EQ(FieldValue(c.name, c.start), c.expected) << c.row;
}
