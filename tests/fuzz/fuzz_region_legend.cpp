// Any bytes read as a designer region legend: the reader never crashes, every region it keeps has a
// key and a key colour within 24 bits, and every key that is not nine digits is named in a problem.
#include "designer/RegionLegend.h"

#include <QImage>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RegionLegend::Legend legend = RegionLegend::Parse(bytes);
    if (!legend.read)
        __builtin_trap();
    qsizetype malformed = 0;
    for (const RegionLegend::Region& r : legend.regions) {
        if (r.key.isEmpty() || r.colour > 0xFFFFFFu || r.line < 2)
            __builtin_trap();
        bool ok = false;
        if (RegionLegend::KeyColour(r.key, &ok) != r.colour)
            __builtin_trap();
        if (!ok)
            ++malformed;
    }
    if (legend.problems.size() < malformed)
        __builtin_trap();
    QImage mask(3, 2, QImage::Format_RGB32);
    mask.fill(qRgb(200, 0, 0));
    RegionLegend::CheckAgainstMask(legend, mask);
    return 0;
}
