// One repaint of the colour mood canvas at the window's creation size (578 x 544): the mood
// drawn into the backing image with clearing, as a view change or an animation tick does,
// and the canvas painted on the screen. Seven colours; one run per mood (5 is the moiré of
// 1,252 lines), and the report picture.
#include "mood/ui/moodCanvas.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

moodCanvas* canvas()
{
    static moodCanvas* c = [] {
        auto* w = new moodCanvas();
        w->resize(578, 544);
        w->open();
        const QRgb colours[7] = {qRgb(200, 40, 40), qRgb(230, 180, 30), qRgb(40, 150, 70), qRgb(40, 90, 190),
                                 qRgb(110, 50, 120), qRgb(20, 20, 20), qRgb(240, 240, 240)};
        for (QRgb c : colours)
            w->AddColor(c, false);
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return c;
}

void BM_MoodCanvas_Repaint(benchmark::State& state)
{
    moodCanvas* c = canvas();
    const int mood = int(state.range(0));
    c->setMoodType(mood);
    for (auto _ : state) {
        c->Refresh(true);
        c->repaint();
    }
}
BENCHMARK(BM_MoodCanvas_Repaint)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_MoodCanvas_AnimationTick(benchmark::State& state)
{
    moodCanvas* c = canvas();
    c->setMoodType(int(state.range(0)));
    c->AnimationDirection = 0;
    for (auto _ : state) {
        c->PerformAction();
        c->repaint();
    }
}
BENCHMARK(BM_MoodCanvas_AnimationTick)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_MoodCanvas_ReportPicture(benchmark::State& state)
{
    moodCanvas* c = canvas();
    c->setMoodType(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(c->GetPDFPicture());
}
BENCHMARK(BM_MoodCanvas_ReportPicture)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
