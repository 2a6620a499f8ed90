/*
 * Draws the parts of the range sliders into pictures with masks: the plain groove of grey outlines
 * over a dark band, and the two triangular knobs with an optional middle mark. drawKnobs fills the
 * whole knob picture with a vertical shade and lets the mask cut out the shapes. For a picture and
 * mask of one pixel per logical pixel in RGB32, it writes pixel runs directly. Otherwise it draws
 * lines with painters, opened only when needed.
 */
#include "controls/RangeSliderPaint.h"

#include "controls/ControlMath.h"

#include <QPainter>

#include <algorithm>

using ControlMath::hex;
using ControlMath::whole;

namespace RangeSliderPaint {

void drawPlainGroove(QPainter& g, QPainter& m, int x, int h, int grooveWidth)
{
    // Rows counted from the middle line, e.g. for h 22 the value k -3..1 gives rows 8..12.
    const auto y = [h](int k) { return whole(h / 2.0 + k); };
    g.setBrush(Qt::NoBrush);
    // The four outlines reach from their top row past the bottom edge; the last one, 6 high from
    // three rows above the middle, outlines the band the mask keeps.
    const struct { uint32_t c; int top; int height; } rows[] = {
        {0x7F7F7F, y(-2), h}, {0x9A9A9A, y(-1), h}, {0xB6B6B6, y(0), h}, {0xD2D2D2, y(1), h}, {0x7F7F7F, y(-3), 6}};
    for (const auto& r : rows) {
        g.setPen(hex(r.c));
        // Half-pixel offsets put the 1-pixel pens on whole pixel rows and columns.
        g.drawRoundedRect(QRectF(x + 0.5, r.top + 0.5, grooveWidth - 1, r.height - 1), 2.5, 2.5);
    }
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::black);
    m.drawRoundedRect(QRectF(x, y(-3), grooveWidth, 6), 2.5, 2.5);
}

namespace {

// Whole pixel rows and runs written straight into a picture of one pixel per logical pixel,
// as thin lines drawn by a painter would set them; false for a picture of any other density,
// which is drawn with the painter.
bool plainPixels(const QImage& img)
{
    return img.devicePixelRatio() == 1.0 && img.format() == QImage::Format_RGB32;
}

void run(QImage& img, int y, int x1, int x2, QRgb c)
{
    // Rows outside the picture are skipped and each run is clipped to the width, so callers may
    // pass runs beyond either edge, as drawKnobs does with -5 and w + 5.
    if (y < 0 || y >= img.height())
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, img.width() - 1);
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = x1; x <= x2; ++x)
        line[x] = c;
}

}

void drawKnobs(ControlPaint::MaskedPicture& knobs, const QColor& base, double toward, int w, int h,
               int knobTop, int leftX, int rightX, bool hasMiddle, int middleX)
{
    double c[3] = {double(base.red()), double(base.green()), double(base.blue())};
    // The step per row is fixed from the start colour and each row is rounded, e.g. base 0 and
    // toward 130 give 10 per channel: the first row is already 10, the second 20.
    const double st[3] = {(toward - c[0]) / 13, (toward - c[1]) / 13, (toward - c[2]) / 13};
    const bool direct = plainPixels(knobs.pic) && plainPixels(knobs.mask);
    {
        QPainter g;
        if (!direct)
            g.begin(&knobs.pic);
        // Rows 0..h+5 and columns -5..w+5 overshoot the picture; run clips them, and the painter
        // clips its lines in the same way.
        for (int i = 0; i <= h + 5; ++i) {
            for (int k = 0; k < 3; ++k)
                c[k] = whole(c[k] + st[k]);
            const QColor row(ControlMath::channel(c[0]), ControlMath::channel(c[1]), ControlMath::channel(c[2]));
            if (direct) {
                run(knobs.pic, i, -5, w + 5, row.rgb());
            } else {
                g.setPen(row);
                g.drawLine(-5, i, w + 5, i);
            }
        }
        // The middle mark needs antialiasing, so on the direct path a painter is begun here only
        // if the row loop left none open.
        if (hasMiddle) {
            if (!g.isActive())
                g.begin(&knobs.pic);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(Qt::NoPen);
            g.setBrush(hex(0x555555));
            g.drawEllipse(QRectF(middleX - 2, 15, 5, 5));
            g.setPen(hex(0x111111));
            g.setBrush(Qt::NoBrush);
            g.drawEllipse(QRectF(middleX - 3 + 0.5, 14 + 0.5, 6, 6));
            g.setRenderHint(QPainter::Antialiasing, false);
            // The stem follows knobTop, while the dot stays at the fixed rows 14..21.
            g.drawLine(middleX, knobTop + 5, middleX, knobTop + 15);
        }
    }
    QPainter m;
    if (direct) {
        // The mask starts white over the whole picture; then each knob becomes a 12-row triangle.
        // Row i of the left knob runs from leftX - 11 + i to leftX, so it is 12 pixels wide at
        // knobTop and 1 pixel at knobTop + 11. The right knob mirrors it from rightX.
        for (int y = 0; y < h; ++y)
            run(knobs.mask, y, 0, w - 1, qRgb(0xFF, 0xFF, 0xFF));
        for (int i = 0; i <= 11; ++i) {
            run(knobs.mask, knobTop + i, leftX - 11 + i, leftX, qRgb(0, 0, 0));
            run(knobs.mask, knobTop + i, rightX, rightX + 11 - i, qRgb(0, 0, 0));
        }
    } else {
        m.begin(&knobs.mask);
        m.fillRect(0, 0, w, h, Qt::white);
        m.setPen(Qt::black);
        for (int i = 0; i <= 11; ++i) {
            m.drawLine(leftX, knobTop + i, leftX - 11 + i, knobTop + i);
            m.drawLine(rightX, knobTop + i, rightX + 11 - i, knobTop + i);
        }
    }
    if (hasMiddle) {
        if (!m.isActive())
            m.begin(&knobs.mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setBrush(Qt::black);
        m.setPen(Qt::NoPen);
        // The mask dot is 7 wide, one pixel more than the dot drawn in the picture, so it also
        // covers the outline ring.
        m.drawEllipse(QRectF(middleX - 3, 14, 7, 7));
        m.setRenderHint(QPainter::Antialiasing, false);
        m.setPen(Qt::black);
        m.drawLine(middleX, knobTop + 5, middleX, knobTop + 15);
    }
}

}
