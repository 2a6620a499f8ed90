// The barrier-free filter over each shipped colour system (those the tool offers and the RGB
// and CMYK charts): for a light source, where most dark colours pass and get their list texts,
// and for a mid grey under the elevated requirement, where nothing passes; and the sort of the
// longest result list by K. One run must stay well inside a frame (16 ms) on one core.
// "all" runs the filter over every system in one go, beside the least work its answer needs:
// the contrast rule alone over the same L* values in a plain loop.
#include "../ShippedData.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "tools/barrierfree/BarrierfreeFilter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct System {
    QString name;
    std::vector<CompleteColor> colours;
};

CompleteColor lab(double L, double a, double b)
{
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), L, a, b, QStringLiteral("Quelle"));
    return c;
}

std::vector<System> loadShipped()
{
    LoadShippedData(true);
    // The systems the tool offers, and the RGB and CMYK charts as the largest colour files.
    std::vector<System> systems;
    const std::optional<CSFiles::Registry>* registries[] = {&CSFiles::ColourSystems(), &CSFiles::RGBTavorins(),
                                                            &CSFiles::CMYKTavorins()};
    for (const auto* registry : registries) {
        if (!*registry)
            continue;
        for (auto it = (*registry)->cbegin(); it != (*registry)->cend(); ++it) {
            System s{it.key(), {}};
            CSFiles::ReadSystemToArray(it.value(), s.colours);
            systems.push_back(std::move(s));
        }
    }
    return systems;
}

void filter(benchmark::State& state, const System* system, double L, double limit)
{
    const CompleteColor source = lab(L, 0, 2);
    std::size_t kept = 0;
    for (auto _ : state) {
        std::vector<BarrierfreeFilter::Row> rows = BarrierfreeFilter::Filter(source, system->colours, limit);
        kept = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["colours"] = double(system->colours.size());
    state.counters["kept"] = double(kept);
}

void filterAll(benchmark::State& state, const std::vector<System>* systems, double L, double limit)
{
    const CompleteColor source = lab(L, 0, 2);
    std::size_t kept = 0, colours = 0;
    for (auto _ : state) {
        kept = colours = 0;
        for (const System& s : *systems) {
            std::vector<BarrierfreeFilter::Row> rows = BarrierfreeFilter::Filter(source, s.colours, limit);
            kept += rows.size();
            colours += s.colours.size();
            benchmark::DoNotOptimize(rows.data());
        }
    }
    state.counters["colours"] = double(colours);
    state.counters["kept"] = double(kept);
}

// The anchor: the rule over the L* values of every system, counting what passes.
void contrastLoop(benchmark::State& state, const std::vector<System>* systems, double L, double limit)
{
    std::vector<std::vector<double>> lightness;
    for (const System& s : *systems) {
        std::vector<double> l;
        for (const CompleteColor& c : s.colours)
            l.push_back(c.L());
        lightness.push_back(std::move(l));
    }
    const double Ys = BarrierfreeFilter::Reflectance(L);
    std::size_t kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (const std::vector<double>& l : lightness)
            for (double Lt : l)
                kept += BarrierfreeFilter::Keeps(BarrierfreeFilter::Contrast(BarrierfreeFilter::Reflectance(Lt), Ys),
                                                 limit, L, Lt);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = double(kept);
}

void sortByK(benchmark::State& state, const System* system)
{
    const std::vector<BarrierfreeFilter::Row> rows =
        BarrierfreeFilter::Filter(lab(97, 0, 2), system->colours, BarrierfreeFilter::SimpleLimit);
    bool ascending = false;
    for (auto _ : state) {
        std::vector<BarrierfreeFilter::Row> copy = rows;
        BarrierfreeFilter::Sort(copy, BarrierfreeFilter::ColK, ascending);
        ascending = !ascending;
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["rows"] = double(rows.size());
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    static const std::vector<System> systems = loadShipped();
    const System* largest = nullptr;
    for (const System& s : systems) {
        const std::string name = s.name.toStdString();
        benchmark::RegisterBenchmark(("Filter/light/" + name).c_str(), filter, &s, 97.0, BarrierfreeFilter::SimpleLimit)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Filter/grey-elevated/" + name).c_str(), filter, &s, 60.0,
                                     BarrierfreeFilter::ElevatedLimit)
            ->Unit(benchmark::kMicrosecond);
        if (!largest || s.colours.size() > largest->colours.size())
            largest = &s;
    }
    benchmark::RegisterBenchmark("Filter/light/all", filterAll, &systems, 97.0, BarrierfreeFilter::SimpleLimit)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Anchor/contrast-loop/all", contrastLoop, &systems, 97.0, BarrierfreeFilter::SimpleLimit)
        ->Unit(benchmark::kMicrosecond);
    if (largest)
        benchmark::RegisterBenchmark(("SortByK/" + largest->name.toStdString()).c_str(), sortByK, largest)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
