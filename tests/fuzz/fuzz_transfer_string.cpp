// Any text as a transfer string: parsing never crashes; whatever parses is written and read
// again as the same kind, and a colour set from it has finite values.
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/RGBSpaceConstants.h"
#include "colour/TransferString.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool engine = [] {
        ColorEngineSetup::BuildCMYKSTEPS();
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
        return true;
    }();
    (void)engine;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto t = TransferString::Parse(text);
    if (t && TransferString::IsKnown(t->kind)) {
        const auto again = TransferString::Parse(TransferString::Write(*t));
        if (!again || again->kind != t->kind)
            __builtin_trap();
    }
    CompleteColor c;
    c.SetFromHarmonie(text);
    if (!std::isfinite(c.L()) || !std::isfinite(c.a) || !std::isfinite(c.b))
        __builtin_trap();
    return 0;
}
