#pragma once
// The benchmarks' program data: the colour engine set up as the program starts it, and the
// shipped "Colour Systems" of the source tree scanned into the registries.
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "systems/CSFiles.h"

// defaultProfile: the working space is the built-in default (true) or the stored one.
inline void LoadShippedData(bool defaultProfile)
{
    const QString systems = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems");
    CSFiles::xparent = QStringLiteral(TAVORIN_SOURCE_DIR "/data");
    CSFiles::CSystemsFolder = systems;
    CSFiles::sysEncoding = QStringLiteral("UTF-8");
    ColorEngineSetup::BuildCMYKSTEPS();
    RGBSpaceConstants::BuildDefaultProfile(defaultProfile);
    ColorEngineSetup::SetCalibrationCore();
    CSFiles::ScanAllSystems(systems);
}
