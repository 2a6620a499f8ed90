// The colour range filter runs on every knob movement of a drag, over the whole system: the
// largest shipped colour system with full, narrow and reversed ranges, and a filter run
// together with the sorted result list it feeds.
#include "../ShippedData.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "tools/range/RangeFilter.h"
#include "tools/range/RangeListModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Fixture {
    std::vector<CompleteColor> system;
    QString name;

    Fixture()
    {
        LoadShippedData(true);
        // Every system the range window lists; the one with the most colours.
        for (auto it = CSFiles::ColourSystems()->cbegin(); it != CSFiles::ColourSystems()->cend(); ++it) {
            std::vector<CompleteColor> colours;
            CSFiles::ReadSystemToArray(it.value(), colours);
            if (colours.size() > system.size()) {
                system = std::move(colours);
                name = it.key();
            }
        }
        std::fprintf(stderr, "largest shipped system: %s, %zu colours\n", qPrintable(name), system.size());
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

RangeFilter::Bounds narrow()
{
    RangeFilter::Bounds b;
    b.minHLC = {40, 30, 20};
    b.maxHLC = {200, 70, 90};
    b.reversed = {true, false, false};
    return b;
}

void BM_RangeFilter_FullRanges(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::vector<int> out;
    for (auto _ : state) {
        RangeFilter::Filter(f.system, RangeFilter::Bounds(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["colours"] = double(f.system.size());
    state.counters["passed"] = double(out.size());
}
BENCHMARK(BM_RangeFilter_FullRanges)->Unit(benchmark::kMicrosecond);

void BM_RangeFilter_NarrowReversedHue(benchmark::State& state)
{
    const Fixture& f = fixture();
    const RangeFilter::Bounds b = narrow();
    std::vector<int> out;
    for (auto _ : state) {
        RangeFilter::Filter(f.system, b, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["passed"] = double(out.size());
}
BENCHMARK(BM_RangeFilter_NarrowReversedHue)->Unit(benchmark::kMicrosecond);

// One knob step as the window runs it: filter, then the result list re-sorted by L* (the
// display strings are formatted once and kept by the colours, as in the window).
void BM_RangeFilter_WithSortedList(benchmark::State& state)
{
    Fixture& f = fixture();
    RangeListModel model;
    model.SetSystem(&f.system);
    model.sort(RangeListModel::LStar, Qt::DescendingOrder);
    std::vector<int> out;
    for (auto _ : state) {
        RangeFilter::Filter(f.system, RangeFilter::Bounds(), out);
        model.SetResult(out);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_RangeFilter_WithSortedList)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
