/*
 * Tests NextQuality's grading of a colour difference. Band maps it to bands 1 to 7, Quality gives
 * the star text, and NiceQuality gives a padded text that also shows the difference in the default
 * locale. Approximation gives a verbal verdict per component.
 */
#include "nearest/NextQuality.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>

using namespace NextQuality;

TEST(NextQuality, BandsIncludeTheirUpperBound)
{
    // Each band includes its upper bound: 0.1, 0.5, 1, 2, 5 and 10; just above one moves to the
    // next band, negatives fall in band 1 and NaN in band 7.
    struct Case { double d; int band; const char16_t* quality; } cases[] = {
        {-3.0, 1, u"Qualität: ***+++"},
        {0.0, 1, u"Qualität: ***+++"},
        {0.1, 1, u"Qualität: ***+++"},
        {std::nextafter(0.1, 1.0), 2, u"Qualität: ***++"},
        {0.5, 2, u"Qualität: ***++"},
        {std::nextafter(0.5, 1.0), 3, u"Qualität: ***+"},
        {1.0, 3, u"Qualität: ***+"},
        {2.0, 4, u"Qualität: ***"},
        {2.0000001, 5, u"Qualität: **"},
        {5.0, 5, u"Qualität: **"},
        {10.0, 6, u"Qualität: *"},
        {10.0000001, 7, u"Qualität: -"},
        {316.2277, 7, u"Qualität: -"},
        {std::nan(""), 7, u"Qualität: -"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Band(c.d), c.band) << c.d;
        EXPECT_EQ(Quality(c.d), QString::fromUtf16(c.quality)) << c.d;
    }
}

TEST(NextQuality, NiceQualityPadsAndShowsTheDifference)
{
    // In the C locale the difference has two decimals with no leading zero below 1 (0.05 as
    // ".05"); the German locale writes a comma.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(NiceQuality(3.5), QString::fromUtf16(u"Qualität: **               dE: 3.50"));
    EXPECT_EQ(NiceQuality(1.5), QString::fromUtf16(u"Qualität: ***              dE: 1.50"));
    EXPECT_EQ(NiceQuality(0.05), QString::fromUtf16(u"Qualität: ***+++       dE: .05"));
    EXPECT_EQ(NiceQuality(7), QString::fromUtf16(u"Qualität: *                 dE: 7.00"));
    // Band 7 shows an em dash here, where Quality shows "-".
    EXPECT_EQ(NiceQuality(316.2277), QString::fromUtf16(u"Qualität: \u2014               dE: 316.23"));
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(NiceQuality(1.5), QString::fromUtf16(u"Qualität: ***              dE: 1,50"));
    QLocale::setDefault(QLocale::c());
}

// The padded rating of the group list and the rating of the result cards follow one rule: the
// same grade for the same difference (4.52 was two stars on a card and three in the list).
TEST(NextQuality, NiceQualityRatesAsQuality)
{
    QLocale::setDefault(QLocale::c());
    for (double d : {0.0, 0.1, 0.3, 0.5, 0.8, 1.0, 1.5, 2.0, 3.5, 4.52, 5.0, 7.0, 10.0, 12.0, 316.2277}) {
        const QString nice = NiceQuality(d);
        // The grade is the text before " dE: ", with its padding trimmed.
        const QString grade = nice.left(nice.indexOf(QStringLiteral(" dE: "))).trimmed();
        const QString quality = Quality(d);
        EXPECT_EQ(grade, quality == QStringLiteral("Qualität: -") ? QStringLiteral("Qualität: \u2014") : quality) << d;
    }
}

TEST(NextQuality, Approximation)
{
    // Negative differences are graded by their size: -3 reads as between 2 and 5, and -0.3 as
    // nearly exact; an unknown component gets no prefix.
    struct Case { const char* component; double d; const char16_t* text; } cases[] = {
        {"L", -3, u"Lightness/Helligkeit: Bedingte Übereinstimmung (2 < Abw. < 5)"},
        {"H", 0.05, u"Grundfarbton/Hue: Exakte Übereinstimmung (0 < Abw. < 0.1)"},
        {"C", 10, u"Sättigung/Chroma: Wenig Übereinstimmung (5 < Abw. < 10)"},
        {"all", 12, u"Insgesamt: Farbe ist deutlich verschieden, keine Übereinstimmung."},
        {"all", -0.3, u"Insgesamt: Fast exakte Farbübereinstimmung"},
        {"all", 1, u"Insgesamt: Sehr gute Übereinstimmung, soeben unterscheidbar."},
        {"X", 20, u"Keine Übereinstimmung (Abw. > 10)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Approximation(c.component, c.d), QString::fromUtf16(c.text)) << c.component << " " << c.d;
}
