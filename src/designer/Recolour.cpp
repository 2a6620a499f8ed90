/*
 * Colour arithmetic for recolouring pictures: grey levels and grey masks, 256-entry channel maps
 * for a lightness shift or an inversion, HSV conversion, and two rules that build a table of
 * output colours for the grey levels 0 to 255 of a region. A region is a list of pixel indices, y
 * x width + x, into a 32-bit grey image; RegionMean and DarkRuleTable read them row by row through
 * the stride. LightRuleTable gives for every level what RecolourPixelLight gives for one pixel, so
 * a region can be coloured by lookup.
 */
#include "designer/Recolour.h"

#include <algorithm>
#include <cmath>

namespace Recolour {

int GreyLevel(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // The weights add up to one only in decimal; in binary a grey can come out a hair below its
    // level and would lose one step when the fraction is dropped.
    if (r == g && g == b)
        return r;
    const double y = (0.2125 * r + 0.7154 * g) + 0.0721 * b;
    // Truncated, not rounded: pure red (255, 0, 0) gives 54.19 and so 54.
    return static_cast<int>(y);
}

QImage BuildTheGrayMask(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage grey = picture.convertToFormat(QImage::Format_RGB32);
    const int w = grey.width();
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int level = GreyLevel(line[x]);
            line[x] = qRgb(level, level, level);
        }
    }
    return grey;
}

ChannelMap BuildLightMap(int32_t offset)
{
    ChannelMap map{};
    for (int i = 0; i < 256; ++i) {
        // Summed in 64 bits so that an offset near the Int32 limits cannot overflow. Offset 40
        // sends 0 to 40 and 220 up to 255; offset -300 sends every level to 0.
        const int64_t e = static_cast<int64_t>(offset) + i;
        map[static_cast<size_t>(i)] = static_cast<int32_t>(std::clamp<int64_t>(e, 0, 255));
    }
    return map;
}

ChannelMap BuildInvertMap()
{
    ChannelMap map{};
    for (int i = 0; i < 256; ++i)
        map[static_cast<size_t>(i)] = 255 - i;
    return map;
}

void ApplyMap(QImage& image, const ChannelMap& map)
{
    // Other formats are converted so that each line holds QRgb values; ARGB32 keeps its alpha,
    // which the map leaves alone.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(map[static_cast<size_t>(qRed(p))], map[static_cast<size_t>(qGreen(p))],
                            map[static_cast<size_t>(qBlue(p))], qAlpha(p));
        }
    }
}

// Hue is a fraction of the circle in 0..1, and saturation and value also lie in 0..1: (255, 128,
// 0) gives h 0.0837, s 1, v 1. Black returns before s and h are set, and greys return before h is
// set.
HSV ToHSV(QRgb colour)
{
    const double r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    HSV out;
    out.v = mx / 255.0;
    if (mx <= 0)
        return out;
    const double d = mx - mn;
    out.s = d / mx;
    if (d <= 0)
        return out;
    double h;
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    h /= 6.0;
    if (h < 0)
        h += 1.0;
    out.h = h;
    return out;
}

int Channel(double component)
{
    if (!(component > 0))
        return 0;
    if (component >= 1)
        return 255;
    // Truncated, with a tiny nudge so that a product meant to be whole but computed a hair below
    // it keeps its step; 0.5 still gives 127.
    return static_cast<int>(component * 255.0 + 1e-9);
}

QRgb FromHSV(double h, double s, double v)
{
    if (!std::isfinite(h))
        h = 0;
    s = std::isfinite(s) ? std::clamp(s, 0.0, 1.0) : 0.0;
    v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    // The hue wraps into 0..1: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    const double h6 = h * 6.0;
    // A hue a hair below zero wraps to exactly 1.0, so h6 can reach 6; the cap keeps it in the
    // last sextant.
    const int i = std::min(5, static_cast<int>(h6));
    const double f = h6 - i;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    double r = v, g = t, b = p;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return qRgb(Channel(r), Channel(g), Channel(b));
}

double LightValue(double v, double regionMean, double colourValue)
{
    // For a pixel at the region mean 0.5 with colour value 0.8: ratio 1, inner 0.4 / 1.3 = 0.308,
    // result (0.8 + 0.308) / 2 = 0.554. A mean of 0 gives 0, so the pixel turns black.
    const double ratio = regionMean > 0 ? v / regionMean : 0.0;
    const double sum = colourValue + v;
    const double inner = sum > 0 ? colourValue * v / sum : 0.0;
    return ratio * ((colourValue + inner) / 2.0);
}

