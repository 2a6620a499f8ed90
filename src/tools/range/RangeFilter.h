#pragma once
#include "colour/CompleteColor.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

// Cuts a colour system down to the colours whose hue, lightness and chroma lie inside three
// whole-number ranges. Index 0 is the hue range (degrees, 0..360), 1 lightness (L*, 0..100),
// 2 chroma (C, 0..135). Both bounds belong to a range and to its reversal alike; a reversed
// range admits the values up to its lower and from its upper bound. The hue range does not
// wrap: reversed, it is the arc through 0 degrees.
namespace RangeFilter {

enum Range { Hue = 0, Lightness = 1, Chroma = 2 };

// The full scale of each range: Maximum of the sliders.
inline constexpr std::array<int, 3> ScaleMaximum{360, 100, 135};

struct Bounds {
    std::array<int, 3> minHLC{0, 0, 0};
    std::array<int, 3> maxHLC{ScaleMaximum};
    std::array<bool, 3> reversed{false, false, false};
};

// One range test of an unrounded value.
inline bool Passes(double v, int lo, int hi, bool reversed)
{
    const double l = lo, h = hi;
    return reversed ? (v <= l || v >= h) : (l <= v && v <= h);
}

// All three tests, in the order lightness, chroma, hue; the first failing one decides.
inline bool PassesAll(const CompleteColor& c, const Bounds& b)
{
    return Passes(c.L(), b.minHLC[Lightness], b.maxHLC[Lightness], b.reversed[Lightness]) &&
           Passes(c.C, b.minHLC[Chroma], b.maxHLC[Chroma], b.reversed[Chroma]) &&
           Passes(c.H, b.minHLC[Hue], b.maxHLC[Hue], b.reversed[Hue]);
}

// Positions (ascending) of the colours that pass, written into out (emptied first).
void Filter(const std::vector<CompleteColor>& system, const Bounds& bounds, std::vector<int>& out);

// The range as the range slider writes it: "lo..hi"; a reversed hue range upper bound first.
QString RangeText(Range range, int lo, int hi, bool reversed);

// The proposed name of an exported range: "<system> (<hue>, <lightness>, <chroma>)".
QString DefaultSystemName(const QString& system, const QString& hue, const QString& lightness,
                          const QString& chroma);

// The report line of one colour: "H L C:R G B:name" from its display strings.
QString ReportLine(const CompleteColor& c);

}
