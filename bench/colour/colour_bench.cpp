/*
 * Times the colour engine on one million fixed pseudo-random colours: Lab to RGB and back, the
 * full CompleteColor setter, the nearest-colour search against a reference colour, and the Hunter,
 * CMC and CIEDE2000 differences, with LittleCMS's CIEDE2000 on the same pairs for comparison. The
 * input lists are built once, lazily, by function-local statics and shared by every benchmark that
 * reads them. The benchmarks that convert through CompleteColor call setUp first; the plain
 * ColorMath ones do not. Each benchmark reports throughput as passes times list size.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/ColorMath.h"
#include "colour/CompareColor.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "colour/RGBSpaceConstants.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <random>
#include <vector>

namespace {

// One million entries: the Lab list holds five doubles each, about 40 MB, and the RGB list three,
// about 24 MB.
constexpr size_t kCount = 1000000;

struct Lab {
    // C is the chroma sqrt(a² + b²), computed once here so the CMC and CIEDE2000 loops take it as
    // an argument instead of timing the square root.
    double L, a, b, C, H;
};

const std::vector<Lab>& labs()
{
    // The static is built by the lambda on first call, which each benchmark makes before its
    // timing loop, so generating the data is never timed.
    static const std::vector<Lab> v = [] {
        // A fixed seed gives the same colours on every run with the same standard library, so
        // timings stay comparable.
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> L(0, 100), ab(-100, 100);
        std::vector<Lab> out(kCount);
        for (Lab& x : out) {
            x.L = L(rng);
            x.a = ab(rng);
            x.b = ab(rng);
            x.C = std::sqrt(x.a * x.a + x.b * x.b);
            x.H = ColorMath::HueAngle(x.a, x.b);
        }
        return out;
    }();
    return v;
}

const std::vector<std::array<double, 3>>& rgbs()
{
    static const std::vector<std::array<double, 3>> v = [] {
        std::mt19937_64 rng(7);
        // Whole channel values 0 to 255, stored as doubles, as an 8-bit picture would give them.
        std::uniform_int_distribution<int> c(0, 255);
        std::vector<std::array<double, 3>> out(kCount);
        for (auto& x : out)
            x = {double(c(rng)), double(c(rng)), double(c(rng))};
        return out;
    }();
    return v;
}

// Builds the engine's tables before the timing loop so their cost is not counted; it runs again at
// the start of each benchmark that calls it.
void setUp()
{
    ColorEngineSetup::BuildCMYKSTEPS();
    RGBSpaceConstants::BuildDefaultProfile(true);
    ColorEngineSetup::SetCalibrationCore();
}

void BM_LabToRGB(benchmark::State& state)
{
    setUp();
    const auto& in = labs();
    for (auto _ : state) {
        // The summed outputs go to DoNotOptimize so the compiler cannot drop conversions whose
        // results are otherwise unused.
        double sum = 0;
        for (const Lab& x : in) {
            double R, G, B;
            CompleteColor::LabToRGB(x.L, x.a, x.b, R, G, B);
            sum += R + G + B;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Throughput per colour: for example 3 passes × 1,000,000 colours report 3,000,000 items.
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_LabToRGB)->Unit(benchmark::kMillisecond);

void BM_RGBToLab(benchmark::State& state)
{
    setUp();
    const auto& in = rgbs();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& x : in) {
            double L, a, b;
            CompleteColor::RGBToLab(x[0], x[1], x[2], L, a, b);
            sum += L + a + b;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_RGBToLab)->Unit(benchmark::kMillisecond);

// The full record setter: conversions plus every display string.
void BM_CompleteColorSetToLab(benchmark::State& state)
{
    setUp();
    const auto& in = labs();
    // One record reused for every colour; only its Red field is kept alive after the loop.
    CompleteColor c;
    for (auto _ : state) {
        for (const Lab& x : in)
            c.SetTo(ColorSetKind::Lab, x.L, x.a, x.b, QString());
        benchmark::DoNotOptimize(c.Red);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
// Fixed at two passes, 2,000,000 SetTo calls, rather than letting the library choose the count.
BENCHMARK(BM_CompleteColorSetToLab)->Unit(benchmark::kMillisecond)->Iterations(2);

// The system colours of a search, with one reference colour.
const std::vector<EasyColor>& systemColours()
{
    // The same million Lab colours as labs(), with empty names.
    static const std::vector<EasyColor> v = [] {
        std::vector<EasyColor> out;
        out.reserve(kCount);
        for (const Lab& x : labs())
            out.emplace_back(x.L, x.a, x.b, QString());
        return out;
    }();
    return v;
}

CompleteColor reference()
{
    CompleteColor c;
    // Reference colour L 55, a 20, b −35, chroma sqrt(400 + 1225) ≈ 40.31; the ColorMath
    // benchmarks below use the same values.
    c.SetTo(ColorSetKind::Lab, 55, 20, -35, QString());
    return c;
}

void BM_DeltaE94Squared(benchmark::State& state)
{
    setUp();
    const CompleteColor ref = reference();
    const auto& in = systemColours();
    for (auto _ : state) {
        // Starts far above any real distance so the first colour always replaces it; the loop then
        // keeps the minimum.
        double best = 1e300;
        for (const EasyColor& e : in) {
            const double d = ref.DeltaE(e.L, e.a, e.b);
            best = d < best ? d : best;
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_DeltaE94Squared)->Unit(benchmark::kMillisecond);

// The nearest search as the scans run it: one holder offered every colour.
void BM_CompareColorScan(benchmark::State& state)
{
    setUp();
    const CompleteColor ref = reference();
    const auto& in = systemColours();
    for (auto _ : state) {
        // A fresh holder per pass, so every pass is a complete search from empty.
        CompareColor holder = CompareColor::Empty();
        for (const EasyColor& e : in)
            holder.Compare(ref, e);
        benchmark::DoNotOptimize(holder.dE);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_CompareColorScan)->Unit(benchmark::kMillisecond);

void BM_DeltaEHunter(benchmark::State& state)
{
    const auto& in = labs();
    for (auto _ : state) {
        double sum = 0;
        for (const Lab& x : in)
            sum += ColorMath::DeltaEHunter(55, 20, -35, x.L, x.a, x.b);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_DeltaEHunter)->Unit(benchmark::kMillisecond);

void BM_DeltaECMC(benchmark::State& state)
{
    const auto& in = labs();
    // C1 and H1 are the reference colour's chroma and hue, worked out once outside the loop; b's
    // sign drops out of the chroma because it is squared.
    const double C1 = std::sqrt(20.0 * 20 + 35 * 35), H1 = ColorMath::HueAngle(20, -35);
    for (auto _ : state) {
        double sum = 0;
        for (const Lab& x : in)
            sum += ColorMath::DeltaECMC(55, 20, -35, C1, H1, x.L, x.a, x.b, x.C, 2);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_DeltaECMC)->Unit(benchmark::kMillisecond);

void BM_DeltaECIE2000(benchmark::State& state)
{
    const auto& in = labs();
    const double C1 = std::sqrt(20.0 * 20 + 35 * 35);
    for (auto _ : state) {
        double sum = 0;
        for (const Lab& x : in)
            sum += ColorMath::DeltaECIE2000(55, 20, -35, C1, x.L, x.a, x.b, x.C);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_DeltaECIE2000)->Unit(benchmark::kMillisecond);

// LittleCMS's CIEDE2000 on the same pairs, for the side-by-side ratio.
void BM_LittleCMS_CIEDE2000(benchmark::State& state)
{
    const auto& in = labs();
    const cmsCIELab ref{55, 20, -35};
    for (auto _ : state) {
        double sum = 0;
        for (const Lab& x : in) {
            const cmsCIELab other{x.L, x.a, x.b};
            // The three trailing ones are LittleCMS's lightness, chroma and hue weights, left
            // neutral.
            sum += cmsCIE2000DeltaE(&ref, &other, 1, 1, 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
BENCHMARK(BM_LittleCMS_CIEDE2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
