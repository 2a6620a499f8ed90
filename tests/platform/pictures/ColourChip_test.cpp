/*
 * Checks the images ColourChip::Build makes, reading single pixels. Every chip is 200×100 and
 * shows the given colour down its right edge. A name puts a white plate at the top left. The
 * number of text lines moves the top of a white bottom plate: none, then rows 83, 72 and 60 for
 * one to three lines. More than three lines place it as three do. The painter overload leaves the
 * whole backdrop to the caller.
 */
#include "platform/pictures/ColourChip.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QColor kColour(10, 100, 200);
const QColor kWhite(Qt::white);

// Whether the chip shows the colour (not a white plate) at the right edge of a row.
bool colourAt(const QImage& chip, int y) { return chip.pixelColor(197, y) == kColour; }

TEST(ColourChip, PlatesByNameAndLineCount)
{
    // Each row lists whether a name is given, the line count and the expected plate top. For
    // example, {true, 2, 72} expects colour at row 71 and white at row 72 in column 197.
    const struct {
        bool name;
        int lines;
        int plateTop;   // first row of the bottom plate, 98 without one
    } cases[] = {{false, 0, 98}, {true, 0, 98}, {true, 1, 83}, {true, 2, 72}, {true, 3, 60}, {false, 3, 60}};
    for (const auto& c : cases) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("Zeile %1").arg(i);
        const QImage chip = ColourChip::Build(kColour, c.name ? std::optional(QStringLiteral("Name")) : std::nullopt,
                                              lines);
        const std::string what = std::to_string(c.name) + "/" + std::to_string(c.lines);
        ASSERT_EQ(chip.size(), QSize(200, 100)) << what;
        // Pixel (3,3) is white exactly when a name was given, so only named chips carry the
        // top-left plate.
        EXPECT_EQ(chip.pixelColor(3, 3) == kWhite, c.name) << what;
        EXPECT_TRUE(colourAt(chip, 1)) << what;
        EXPECT_TRUE(colourAt(chip, 40)) << what;
        EXPECT_TRUE(colourAt(chip, c.plateTop - 1)) << what;
        // With no lines, plateTop is 98 and no plate exists, so that row must still show the
        // colour.
        EXPECT_EQ(chip.pixelColor(197, c.plateTop), c.lines ? kWhite : kColour) << what;
        EXPECT_TRUE(colourAt(chip, 99)) << what;
    }
}

TEST(ColourChip, AtMostThreeLinesAndTheBackdropIsTheCallers)
{
    const QImage four = ColourChip::Build(kColour, std::nullopt, {"a", "b", "c", "d"});
    // Four lines put the plate top at row 60, the same as three lines.
    EXPECT_TRUE(colourAt(four, 59));
    EXPECT_EQ(four.pixelColor(197, 60), kWhite);

    const QImage halves = ColourChip::Build(
        [](QPainter& p) {
            p.fillRect(QRect(0, 0, 100, 100), Qt::red);
            p.fillRect(QRect(100, 0, 100, 100), Qt::green);
        },
        std::nullopt);
    EXPECT_EQ(halves.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(halves.pixelColor(150, 50), QColor(Qt::green));
}

}
