/*
 * Paints the 173 x 173 chromaticity picture: it turns the observer table into a closed locus path,
 * colours each pixel whose centre lies inside with softColour, then draws the grid, the axes, the
 * locus outline and the axis letters over it. toPixel is the one xy-to-pixel mapping for both the
 * fill and the drawing, so they line up.
 */
#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

// The chromaticity diagram behind the display profile window's markers: the CIE 1931 xy
// plane with x = 0 at column 13, y = 0 at row 170 and 200 pixels per unit, a grid of
// tenths, and the spectral locus filled with soft colours of its chromaticities.

namespace Pictures::Painters {

namespace {

// The CIE 1931 2° standard observer (CIE 015), 380 to 700 nm in 5 nm steps: wavelength,
// x-bar, y-bar, z-bar. Beyond 700 nm the locus does not move. The same table ships with
// Debian's colord-data as CIE1931-2deg-XYZ.cmf.
struct CMF {
    int nm;
    double x, y, z;
};
constexpr CMF kObserver[] = {
    {380, 0.001368, 0.000039, 0.006450001},
    {385, 0.002236, 0.000064, 0.01054999},
    {390, 0.004243, 0.00012, 0.02005001},
    {395, 0.00765, 0.000217, 0.03621},
    {400, 0.01431, 0.000396, 0.06785001},
    {405, 0.02319, 0.00064, 0.1102},
    {410, 0.04351, 0.00121, 0.2074},
    {415, 0.07763, 0.00218, 0.3713},
    {420, 0.13438, 0.004, 0.6456},
    {425, 0.21477, 0.0073, 1.0390501},
    {430, 0.2839, 0.0116, 1.3856},
    {435, 0.3285, 0.01684, 1.62296},
    {440, 0.34828, 0.023, 1.74706},
    {445, 0.34806, 0.0298, 1.7826},
    {450, 0.3362, 0.038, 1.77211},
    {455, 0.3187, 0.048, 1.7441},
    {460, 0.2908, 0.06, 1.6692},
    {465, 0.2511, 0.0739, 1.5281},
    {470, 0.19536, 0.09098, 1.28764},
    {475, 0.1421, 0.1126, 1.0419},
    {480, 0.09564, 0.13902, 0.8129501},
    {485, 0.05795001, 0.1693, 0.6162},
    {490, 0.03201, 0.20802, 0.46518},
    {495, 0.0147, 0.2586, 0.3533},
    {500, 0.0049, 0.323, 0.272},
    {505, 0.0024, 0.4073, 0.2123},
    {510, 0.0093, 0.503, 0.1582},
    {515, 0.0291, 0.6082, 0.1117},
    {520, 0.06327, 0.71, 0.07824999},
    {525, 0.1096, 0.7932, 0.05725001},
    {530, 0.1655, 0.862, 0.04216},
    {535, 0.2257499, 0.9148501, 0.02984},
    {540, 0.2904, 0.954, 0.0203},
    {545, 0.3597, 0.9803, 0.0134},
    {550, 0.4334499, 0.9949501, 0.008749999},
    {555, 0.5120501, 1.0, 0.005749999},
    {560, 0.5945, 0.995, 0.0039},
    {565, 0.6784, 0.9786, 0.002749999},
    {570, 0.7621, 0.952, 0.0021},
    {575, 0.8425, 0.9154, 0.0018},
    {580, 0.9163, 0.87, 0.001650001},
    {585, 0.9786, 0.8163, 0.0014},
    {590, 1.0263, 0.757, 0.0011},
    {595, 1.0567, 0.6949, 0.001},
    {600, 1.0622, 0.631, 0.0008},
    {605, 1.0456, 0.5668, 0.0006},
    {610, 1.0026, 0.503, 0.00034},
    {615, 0.9384, 0.4412, 0.00024},
    {620, 0.8544499, 0.381, 0.00019},
    {625, 0.7514, 0.321, 0.0001},
    {630, 0.6424, 0.265, 0.00004999999},
    {635, 0.5419, 0.217, 0.00003},
    {640, 0.4479, 0.175, 0.00002},
    {645, 0.3608, 0.1382, 0.00001},
    {650, 0.2835, 0.107, 0.0},
    {655, 0.2187, 0.0816, 0.0},
    {660, 0.1649, 0.061, 0.0},
    {665, 0.1212, 0.04458, 0.0},
    {670, 0.0874, 0.032, 0.0},
    {675, 0.0636, 0.0232, 0.0},
    {680, 0.04677, 0.017, 0.0},
    {685, 0.0329, 0.01192, 0.0},
    {690, 0.0227, 0.00821, 0.0},
    {695, 0.01584, 0.005723, 0.0},
    {700, 0.01135916, 0.004102, 0.0}};

// x = 0.3, y = 0.6 lands at pixel (73, 50); y grows upwards while rows grow downwards.
QPointF toPixel(double x, double y) { return {13 + 200 * x, 170 - 200 * y}; }

// The colour of a chromaticity at full brightness in sRGB, brought up towards white so that
// the markers stay readable on it.
QColor softColour(double x, double y)
{
    // The chromaticity as XYZ with luminance Y set to 1; X and Z divide by y.
    const double Y = 1, X = x / y, Z = (1 - x - y) / y;
    // The standard XYZ to linear sRGB matrix.
    double rgb[3] = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                     0.0557 * X - 0.2040 * Y + 1.0570 * Z};
    const double lowest = std::min({rgb[0], rgb[1], rgb[2]});
    // A colour outside sRGB has a negative channel; adding the same amount to all three moves it
    // towards white until none is negative.
    if (lowest < 0)
        for (double& c : rgb)
            c -= lowest;
    // Scales the brightest channel to 1; the 1e-9 floor keeps the division finite when all three
    // are 0.
    const double highest = std::max({rgb[0], rgb[1], rgb[2], 1e-9});
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const double linear = rgb[i] / highest;
        // The sRGB transfer curve, linear up to 0.0031308.
        const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
        // Mixes 55 % of the colour with 45 % white: an encoded 0 becomes 115 and 1 stays 255, so
        // no channel is darker than 115.
        out[i] = static_cast<int>(std::lround(255 * (0.55 * encoded + 0.45)));
    }
    return QColor(out[0], out[1], out[2]);
}

}

