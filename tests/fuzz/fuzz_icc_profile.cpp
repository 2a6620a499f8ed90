// Any bytes read as an ICC profile: the class test, the description, the reading of white,
// colorants, adaptation and red tone curve, and the curve choice never read past the bytes,
// never crash and always give finite chromaticities or none.
#include "profile/ProfileReader.h"
#include "profile/ToneCurve.h"

#include <QBuffer>
#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ProfileReader::IsDisplayClassProfile(buffer);
    ProfileReader::ProfileDescription(buffer, QStringLiteral("name"));
    const ProfileReader::Reading r = ProfileReader::ReadProfile(buffer);
    const auto points = ProfileReader::NativePoints(r);
    for (const auto& p : {points.white, points.red, points.green, points.blue})
        if (p && (!std::isfinite(p->x) || !std::isfinite(p->y)))
            __builtin_trap();
    if (r.redCurve) {
        const ToneCurve::Choice c = ToneCurve::Choose(*r.redCurve);
        if (c.kind == ToneCurve::Kind::NearestGamma && !(c.gamma >= 0.1 && c.gamma <= 3.0))
            __builtin_trap();
    }
    return 0;
}