int32_t LightOffset(int32_t lightness, double colourValue, double regionMean)
{
    // Example: lightness 0, colour value 0.8 and mean 0.5 give 38.4, cast to 38; a non-finite
    // offset falls back to the lightness alone.
    const double offset = lightness + (colourValue - regionMean) * 128.0;
    if (!std::isfinite(offset))
        return lightness;
    // Both terms are bounded (|lightness| is a slider value, Vc and G lie in 0..1), but a caller
    // may pass any Int32: keep the cast defined.
    return static_cast<int32_t>(std::clamp(offset, -1e9, 1e9));
}

double RegionMean(const QImage& grey, const std::vector<uint32_t>& pixels)
{
    if (pixels.empty() || grey.isNull())
        return 0.0;
    const auto* bits = reinterpret_cast<const QRgb*>(grey.constBits());
    // A pixel index is split into row idx / w and column idx % w, the row found through
    // bytesPerLine / 4: width 100 and index 250 give row 2, column 50.
    const auto stride = static_cast<size_t>(grey.bytesPerLine() / 4);
    const auto w = static_cast<uint32_t>(grey.width());
    double sum = 0;
    for (uint32_t idx : pixels) {
        const QRgb p = bits[static_cast<size_t>(idx / w) * stride + idx % w];
        sum += std::max({qRed(p), qGreen(p), qBlue(p)}) / 255.0;
    }
    return sum / static_cast<double>(pixels.size());
}

QRgb RecolourPixelLight(int grey, QRgb colour, double regionMean, int32_t lightness)
{
    const HSV c = ToHSV(colour);
    const double v = grey / 255.0;
    const QRgb shaded = FromHSV(c.h, c.s, LightValue(v, regionMean, c.v));
    const ChannelMap map = BuildLightMap(LightOffset(lightness, c.v, regionMean));
    return qRgb(map[static_cast<size_t>(qRed(shaded))], map[static_cast<size_t>(qGreen(shaded))],
                map[static_cast<size_t>(qBlue(shaded))]);
}

std::array<QRgb, 256> LightRuleTable(QRgb colour, double regionMean, int32_t lightness)
{
    const HSV c = ToHSV(colour);
    const ChannelMap map = BuildLightMap(LightOffset(lightness, c.v, regionMean));
    std::array<QRgb, 256> table{};
    for (int g = 0; g < 256; ++g) {
        const QRgb shaded = FromHSV(c.h, c.s, LightValue(g / 255.0, regionMean, c.v));
        table[static_cast<size_t>(g)] = qRgb(map[static_cast<size_t>(qRed(shaded))],
                                              map[static_cast<size_t>(qGreen(shaded))],
                                              map[static_cast<size_t>(qBlue(shaded))]);
    }
    return table;
}

std::array<QRgb, 256> DarkRuleTable(QRgb colour, const QImage& grey, const std::vector<uint32_t>& pixels,
                                    int32_t lightness)
{
    const HSV c = ToHSV(colour);
    std::array<double, 101> hist{};
    std::array<uint64_t, 256> levels{};
    const auto* bits = reinterpret_cast<const QRgb*>(grey.constBits());
    const auto stride = static_cast<size_t>(grey.isNull() ? 0 : grey.bytesPerLine() / 4);
    const auto w = static_cast<uint32_t>(std::max(1, grey.width()));
    for (uint32_t idx : pixels)
        ++levels[static_cast<size_t>(qRed(bits[static_cast<size_t>(idx / w) * stride + idx % w]))];
    // Grey levels fall into 101 percent buckets: 128 gives 50.2, rounded to 50.
    auto bucket = [](int g) { return static_cast<size_t>(std::lround(g / 255.0 * 100.0)); };
    for (int g = 0; g < 256; ++g)
        hist[bucket(g)] += static_cast<double>(levels[static_cast<size_t>(g)]);
    const double count = static_cast<double>(pixels.size());
    for (double& e : hist)
        e = count > 0 ? c.v * (e / count) : 0.0;
    std::array<QRgb, 256> table{};
    for (int g = 0; g < 256; ++g) {
        const double v = g / 255.0;
        // Level 128 in that bucket with lightness 0 gets value 0.502 x 0.2 = 0.1. Levels whose
        // bucket holds no region pixels get lightness / 255 alone, and FromHSV clamps the sum.
        table[static_cast<size_t>(g)] = FromHSV(c.h, c.s, lightness / 255.0 + v * hist[bucket(g)]);
    }
    return table;
}

}
