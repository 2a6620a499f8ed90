#include "platform/pictures/Pictures.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"

#include <gtest/gtest.h>

namespace VC = VariationCells;

// The layers are drawn by a quicker path than the rules pixel by pixel: every pixel of the
// field holds what the rules give (the cells near a sector's edge and its gap included),
// and the picture "variations" shows the layers side by side. The code map holds the same
// cells, index 0 outside them, and the overlay keeps within its bounds.
TEST(VariationPictures, LayersHoldTheRulesAtEveryPixel)
{
    const VariationPictures::Layers layers = VariationPictures::MakeLayers();
    ASSERT_EQ(layers.cells.size(), QSize(VC::Width, VC::Height));
    ASSERT_EQ(layers.cellMask.format(), QImage::Format_Grayscale8);
    ASSERT_EQ(layers.overlayMask.format(), QImage::Format_Grayscale8);
    const QImage pic = Pictures::Get(QStringLiteral("variations"));
    ASSERT_EQ(pic.size(), QSize(2 * VC::Width, 2 * VC::Height));
    const QImage map = VariationPictures::MakeCodeMap();
    ASSERT_EQ(map.size(), QSize(VC::Width, VC::Height));
    ASSERT_EQ(map.format(), QImage::Format_Indexed8);
    const auto bounds = VariationPictures::OverlayBounds();
    int ringPixels = 0;
    for (int y = 0; y < VC::Height; ++y)
        for (int x = 0; x < VC::Width; ++x) {
            const QRgb code = VariationPictures::PlainCode(x, y);
            bool covered = false;
            const QRgb overlay = VariationPictures::PlainOverlay(x, y, &covered);
            ASSERT_EQ(layers.cells.pixel(x, y), code | 0xFF000000u) << x << "," << y;
            const int cellMask = code == VC::OutsideCode().rgb() ? 255 : 0;
            ASSERT_EQ(layers.cellMask.constScanLine(y)[x], cellMask) << x << "," << y;
            ASSERT_EQ(layers.overlay.pixel(x, y), overlay | 0xFF000000u) << x << "," << y;
            ASSERT_EQ(layers.overlayMask.constScanLine(y)[x], covered ? 0 : 255) << x << "," << y;
            ASSERT_EQ(map.pixel(x, y), code | 0xFF000000u) << x << "," << y;
            ASSERT_EQ(map.constScanLine(y)[x] == 0, cellMask == 255) << x << "," << y;
            if (covered) {
                ASSERT_TRUE(bounds[0].contains(x, y) || bounds[1].contains(x, y)) << x << "," << y;
            }
            ASSERT_EQ(pic.pixel(x, y), code | 0xFF000000u) << x << "," << y;
            ASSERT_EQ(qGray(pic.pixel(x, y + VC::Height)), cellMask) << x << "," << y;
            ASSERT_EQ(pic.pixel(x + VC::Width, y), overlay | 0xFF000000u) << x << "," << y;
            ASSERT_EQ(qGray(pic.pixel(x + VC::Width, y + VC::Height)), covered ? 0 : 255) << x << "," << y;
            if (qGreen(code) >= 100 && qRed(code) != 255)
                ++ringPixels;
        }
    // The rings fill most of their discs: the comparison covered the angles, not only the rest.
    EXPECT_GT(ringPixels, 100000);
}
