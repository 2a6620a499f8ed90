// Speed of the nearest colours window's result panel on the largest shipped system
// (the CMYK chart of 2,904 colours): the panel's work for one typed colour (search,
// pictures, texts, the panel's off-screen face) and writing the report of a result
// (its data, its picture, the PDF file). Runs offscreen.
#include "nearest/ui/NextControl.h"
#include "reports/PDFTVR.h"

#include "BenchData.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const std::array<int32_t, 5> lo{0, 0, 0, 0, 0};
const std::array<int32_t, 5> hi{100, 100, 100, 100, 0};

const QString kSystem = QStringLiteral(TAVORIN_DATA_DIR "/Colour Systems/CMYK Tafel Kunstdruck.bcs");

std::vector<CompleteColor> typedColours()
{
    std::vector<CompleteColor> out;
    for (const auto& q : BenchData::Queries(64, 2)) {
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), q.L, q.a, q.b, QStringLiteral("L*a*b* Farbe"));
        out.push_back(c);
    }
    return out;
}

// The panel as the nearest colours window sets it up.
std::unique_ptr<NextControl> makePanel()
{
    auto p = std::make_unique<NextControl>();
    p->setObjectName(QStringLiteral("NextCenter"));
    p->setGeometry(240, 210, 324, 330);
    p->setWithoutOOD(false);
    p->setTryOptimum(false);
    p->open();
    p->setIsREADY(true);
    p->InitColor(typedColours().front());
    p->ChangeTarget(kSystem, QStringLiteral("CMYK Tafel Kunstdruck"), QStringLiteral("CMYK"), lo, hi, 400);
    return p;
}

void BM_PanelTypedColour(benchmark::State& state)
{
    auto panel = makePanel();
    panel->setTryOptimum(state.range(0) != 0);
    const auto colours = typedColours();
    std::size_t i = 0;
    for (auto _ : state)
        panel->InitColor(colours[i++ % colours.size()]);
}
BENCHMARK(BM_PanelTypedColour)->Arg(0)->Arg(1)->ArgName("optimum")->Unit(benchmark::kMicrosecond);

// The typing path while a report still holds the picture it was given (as a report written
// between two typed colours does).
void BM_PanelTypedColourAfterReport(benchmark::State& state)
{
    auto panel = makePanel();
    const auto colours = typedColours();
    std::size_t i = 0;
    QImage held;
    for (auto _ : state) {
        state.PauseTiming();
        held = panel->GetPDFPicture(false);
        state.ResumeTiming();
        panel->InitColor(colours[i++ % colours.size()]);
    }
    benchmark::DoNotOptimize(held.constBits());
}
BENCHMARK(BM_PanelTypedColourAfterReport)->Unit(benchmark::kMicrosecond);

void BM_NearestReport(benchmark::State& state)
{
    auto panel = makePanel();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    PDFTVR::SetSaveDestinationProvider([&](const QString&, const QString&, const QString&) { return path; });
    PDFTVR::SetViewer([](const QString&) {});
    PDFTVR::SetDocumentObserver({});
    const auto colours = typedColours();
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel->InitColor(colours[i++ % colours.size()]);
        state.ResumeTiming();
        const QStringList lines = panel->GetPdfData(QStringLiteral("L*a*b*"), QStringLiteral("CMYK Tafel Kunstdruck"));
        const QImage picture = panel->GetPDFPicture(false);
        if (PDFTVR::ToPDF_NextColors(lines, picture) != PDFTVR::ReportOutcome::Saved) {
            state.SkipWithError("report not saved");
            break;
        }
    }
}
BENCHMARK(BM_NearestReport)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
