#include "nearest/NextPictures.h"

#include <gtest/gtest.h>

using namespace NextPictures;

namespace {
const QColor r0(200, 30, 30), r1(30, 200, 30), r2(30, 30, 200), input(120, 120, 0);
}

TEST(NextPictures, ThreeResultHalfDisc)
{
    const QImage p = HalfDisc({r0, r1, r2}, input, false);
    ASSERT_EQ(p.size(), QSize(450, 900));
    struct Case { int x, y; QColor colour; } cases[] = {
        {250, 200, r0}, {400, 450, r1}, {250, 700, r2}, {100, 450, input},
        {1, 1, Qt::white}, {449, 100, Qt::white}, {449, 899, Qt::white},
        // Just inside the outer circle on each sector's side of the separators.
        {350, 235, r0}, {350, 260, r1}, {350, 640, r1}, {350, 665, r2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.pixelColor(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(NextPictures, SingleColourHalfDisc)
{
    const QImage p = HalfDisc({r0, r1, r2}, input, true);
    for (QPoint at : {QPoint(250, 200), QPoint(400, 450), QPoint(250, 700)})
        EXPECT_EQ(p.pixelColor(at), r0) << at.x() << "," << at.y();
    EXPECT_EQ(p.pixelColor(100, 450), input);
    EXPECT_EQ(p.pixelColor(1, 1), QColor(Qt::white));
}

TEST(NextPictures, ChipStripsByFormat)
{
    const QColor c(10, 100, 200);
    const QImage plain = Chip(c, 0, "Name", "x");
    ASSERT_EQ(plain.size(), QSize(200, 100));
    EXPECT_EQ(plain.pixelColor(3, 3), c);
    EXPECT_EQ(plain.pixelColor(3, 90), c);

    const QImage named = Chip(c, 1, "Name", "x");
    EXPECT_EQ(named.pixelColor(197, 3), QColor(Qt::white));
    EXPECT_EQ(named.pixelColor(197, 90), c);

    const QImage two = Chip(c, 2, "Name", "Tavorin: Se01");
    EXPECT_EQ(two.pixelColor(197, 84), QColor(Qt::white));
    EXPECT_EQ(two.pixelColor(197, 75), c);

    const QImage four = Chip(c, 4, "Name", "L*a*b*\nRGB");
    EXPECT_EQ(four.pixelColor(197, 73), QColor(Qt::white));
    EXPECT_EQ(four.pixelColor(197, 70), c);
}

TEST(NextPictures, LinesSplitAtTheLineEnd)
{
    EXPECT_EQ(FirstLine("a\nb\nc"), "a");
    EXPECT_EQ(SecondLine("a\nb\nc"), "b");
    EXPECT_EQ(FirstLine("abc"), "abc");
    EXPECT_EQ(SecondLine("abc"), "");
}
