/*
 * Checks the arithmetic that recolours a region of a photograph from its grey mask.
 * BuildTheGrayMask turns each pixel into its GreyLevel, and RegionMean averages those greys, as
 * values from 0 to 1, over the pixels a region lists by index. LightOffset shifts channels through
 * a 256-entry light map, while LightValue, ToHSV and FromHSV give each grey a new value at the
 * chosen colour's hue and saturation. LightRuleTable and DarkRuleTable precompute, for each grey
 * level, the colour a pixel of that grey becomes.
 */
#include "designer/Recolour.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Recolour;

// Rounding: a real becomes a whole number by dropping its fraction (grey levels, the light offset
// and channels: trunc(component x 255)).

TEST(Recolour, GreyLevelOfAPixel)
{
    // The cases fit weights of 0.2125, 0.7154 and 0.0721 for red, green and blue, which sum to 1;
    // 204, 102, 51 gives 119.998, so the result is truncated, not rounded.
    struct Case {
        QRgb pixel;
        int grey;
    } cases[] = {
        {qRgb(10, 200, 30), 147}, // 147.368
        {qRgb(255, 0, 0), 54},    // 54.1875
        {qRgb(0, 255, 0), 182},   // 182.427
        {qRgb(0, 0, 255), 18},    // 18.3855
        {qRgb(204, 102, 51), 119}, // 43.35 + 72.9708 + 3.6771 = 119.9979
        {qRgb(255, 255, 255), 255},
        {qRgb(0, 0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GreyLevel(c.pixel), c.grey) << qRed(c.pixel) << "," << qGreen(c.pixel) << "," << qBlue(c.pixel);
    // Because the weights sum to 1, a grey pixel must come back at its own level; a sum landing a
    // hair under it would truncate one level too low.
    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(GreyLevel(qRgb(level, level, level)), level) << "grey " << level << " keeps its level";
}

TEST(Recolour, GreyMaskOfAPicture)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(10, 200, 30));
    picture.setPixel(1, 0, qRgb(77, 77, 77));
    const QImage grey = BuildTheGrayMask(picture);
    EXPECT_EQ(grey.pixel(0, 0) & 0xFFFFFFu, qRgb(147, 147, 147) & 0xFFFFFFu);
    EXPECT_EQ(grey.pixel(1, 0) & 0xFFFFFFu, qRgb(77, 77, 77) & 0xFFFFFFu);
    EXPECT_TRUE(BuildTheGrayMask(QImage()).isNull());
}

TEST(Recolour, LightAndInverseMaps)
{
    struct Case {
        int offset;
        int index;
        int entry;
    } cases[] = {
        {38, 0, 38},     {38, 217, 255},  {38, 218, 255},  {38, 255, 255}, {-89, 0, 0},
        {-89, 89, 0},    {-89, 90, 1},    {-89, 255, 166}, {0, 0, 0},      {0, 200, 200},
        {-128, 128, 0},  {-128, 129, 1},  {128, 126, 254}, {128, 127, 255}, {2147483647, 255, 255},
        {-2147483647 - 1, 0, 0},
    };
    // The cases fit entry = index + offset held to 0..255, with 38 + 217 already at 255; the two
    // extreme offsets check that the sum does not wrap around.
    for (const Case& c : cases)
        EXPECT_EQ(BuildLightMap(c.offset)[static_cast<size_t>(c.index)], c.entry)
            << "offset " << c.offset << " index " << c.index;
    // The inverse map sends each channel c to 255 − c, so 128 and 127 swap and 1 becomes 254.
    const ChannelMap invert = BuildInvertMap();
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 10, 255));
    image.setPixel(1, 0, qRgb(128, 127, 1));
    image.setPixel(2, 0, qRgb(255, 255, 255));
    ApplyMap(image, invert);
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, qRgb(255, 245, 0) & 0xFFFFFFu);
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFFu, qRgb(127, 128, 254) & 0xFFFFFFu);
    EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFFu, 0u);
}

