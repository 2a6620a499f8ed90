// One knob step of the colour range window as the user drags: the slider's value change runs
// the filter, refills and re-sorts the result list, and the list repaints its visible rows.
// Measured on the largest shipped system with the list sorted by L*.
#include "../ShippedData.h"
#include "controls/HLCDoubleSlider.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "tools/range/RangeListModel.h"
#include "tools/range/ui/wndColourRange.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

wndColourRange* window()
{
    static wndColourRange* w = [] {
        LoadShippedData(false);
        wndColourRange* win = wndColourRange::Get();
        auto* pm = win->findChild<QComboBox*>(QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("CIELAB Atlas")));
        win->lstRange_HeaderClick(RangeListModel::LStar);
        QApplication::processEvents();
        return win;
    }();
    return w;
}

void BM_RangeWindow_KnobStep(benchmark::State& state)
{
    wndColourRange* w = window();
    auto* slider = w->findChild<HLCDoubleSlider*>(QStringLiteral("HLCSliders1"));
    auto* list = w->findChild<QAbstractItemView*>(QStringLiteral("lstRange"));
    int step = 0;
    for (auto _ : state) {
        const int lo = step % 40;
        slider->SetValues(lo, 50, 100 - lo);
        list->viewport()->repaint();
        ++step;
    }
    state.counters["colours"] = double(w->RangedSystem.size());
}
BENCHMARK(BM_RangeWindow_KnobStep)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete wndColourRange::Existing();
    return 0;
}
