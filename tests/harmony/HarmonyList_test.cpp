/*
 * Checks how HarmonyList turns one EasyColor into a table row for each display: the three value
 * cells, the multi-line text in cell 10, the RGB cell and the row colour, plus the column width
 * strings. Each test first sets the C locale so that decimals use a point; the German test
 * restores it afterwards so later tests are unaffected.
 */
#include "harmony/HarmonyList.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(HarmonyList, ValuesOfEachDisplay)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        int display;
        QString c1, c2, c3, firstLine;
        int lines;
    };
    // Display 0 shows L*a*b* with two decimals and display 1 shows HLC as whole numbers. Display 4
    // leaves the value cells empty and puts the name on the first of four lines.
    const Case cases[] = {
        {0, "52.40", "-3.25", "10.00", "L*a*b*: 52.40  -3.25  10.00", 3},
        {1, "108", "52", "11", "    HLC: 108  52  11", 3},
        {4, "", "", "", "Olivgrau", 4},
    };
    for (const Case& c : cases) {
        EasyColor colour(52.4, -3.25, 10, QStringLiteral("Olivgrau"));
        const HarmonyList::Row row = HarmonyList::BuildRow(colour, c.display, 0, 100000);
        EXPECT_EQ(row.cells[1], c.c1) << c.display;
        EXPECT_EQ(row.cells[2], c.c2) << c.display;
        EXPECT_EQ(row.cells[3], c.c3) << c.display;
        EXPECT_TRUE(row.cells[10].endsWith(QLatin1Char('\n'))) << c.display;
        EXPECT_EQ(row.cells[10].count(QLatin1Char('\n')), c.lines) << c.display;
        EXPECT_EQ(row.cells[10].section(QLatin1Char('\n'), 0, 0), c.firstLine) << c.display;
        EXPECT_EQ(row.cells[5], QString::number(colour.Red)) << c.display;
        EXPECT_EQ(row.colour, QColor(colour.Red, colour.Green, colour.Blue)) << c.display;
    }
    EasyColor colour(52.4, -3.25, 10, QStringLiteral("Olivgrau"));
    // Cell 4 matches the square root of the last argument: 316.23 for 100000 and 31.62 for 1000.
    EXPECT_EQ(HarmonyList::BuildRow(colour, 4, 0, 100000).cells[4], QStringLiteral("316.23"));
    EXPECT_EQ(HarmonyList::BuildRow(colour, 4, 0, 1000).cells[4], QStringLiteral("31.62"));
    EXPECT_EQ(HarmonyList::BuildRow(colour, 1, 0, 0).cells[0], QStringLiteral("Ideal-Harmonie"));
}

TEST(HarmonyList, HueRoundsInTheTextButTheColumnWidthsFollowTheDisplay)
{
    QLocale::setDefault(QLocale::c());
    // A hue of 359.7 is built with the same degree factor; the text rounds it to 360 rather than
    // wrapping it to 0.
    EasyColor colour(50, 40 * std::cos(359.7 * 0.0174532925), 40 * std::sin(359.7 * 0.0174532925), QString());
    EXPECT_EQ(HarmonyList::BuildRow(colour, 1, 0, 0).cells[1], QStringLiteral("360"));
    // Display 0 widens three value columns, display 3 a fourth, and display 4 gives 91% to the
    // first column alone.
    EXPECT_EQ(HarmonyList::ColumnWidths(0, 14), QStringLiteral("14, *, *, *, 0, 0, 0, 0, 0, 9%, 0"));
    EXPECT_EQ(HarmonyList::ColumnWidths(3, 14), QStringLiteral("14, *, *, *, *, 0, 0, 0, 0, 9%, 0"));
    EXPECT_EQ(HarmonyList::ColumnWidths(4, 14), QStringLiteral("91%, 0, 0, 0, 0, 0, 0, 0, 0, 9%, 0"));
}

TEST(HarmonyList, GermanLocaleWritesTheCommaForTheUser)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EasyColor colour(52.4, -3.25, 10, QString());
    EXPECT_EQ(HarmonyList::BuildRow(colour, 0, 0, 0).cells[1], QStringLiteral("52,40"));
    QLocale::setDefault(QLocale::c());
}
