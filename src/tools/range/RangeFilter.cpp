/*
 * Filters a colour system by range bounds and builds the texts that describe a range, a filtered
 * system's default name and a report line.
 */
#include "tools/range/RangeFilter.h"

namespace RangeFilter {

// Clears out first, then appends the index of every colour that passes all bounds, in the system's
// order.
void Filter(const std::vector<CompleteColor>& system, const Bounds& bounds, std::vector<int>& out)
{
    out.clear();
    const int n = int(system.size());
    for (int i = 0; i < n; ++i)
        if (PassesAll(system[std::size_t(i)], bounds))
            out.push_back(i);
}

QString RangeText(Range range, int lo, int hi, bool reversed)
{
    // A reversed hue range is written from high to low, e.g. lo 20 and hi 340 give "340..20".
    if (range == Hue && reversed)
        return QString::number(hi) + QStringLiteral("..") + QString::number(lo);
    return QString::number(lo) + QStringLiteral("..") + QString::number(hi);
}

QString DefaultSystemName(const QString& system, const QString& hue, const QString& lightness, const QString& chroma)
{
    // For example, "S (h, l, c)".
    return system + QStringLiteral(" (") + hue + QStringLiteral(", ") + lightness + QStringLiteral(", ") + chroma +
           QStringLiteral(")");
}

QString ReportLine(const CompleteColor& c)
{
    const auto& hlc = c.HLCStringV();
    const auto& rgb = c.RGBStringV();
    const QChar blank(u' ');
    // The three HLC values separated by blanks, then a colon, the three RGB values, another colon
    // and the colour's label.
    return hlc[0] + blank + hlc[1] + blank + hlc[2] + u':' + rgb[0] + blank + rgb[1] + blank + rgb[2] + u':' +
           c.ColorLabel;
}

}
