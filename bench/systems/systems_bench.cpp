// Reading a system of 20,000 colours in the three ways the tools do, converting a text colour
// file of that size, and scanning a folder of 200 systems, the shipped library and a large
// library (200 colour systems of 2,000 colours each). A scan runs at start-up and after every
// change of the library, once for every open window that follows it.
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString big;
    QString text;
    QString folder;

    Fixture()
    {
        ColorEngineSetup::BuildCMYKSTEPS();
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
        std::vector<BcsFile::Record> records;
        QByteArray lines;
        for (int i = 0; i < 20000; ++i) {
            const float L = float(i % 100), a = float(i % 256) - 128.0f, b = float(i % 200) - 100.0f;
            const QString name = QStringLiteral("Farbe %1 Grün").arg(i);
            records.push_back({name, L, a, b});
            lines += name.toUtf8() + '\t' + QByteArray::number(L) + ",5\t" + QByteArray::number(a) + "\t" +
                     QByteArray::number(b) + ",25\n";
        }
        big = dir.path() + "/big.bcs";
        BcsFile::WriteFile(big, "clf", "big", 20000, records);
        text = dir.path() + "/big.clf";
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write(lines);
        f.close();
        folder = dir.path() + "/Colour Systems";
        QDir().mkpath(folder);
        std::vector<BcsFile::Record> small(records.begin(), records.begin() + 300);
        for (int i = 0; i < 200; ++i) {
            const char* tags[] = {"clf", "jqv", "rgb", "kzq", "fog"};
            BcsFile::WriteFile(folder + QStringLiteral("/System %1.bcs").arg(i), tags[i % 5],
                               QStringLiteral("System %1").arg(i), 300, small);
        }
        large = dir.path() + "/Large";
        QDir().mkpath(large);
        std::vector<BcsFile::Record> medium(records.begin(), records.begin() + 2000);
        for (int i = 0; i < 200; ++i)
            BcsFile::WriteFile(large + QStringLiteral("/System %1.bcs").arg(i), "clf", QStringLiteral("System %1").arg(i),
                               2000, medium);
        // The scan trusts a file to stay as it is only once it stood unchanged for two seconds:
        // the scans measure a library whose files have settled, as a user's library has.
        QThread::msleep(2100);
    }
    QString large;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ReadRecords20000(benchmark::State& state)
{
    auto& f = fixture();
    std::vector<BcsFile::Record> out;
    for (auto _ : state) {
        BcsFile::ReadFile(f.big, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ReadRecords20000)->Unit(benchmark::kMillisecond);

void BM_ReadEasyColor20000(benchmark::State& state)
{
    auto& f = fixture();
    std::vector<EasyColor> out;
    for (auto _ : state) {
        CSFiles::ReadSystemToArray(f.big, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ReadEasyColor20000)->Unit(benchmark::kMillisecond);

void BM_ReadCompleteColor20000(benchmark::State& state)
{
    auto& f = fixture();
    std::vector<CompleteColor> out;
    for (auto _ : state) {
        CSFiles::ReadSystemToArray(f.big, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ReadCompleteColor20000)->Unit(benchmark::kMillisecond);

void BM_ConvertText20000(benchmark::State& state)
{
    auto& f = fixture();
    const QString dest = f.dir.path() + "/converted.bcs";
    for (auto _ : state)
        benchmark::DoNotOptimize(CSFiles::ConvertToBinary(f.text, dest).records);
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ConvertText20000)->Unit(benchmark::kMillisecond);

void BM_ScanFolder200(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        CSFiles::ScanAllSystems(f.folder);
        benchmark::DoNotOptimize(CSFiles::ColourSystems()->size());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ScanFolder200)->Unit(benchmark::kMillisecond);

// The shipped "Colour Systems" folder of the source tree.
void BM_ScanShippedLibrary(benchmark::State& state)
{
    const QString systems = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems");
    for (auto _ : state) {
        CSFiles::ScanAllSystems(systems);
        benchmark::DoNotOptimize(CSFiles::ColourSystems()->size());
    }
}
BENCHMARK(BM_ScanShippedLibrary)->Unit(benchmark::kMillisecond);

// 200 colour systems of 2,000 colours each.
void BM_ScanLargeLibrary(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        CSFiles::ScanAllSystems(f.large);
        benchmark::DoNotOptimize(CSFiles::ColourSystems()->size());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ScanLargeLibrary)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
