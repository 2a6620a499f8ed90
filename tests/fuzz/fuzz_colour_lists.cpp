// Any byte string imported as the colour-list kinds the text import fuzzer leaves out: ".usr"
// (RGB values through the colour engine), ".rgb" and ".kzq". The result must read back with one
// finite record per non-blank line.
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool engine = [] {
        ColorEngineSetup::BuildCMYKSTEPS();
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
        CSFiles::InstallColourEngine();
        return true;
    }();
    (void)engine;
    static QTemporaryDir dir;
    static int n = 0;
    static const char* kinds[] = {".usr", ".rgb", ".kzq", ".USR"};
    const QString src = dir.path() + "/in" + kinds[n++ % 4];
    {
        QFile f(src);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString dest = dir.path() + "/out.bcs";
    const auto r = CSFiles::ConvertToBinary(src, dest);
    if (!r.ok)
        return 0;
    std::vector<BcsFile::Record> records;
    qint64 dropped = 0;
    if (BcsFile::ReadFile(dest, records, nullptr, &dropped) != BcsFile::ReadStatus::Ok)
        __builtin_trap();
    if (qint64(records.size()) != r.records || dropped != 0)
        __builtin_trap();
    for (const auto& rec : records)
        if (!std::isfinite(rec.L) || !std::isfinite(rec.a) || !std::isfinite(rec.b))
            __builtin_trap();
    return 0;
}
