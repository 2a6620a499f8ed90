// Recolouring one region of a shipped 1600 x 1200 scene (the façade of "Hausfront", about a third
// of the picture), picking a region, and one undo (which picks the region again and re-applies the
// change beneath). Run on one core: taskset -c 0 ./designer_bench
#include "designer/PainterModel.h"
#include "designer/PicFiles.h"

#include <benchmark/benchmark.h>

namespace {

constexpr QRgb kFacade = 0xF0DCA0;

PainterModel& scene()
{
    static PainterModel model = [] {
        PainterModel m;
        const QString root = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Images");
        m.Init(PicFiles::ReadPicture(root + QStringLiteral("/Pictures/Hausfront.png")),
               PicFiles::ReadPicture(root + QStringLiteral("/Masks/Hausfront_mask.png")));
        return m;
    }();
    return model;
}

CompleteColor rgb(int r, int g, int b)
{
    CompleteColor c;
    c.SetFromRGB(QColor(r, g, b));
    return c;
}

void BM_PickRegion(benchmark::State& state)
{
    PainterModel& m = scene();
    for (auto _ : state) {
        m.GetMaskFromColor(kFacade);
        benchmark::DoNotOptimize(m.RegionPixels().data());
    }
    state.counters["pixels"] = static_cast<double>(m.RegionPixels().size());
}
BENCHMARK(BM_PickRegion)->Unit(benchmark::kMillisecond);

void BM_ApplyColour(benchmark::State& state)
{
    PainterModel& m = scene();
    m.Reset();
    m.GetMaskFromColor(kFacade);
    const CompleteColor colours[2] = {rgb(204, 102, 51), rgb(60, 120, 180)};
    int i = 0;
    for (auto _ : state) {
        m.ApplyColourToMask(colours[i & 1], 1, QStringLiteral("c"), QString(), (i % 20) - 10);
        ++i;
        if (m.undoHistory.size() > 64) {
            state.PauseTiming();
            m.undoHistory.remove(1, m.undoHistory.size() - 2);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ApplyColour)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state)
{
    PainterModel& m = scene();
    m.Reset();
    m.GetMaskFromColor(kFacade);
    m.ApplyColourToMask(rgb(204, 102, 51), 1, QStringLiteral("a"), QString(), 0);
    m.ApplyColourToMask(rgb(60, 120, 180), 1, QStringLiteral("b"), QString(), 10);
    for (auto _ : state) {
        m.Undo();
        state.PauseTiming();
        m.Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

// The view's share of a change: the recoloured picture scaled into a 725 x 520 canvas.
void BM_ViewScale(benchmark::State& state)
{
    PainterModel& m = scene();
    for (auto _ : state) {
        QImage shown = m.WorkPicture().scaled(693, 520, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_ViewScale)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
