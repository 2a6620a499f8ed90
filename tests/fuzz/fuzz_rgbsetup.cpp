// Any byte string as the RGBSetup file: reading it never crashes, and the working space it
// leaves in force (its own or the default) turns colours into RGB channels 0 to 255.
#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/RGBSpaceConstants.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const bool setup = [] {
        ColorEngineSetup::BuildCMYKSTEPS();
        CSFiles::xparent = dir.path();
        return true;
    }();
    (void)setup;
    {
        QFile f(dir.filePath(QStringLiteral("RGBSetup")));
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    RGBSpaceConstants::ReadStoredProfile();
    if (!ColorEngineSetup::SetCalibrationCore()) {
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
    }
    static const double labs[][3] = {{50, 0, 0}, {100, 0, 0}, {0, 0, 0}, {60, 90, -120}, {30, -128, 127}};
    for (const auto& lab : labs) {
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), lab[0], lab[1], lab[2], QString());
        const QColor rgb = c.getRGBColor();
        if (!rgb.isValid())
            __builtin_trap();
    }
    return 0;
}
