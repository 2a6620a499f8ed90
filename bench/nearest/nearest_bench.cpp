// Speed of the nearest-colour search: one query of FindNextColors against systems of
// 2,000 and 20,000 colours (the panel's path over a kept scan layout, the path that lays
// the list out per call, and the plain scan through the best-match record for scale),
// and compare-all of two 2,000-colour systems.
#include "BenchData.h"
#include "colour/CompareColor.h"
#include "nearest/NextColors.h"

#include <benchmark/benchmark.h>

namespace {

const std::array<int32_t, 5> lo{0, 0, 0, 0, 0};
const std::array<int32_t, 5> hi{100, 100, 100, 100, 0};

std::vector<CompleteColor> queryColours()
{
    std::vector<CompleteColor> out;
    for (const auto& q : BenchData::Queries(256, 2)) {
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), q.L, q.a, q.b, QString());
        out.push_back(c);
    }
    return out;
}

void BM_FindNextColors(benchmark::State& state)
{
    const auto system = BenchData::System(int(state.range(0)), 1);
    const NextScanLayout layout = NextScanLayout::From(system);
    const auto queries = queryColours();
    const bool restricted = state.range(1) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const NextColors::Found found =
            NextColors::FindNextColors(queries[i++ % queries.size()], layout, restricted, lo, hi, 320);
        benchmark::DoNotOptimize(found.NextResults[0].lastDelta);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FindNextColors)->ArgsProduct({{2000, 20000}, {0, 1}})->ArgNames({"colours", "restricted"});

// The same call on the plain list, laying it out anew each time.
void BM_FindNextColorsFromList(benchmark::State& state)
{
    const auto system = BenchData::System(int(state.range(0)), 1);
    const auto queries = queryColours();
    std::size_t i = 0;
    for (auto _ : state) {
        const NextColors::Found found =
            NextColors::FindNextColors(queries[i++ % queries.size()], std::span<const EasyColor>(system), false, lo, hi, 400);
        benchmark::DoNotOptimize(found.NextResults[0].lastDelta);
    }
}
BENCHMARK(BM_FindNextColorsFromList)->Arg(2000)->Arg(20000)->ArgName("colours");

// The scan alone (no result colours, no optimum), with each build of its kernel that
// this processor runs (0 default, 1 AVX2, 2 AVX-512).
void BM_ScanOnly(benchmark::State& state)
{
    const auto kernel = NextScan::Kernel(state.range(1));
    if (!NextScan::UseKernel(kernel)) {
        state.SkipWithError("this processor does not run the kernel");
        return;
    }
    const auto system = BenchData::System(int(state.range(0)), 1);
    const NextScanLayout layout = NextScanLayout::From(system);
    const auto queries = BenchData::Queries(256, 2);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& q = queries[i++ % queries.size()];
        auto hits = NextScan::FindThree(layout, {q.L, q.a, q.b, std::sqrt(q.a * q.a + q.b * q.b)}, nullptr);
        benchmark::DoNotOptimize(hits);
    }
    NextScan::UseBestKernel();
    state.counters["ns_per_colour"] =
        benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanOnly)->ArgsProduct({{2000, 20000}, {0, 1, 2}})->ArgNames({"colours", "kernel"});

// The plain scan through the engine's best-match record, for comparison.
void BM_PlainScan(benchmark::State& state)
{
    const auto system = BenchData::System(int(state.range(0)), 1);
    const auto queries = queryColours();
    std::size_t i = 0;
    for (auto _ : state) {
        const CompleteColor& color = queries[i++ % queries.size()];
        CompareColor h[3] = {CompareColor::Empty(), CompareColor::Empty(), CompareColor::Empty()};
        for (const EasyColor& e : system) {
            if (!h[2].CompareB(color, e.L, e.a, e.b, e.Name)) continue;
            if (!h[1].CompareB(color, e.L, e.a, e.b, e.Name)) { h[2].Compare(color, e.L, e.a, e.b, e.Name); continue; }
            if (!h[0].CompareB(color, e.L, e.a, e.b, e.Name)) {
                h[2].CopyFrom(h[1]);
                h[1].Compare(color, e.L, e.a, e.b, e.Name);
                continue;
            }
            h[2].CopyFrom(h[1]);
            h[1].CopyFrom(h[0]);
            h[0].Compare(color, e.L, e.a, e.b, e.Name);
        }
        benchmark::DoNotOptimize(h[0].dE);
    }
}
BENCHMARK(BM_PlainScan)->Arg(2000)->Arg(20000)->ArgName("colours");

// Laying a 2,000-colour list out for scanning: the part of compare-all that runs before
// its threads start.
void BM_LayoutFrom(benchmark::State& state)
{
    const auto system = BenchData::System(2000, 4);
    for (auto _ : state) benchmark::DoNotOptimize(NextScanLayout::From(system));
}
BENCHMARK(BM_LayoutFrom)->Unit(benchmark::kMicrosecond);

void BM_CompareAll(benchmark::State& state)
{
    const auto sources = BenchData::System(2000, 3);
    const auto targets = BenchData::System(2000, 4);
    for (auto _ : state) {
        auto lines = NextColors::CompareAllLines(sources, targets, "A", "B", lo, hi, 320, "CMYK", int(state.range(0)));
        benchmark::DoNotOptimize(lines);
    }
}

// The scan alone on 1 to 8 threads at once over one shared layout: how far this machine's
// cores scale for the vector kernel, the bound for compare-all's own scaling below.
const NextScanLayout& sharedLayout()
{
    static const NextScanLayout l = NextScanLayout::From(BenchData::System(2000, 4));
    return l;
}

void BM_ScanThreads(benchmark::State& state)
{
    const NextScanLayout& layout = sharedLayout();
    const auto queries = BenchData::Queries(256, 3);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& c = queries[i++ % queries.size()];
        const NextScanQuery q{c.L, c.a, c.b, std::sqrt(c.a * c.a + c.b * c.b)};
        benchmark::DoNotOptimize(NextScan::FindOneNear(layout, q, nullptr, 50.0));
    }
}
BENCHMARK(BM_ScanThreads)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

BENCHMARK(BM_CompareAll)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

}

BENCHMARK_MAIN();
