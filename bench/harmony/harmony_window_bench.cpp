// One tick of the harmony window's hue animation, which runs every 25 ms: the start hue turns
// a degree, the series is computed, the list refilled and the flower and the curve editor
// drawn again. Ideal colours, and real colours matched against the largest shipped system,
// for the default 6 and the largest 20 colours.
#include "../ShippedData.h"
#include "colour/CSFilesTables.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ui/wndColourHarmony.h"
#include "inputpanel/ColorInputPanel.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

wndColourHarmony* window()
{
    static wndColourHarmony* w = [] {
        LoadShippedData(false);
        wndColourHarmony* win = wndColourHarmony::Get();
        auto* pm = win->findChild<QComboBox*>(QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("CIELAB Atlas")));
        win->findChild<registeredListBox*>(QStringLiteral("lstColors"))->setListIndex(100);
        QApplication::processEvents();
        return win;
    }();
    return w;
}

void BM_HarmonyWindow_HueTick(benchmark::State& state)
{
    wndColourHarmony* w = window();
    w->findChild<hSlider*>(QStringLiteral("sldSteps"))->setValue(static_cast<int>(state.range(0)));
    const bool real = state.range(1) != 0;
    auto* button = w->findChild<iButton*>(real ? QStringLiteral("valuesDisplay4") : QStringLiteral("showIdeals"));
    button->PressSticky(false);
    emit button->QuickPressed();
    for (auto _ : state)
        w->huesPlayer_Action();
    state.counters["system colours"] =
        real ? double(w->findChild<ColorInputPanel*>(QStringLiteral("inputColor"))->SysColors().size()) : 0.0;
}
BENCHMARK(BM_HarmonyWindow_HueTick)->Args({6, 0})->Args({20, 0})->Args({6, 1})->Args({20, 1})->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete wndColourHarmony::Existing();
    return 0;
}
