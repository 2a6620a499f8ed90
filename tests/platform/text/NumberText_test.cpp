/*
 * Fixes the number helpers: pattern formatting under the C and a German default QLocale, capture
 * of the locale's decimal separator, the short text of a double, and reading the leading number of
 * a text. Tests that change a locale set it back to C afterwards, so later tests start from it.
 */
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// One value and pattern, with the text expected under each locale; only the decimal separator
// differs between the two.
struct FormatCase {
    double value;
    const char16_t* pattern;
    const char16_t* c;      // under the C locale
    const char16_t* german; // under German
};

// The digits after the pattern's point give the number of decimals, and # shows no leading zero
// below one. A bare integer pattern still shows 0, and a result rounding to zero loses its minus.
// For example, 0.045 with #.0 gives .0, because it is rounded once and not first to 0.05 and then
// up.
const FormatCase kFormatCases[] = {
    {12.345, u"##.00", u"12.35", u"12,35"},
    {0.5, u"##.0000", u".5000", u",5000"},
    {-3.14159, u"-###.00", u"-3.14", u"-3,14"},
    {-0.001, u"-###.00", u".00", u",00"},        // rounds to zero: no minus sign
    {0.0, u"###", u"0", u"0"},                   // never an empty value field
    {0.4, u"###", u"0", u"0"},
    {-0.4, u"-###", u"0", u"0"},
    {254.5, u"###", u"255", u"255"},             // half away from zero
    {-254.5, u"-###", u"-255", u"-255"},
    {0.125, u"#.00", u".13", u",13"},
    {1.1, u"0.0", u"1.1", u"1,1"},
    {1234567.891, u"###.00", u"1234567.89", u"1234567,89"},
    {99.996, u"##.00", u"100.00", u"100,00"},
    {5.0, u"#.0000", u"5.0000", u"5,0000"},
    {0.00004, u"#.0000", u".0000", u",0000"},
    {7.25, u"L*: ##.00", u"L*: 7.25", u"L*: 7,25"},
    // Rounded once, the half judged on the shortest text that reads back as the same double.
    {2.675, u"##.00", u"2.68", u"2,68"},         // stored just below 2.675, printed as 2.675
    {53.584997, u"##.00", u"53.58", u"53,58"},   // L* of RGB 128 128 128: never "53.59"
    {0.004999, u"##.00", u".00", u",00"},
    {0.0049999, u"#.000", u".005", u",005"},
    {1.0049999999, u"#.00", u"1.00", u"1,00"},
    {-0.0049999, u"-#.00", u".00", u",00"},
    {1.005, u"#.00", u"1.01", u"1,01"},
    {0.045, u"#.0", u".0", u",0"},
    {0.05, u"#.0", u".1", u",1"},
    {9.9949999, u"#.00", u"9.99", u"9,99"},
    {9.995, u"#.00", u"10.00", u"10,00"},
    {1e-300, u"#.00", u".00", u",00"},
    {1e20, u"###", u"100000000000000000000", u"100000000000000000000"},
};

TEST(NumberText, FormatUnderBothLocales)
{
    for (const auto& fc : kFormatCases) {
        const QString pattern = QString::fromUtf16(fc.pattern);
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(NumberText::Format(fc.value, pattern), QString::fromUtf16(fc.c))
            << "C locale, value " << fc.value << " pattern " << pattern.toStdString();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(NumberText::Format(fc.value, pattern), QString::fromUtf16(fc.german))
            << "German, value " << fc.value << " pattern " << pattern.toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

TEST(NumberText, InternationalSeparatorFollowsLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // InternationalSeparator is a stored value, so it is captured again after each change of
    // locale before being compared.
    Globals::CaptureInternationalSeparator();
    EXPECT_EQ(Globals::InternationalSeparator, QStringLiteral(","));
    QLocale::setDefault(QLocale::c());
    Globals::CaptureInternationalSeparator();
    EXPECT_EQ(Globals::InternationalSeparator, QStringLiteral("."));
}

TEST(NumberText, Str)
{
    // At most seven significant digits, so floats widened to double print as their short text
    // (0.1f as 0.1) and 128/255 prints as 0.5019608. Exponent form appears from 1e-6 down and from
    // 1e7 up, and negative zero prints as 0.
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {153, "153"},
        {0, "0"},
        {-0.0, "0"},
        {double(50.25f), "50.25"},
        {double(0.1f), "0.1"},
        {128.0 / 255.0, "0.5019608"},
        {-12.5, "-12.5"},
        {1e-6, "1e-06"},
        {1.5e-5, "0.000015"},
        {1e7, "1e+07"},
        {9999999, "9999999"},
        {123456789.0, "1.234568e+08"},
        {double(96.42f), "96.42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::Str(c.v).toStdString(), c.text) << "value " << c.v;
}

TEST(NumberText, Val)
{
    // Val reads the longest leading number after blanks and ignores the rest. An exponent without
    // digits is dropped (1e gives 1), a lone sign or no digits give 0, and a comma ends the number
    // (45,5 gives 45).
    const struct {
        const char16_t* text;
        double v;
    } cases[] = {
        {u"12abc", 12},
        {u"", 0},
        {u"abc", 0},
        {u"  -45.5", -45.5},
        {u"+3", 3},
        {u".5", 0.5},
        {u"1e3", 1000},
        {u"1e", 1},
        {u"2.2|3", 2.2},
        {u"-", 0},
        {u"45,5", 45},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumberText::Val(QString::fromUtf16(c.text)), c.v) << QString::fromUtf16(c.text).toStdString();
    EXPECT_DOUBLE_EQ(NumberText::ValWithSeparator(u"45,5", u','), 45.5);
    EXPECT_DOUBLE_EQ(NumberText::ValWithSeparator(u"45.5", u','), 45.5);
}

TEST(NumberText, ValIgnoresProcessLocale)
{
    // Qt applications take LC_NUMERIC from the environment; the plain forms must not. Without
    // a comma locale the C library parses "1.5" correctly anyway and nothing would be shown.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::string(std::localeconv()->decimal_point) != ",") {
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/deps.sh generates it)";
    }
    // With the C library's decimal point now a comma, a parse that followed it would stop at the
    // dot, and a print that followed it would give 1,5.
    EXPECT_DOUBLE_EQ(NumberText::Val(u"1.5"), 1.5);
    EXPECT_EQ(NumberText::Str(1.5), QStringLiteral("1.5"));
    std::setlocale(LC_NUMERIC, "C");
}

}
