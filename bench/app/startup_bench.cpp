/*
 * Times the program's start-up steps with Google Benchmark, first one at a time and then all
 * together: checking the data folders, reading the print tables, building the working space and
 * calibration, and scanning the colour systems. Each benchmark first points CSFiles at the shipped
 * data through setRoot, because the reads and the scan find their files through those paths.
 * BM_StartupPath runs the steps in the order the start-up uses and also creates the program's data
 * folders inside a scratch folder.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "colour/StartColour.h"
#include "platform/dialogs/ObjectExtends.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The shipped data, as the program folder holds it.
const QString kData = QStringLiteral(TAVORIN_SOURCE_DIR "/data");

// Every benchmark except the folder check calls this; BM_StartupPath calls it inside its loop, so
// there it is part of the timed work.
void setRoot()
{
    CSFiles::xparent = kData;
    CSFiles::CSystemsFolder = QDir(kData).filePath(QStringLiteral("Colour Systems"));
}

void BM_DataRootCheck(benchmark::State& state)
{
    for (auto _ : state) {
        const bool ok = QFileInfo(kData).isDir()
                        && QFileInfo(QDir(kData).filePath(QStringLiteral("Colour Systems"))).isDir();
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_DataRootCheck);

void BM_PrintTables(benchmark::State& state)
{
    setRoot();
    ColorEngineSetup::BuildCMYKSTEPS();
    for (auto _ : state) {
        CSFiles::ReadCMYKTavorinValues();
        benchmark::DoNotOptimize(CSFiles::CMYK2LabValues.size());
    }
    // Sums the sizes of the five tables as the last iteration left them.
    state.counters["entries"] = double(CSFiles::CMYK2LabValues.size() + CSFiles::CMYK2LabValuesAux.size()
                                       + CSFiles::Lab2CMYKArrayK.size() + CSFiles::Lab2CMYKArrayN.size()
                                       + CSFiles::Lab2CMYKArrayZ.size());
}
BENCHMARK(BM_PrintTables)->Unit(benchmark::kMillisecond);

void BM_WorkingSpace(benchmark::State& state)
{
    setRoot();
    for (auto _ : state) {
        RGBSpaceConstants::BuildDefaultProfile(false);
        benchmark::DoNotOptimize(ColorEngineSetup::SetCalibrationCore());
    }
}
BENCHMARK(BM_WorkingSpace);

void BM_ScanColourSystems(benchmark::State& state)
{
    setRoot();
    int widest = 0;
    CSFiles::ProgressStrip strip;
    // The callbacks only record the last width given, so the time is the scan and not any drawing.
    strip.setWidth = [&](int w) { widest = w; };
    strip.show = [] {};
    strip.repaintNow = [] {};
    for (auto _ : state) {
        CSFiles::ScanAllSystemsWithProgress(CSFiles::CSystemsFolder, &strip, 400);
        benchmark::DoNotOptimize(widest);
    }
    // Reports 0 when the registry was never filled.
    state.counters["systems"] = CSFiles::ColourSystems() ? double(CSFiles::ColourSystems()->size()) : 0.0;
}
BENCHMARK(BM_ScanColourSystems)->Unit(benchmark::kMillisecond);

// The whole path in one go, data folders created in a fresh copy of the folder layout.
void BM_StartupPath(benchmark::State& state)
{
    for (auto _ : state) {
        // Making the scratch folder is not timed; the folder is removed when scratch goes out of
        // scope at the end of each iteration.
        state.PauseTiming();
        QTemporaryDir scratch;
        state.ResumeTiming();
        setRoot();
        StartColour::Reset();
        ColorEngineSetup::BuildCMYKSTEPS();
        CSFiles::ReadCMYKTavorinValues();
        RGBSpaceConstants::BuildDefaultProfile(false);
        ColorEngineSetup::SetCalibrationCore();
        // Parents come before their children because QDir::mkdir creates only one level.
        for (const char* f : {"Harmonies", "System Compares", "System Compares/To CMYKTavorin",
                              "System Compares/To RGBTavorin", "Colour Mood Sets"}) {
            const QString path = QDir(scratch.path()).filePath(QLatin1String(f));
            if (ObjectExtends::canbeCreatedAsNew(path))
                QDir().mkdir(path);
        }
        CSFiles::ScanAllSystemsWithProgress(CSFiles::CSystemsFolder, nullptr, 400);
        benchmark::DoNotOptimize(CSFiles::ColourSystems());
    }
}
BENCHMARK(BM_StartupPath)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