TEST(Recolour, HSVComponentsAndBack)
{
    // v = 204/255 = 0.8 and s = (204 − 51)/204 = 0.75; red is largest, so the hue is 60° × (102 −
    // 51)/153 = 20°, kept as 1/18 of a turn.
    const HSV c = ToHSV(qRgb(204, 102, 51));
    EXPECT_NEAR(c.h, 1.0 / 18.0, 1e-12);
    EXPECT_DOUBLE_EQ(c.s, 0.75);
    EXPECT_DOUBLE_EQ(c.v, 0.8);
    const HSV grey = ToHSV(qRgb(102, 102, 102));
    EXPECT_EQ(grey.s, 0.0);
    EXPECT_DOUBLE_EQ(grey.v, 0.4);
    // Every 24-bit colour with whole channels comes back through HSV unchanged.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51) {
                const HSV h = ToHSV(qRgb(r, g, b));
                EXPECT_EQ(FromHSV(h.h, h.s, h.v) & 0xFFFFFFu, qRgb(r, g, b) & 0xFFFFFFu) << r << "," << g << "," << b;
            }
    // A value above 1 is held at 1.
    EXPECT_EQ(FromHSV(0.5, 0.5, 1.244) & 0xFFFFFFu, FromHSV(0.5, 0.5, 1.0) & 0xFFFFFFu);
    EXPECT_EQ(FromHSV(std::nan(""), std::nan(""), std::nan("")) & 0xFFFFFFu, 0u);
}

TEST(Recolour, ShadingAndOffsetOfTheWorkedExample)
{
    struct Case {
        double v, mean, colourValue, expected;
    } cases[] = {
        {0.4, 0.5, 0.8, 0.4266666667},
        {0.6, 0.5, 0.8, 0.6857142857},
        {1.0, 0.5, 0.8, 1.2444444444},
        {0.5, 0.5, 0.8, (0.8 + 0.8 * 0.5 / 1.3) / 2},
        // 0/0 terms count as 0: an all-black region, a black colour on a black pixel.
        {0.4, 0.0, 0.8, 0.0},
        {0.0, 0.5, 0.0, 0.0},
        {0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // Whatever the inputs, the result must not be NaN: a 0/0 in the formula is taken as 0.
        const double got = LightValue(c.v, c.mean, c.colourValue);
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.expected, 1e-9) << "v " << c.v << " G " << c.mean << " Vc " << c.colourValue;
    }
    struct Offset {
        int lightness;
        double colourValue, mean;
        int offset;
    } offsets[] = {
        {0, 0.8, 0.5, 38},     {0, 0.5, 0.5, 0},    {-128, 0.5, 0.5, -128}, {128, 0.5, 0.5, 128},
        {0, 1.0, 0.5, 64},     {10, 1.0, 0.5, 74},  {0, 0.2, 0.5, -38},     // -38.4 truncates towards zero
        {0, std::nan(""), 0.5, 0},
    };
    // The cases fit offset = trunc(lightness + 128 × (Vc − G)): 128 × 0.3 = 38.4 gives 38, 10 +
    // 128 × 0.5 gives 74, and a NaN value gives 0.
    for (const Offset& o : offsets)
        EXPECT_EQ(LightOffset(o.lightness, o.colourValue, o.mean), o.offset)
            << o.lightness << " " << o.colourValue << " " << o.mean;
}

