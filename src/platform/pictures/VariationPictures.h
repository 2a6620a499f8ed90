#pragma once
#include <QImage>
#include <QRect>

#include <array>

// The layers of the colour variation field, drawn at the field's size (VariationCells.h)
// in the forms the field works with. The picture "variations" puts them side by side:
// cells top left, cell mask bottom left, overlay top right, overlay mask bottom right.
namespace VariationPictures {

struct Layers {
    QImage cells;        // hit map: one code colour per cell, white outside (RGB32)
    QImage cellMask;     // black over the cells, white outside (Grayscale8)
    QImage overlay;      // the marks around the centre cells (RGB32)
    QImage overlayMask;  // black where the overlay covers (Grayscale8)
};

Layers MakeLayers();

// The cells as one index per pixel (Indexed8): index 0 is outside the cells (white), each
// cell has its own index with its code colour in the colour table. The same cells as the
// layer "cells", without drawing the other layers.
constexpr int CodeCount = 2 + 8 + 16 + 3 * 32 + 11;
QImage MakeCodeMap();

// The rules pixel by pixel, as the layers are defined: the code colour of a field pixel,
// and the overlay's colour there (covered false where the overlay leaves the pixel free).
QRgb PlainCode(int x, int y);
QRgb PlainOverlay(int x, int y, bool* covered);
// The rectangles the overlay keeps within: it covers no pixel outside them.
std::array<QRect, 2> OverlayBounds();
// The picture "nocolor" at a field pixel: the light hatching over cells out of range.
inline QRgb NoColorAt(int x, int y)
{
    return (x + y) % 8 < 2 ? qRgb(0xC4, 0xC7, 0xCC) : qRgb(0xF2, 0xF3, 0xF5);
}

}