QImage ChromaticityDiagram()
{
    const int size = 173;
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(0xF7, 0xF7, 0xF7));

    QPainterPath locus;
    for (const CMF& c : kObserver) {
        // Dividing by the sum turns the matching values into the chromaticity x and y.
        const double s = c.x + c.y + c.z;
        const QPointF p = toPixel(c.x / s, c.y / s);
        if (locus.elementCount() == 0)
            locus.moveTo(p);
        else
            locus.lineTo(p);
    }
    // Closing joins the last wavelength back to the first, so contains() tests against one closed
    // region.
    locus.closeSubpath(); // the line of purples

    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            // The xy of the pixel's centre, the inverse of toPixel.
            const double x = (col + 0.5 - 13) / 200.0, y = (170 - row - 0.5) / 200.0;
            // y > 0.001 keeps softColour from dividing by a y at or near 0.
            if (y > 0.001 && locus.contains(QPointF(col + 0.5, row + 0.5)))
                img.setPixelColor(col, row, softColour(x, y));
        }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 28), 1));
    for (int k = 1; k <= 8; ++k) {
        const double v = k / 10.0;
        // The half-pixel shift puts each 1-pixel line on pixel centres, so it covers one crisp row
        // or column; grid lines stop at x = 0.8 and y = 0.85, as the axes do.
        p.drawLine(toPixel(v, 0) + QPointF(0.5, 0), toPixel(v, 0.85) + QPointF(0.5, 0));
        p.drawLine(toPixel(0, v) + QPointF(0, 0.5), toPixel(0.8, v) + QPointF(0, 0.5));
    }
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
    p.drawLine(toPixel(0, 0), toPixel(0.8, 0));
    p.drawLine(toPixel(0, 0), toPixel(0, 0.85));
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(locus);
    QFont f;
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(QColor(0x70, 0x70, 0x70));
    // The letters sit in small boxes next to x = 0.7 below the horizontal axis and y = 0.8 left of
    // the vertical one.
    p.drawText(QRectF(toPixel(0.7, 0) + QPointF(-10, 0), QSizeF(20, 10)), Qt::AlignCenter, QStringLiteral("x"));
    p.drawText(QRectF(toPixel(0, 0.8) + QPointF(-12, -5), QSizeF(10, 10)), Qt::AlignCenter, QStringLiteral("y"));
    return img;
}

}