TEST(Recolour, RecolouredPixelUnderTheLightRule)
{
    struct Case {
        int grey;
        QRgb colour;
        double mean;
        int lightness;
        QRgb expected;
    } cases[] = {
        // (108.8, 54.4, 27.2) truncated, then the light table adds 38.
        {102, qRgb(204, 102, 51), 0.5, 0, qRgb(146, 92, 65)},
        // (174.9, 87.4, 43.7) truncated, plus 38.
        {153, qRgb(204, 102, 51), 0.5, 0, qRgb(212, 125, 81)},
        // v' above 1 is held at 1: (255, 127.5, 63.75) -> (255, 127, 63), plus 38.
        {255, qRgb(204, 102, 51), 0.5, 0, qRgb(255, 165, 101)},
        {102, qRgb(204, 102, 51), 0.5, -50, qRgb(97, 43, 16)}, // offset trunc(-11.6) = -11
        {0, qRgb(204, 102, 51), 0.5, 0, qRgb(38, 38, 38)},
    };
    // For grey 102 (v 0.4), the new value 0.4267 over the colour's 0.8 scales 204, 102, 51 by
    // 0.5333, so the pixel keeps the colour's hue and saturation before the light table shifts it.
    for (const Case& c : cases) {
        EXPECT_EQ(RecolourPixelLight(c.grey, c.colour, c.mean, c.lightness) & 0xFFFFFFu, c.expected & 0xFFFFFFu)
            << "grey " << c.grey << " lightness " << c.lightness;
        // The table, indexed by grey level, must match the per-pixel result entry for entry.
        EXPECT_EQ(LightRuleTable(c.colour, c.mean, c.lightness)[static_cast<size_t>(c.grey)],
                  RecolourPixelLight(c.grey, c.colour, c.mean, c.lightness));
    }
    // A grey colour keeps the region grey.
    const auto table = LightRuleTable(qRgb(90, 90, 90), 0.47, 12);
    for (QRgb p : table)
        EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
}

TEST(Recolour, RecolouredPixelUnderTheDarkRule)
{
    // Region of two pixels, grey 102 (v 0.4, bucket 40) and 153 (v 0.6, bucket 60): each bucket
    // holds half the region, so its entry is Vc x 0.5 = 0.4.
    QImage grey(2, 1, QImage::Format_RGB32);
    grey.setPixel(0, 0, qRgb(102, 102, 102));
    grey.setPixel(1, 0, qRgb(153, 153, 153));
    // Pixels are listed by their index into the grey image, which here is x in its single row.
    const std::vector<uint32_t> pixels{0, 1};
    const auto table = DarkRuleTable(qRgb(204, 102, 51), grey, pixels, 0);
    // v' = 0.4 x 0.4 = 0.16: (40.8, 20.4, 10.2) -> (40, 20, 10).
    EXPECT_EQ(table[102] & 0xFFFFFFu, qRgb(40, 20, 10) & 0xFFFFFFu);
    // v' = 0.6 x 0.4 = 0.24: (61.2, 30.6, 15.3) -> (61, 30, 15).
    EXPECT_EQ(table[153] & 0xFFFFFFu, qRgb(61, 30, 15) & 0xFFFFFFu);
    // lightness 51 adds 0.2 to v': 0.36 -> (91.8, 45.9, 22.95).
    EXPECT_EQ(DarkRuleTable(qRgb(204, 102, 51), grey, pixels, 51)[102] & 0xFFFFFFu, qRgb(91, 45, 22) & 0xFFFFFFu);
    // No pixels: no division by zero, every entry black.
    for (QRgb p : DarkRuleTable(qRgb(204, 102, 51), grey, {}, 0))
        EXPECT_EQ(p & 0xFFFFFFu, 0u);
}

TEST(Recolour, RegionMeanOverListedPixels)
{
    QImage grey(3, 1, QImage::Format_RGB32);
    grey.setPixel(0, 0, qRgb(102, 102, 102));
    grey.setPixel(1, 0, qRgb(153, 153, 153));
    grey.setPixel(2, 0, qRgb(255, 255, 255));
    // The listed greys are averaged as values: (102 + 153)/2/255 = 0.5.
    EXPECT_DOUBLE_EQ(RegionMean(grey, {0, 1}), 0.5);
    EXPECT_NEAR(RegionMean(grey, {0, 1, 2}), (0.4 + 0.6 + 1.0) / 3, 1e-12);
    EXPECT_EQ(RegionMean(grey, {}), 0.0);
}
