#include "nearest/NextColors.h"

#include "colour/CompareColor.h"
#include "nearest/NextChartNames.h"
#include "nearest/NextOptimumMix.h"
#include "nearest/NextQuality.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <thread>

std::array<CompleteColor, 4> NextColors::NextResults;
CompleteColor NextColors::NextOptimum;
bool NextColors::optimumPossible = false;
int NextColors::ActivityTop = 50;

namespace {

// A candidate farther than this in L* is never compared by the batch comparison.
constexpr double BatchLightnessWindow = 50;

NextScanLayout layoutOf(std::span<const EasyColor> list)
{
    NextScanLayout layout;
    layout.Reserve(list.size());
    for (const EasyColor& c : list) layout.Append(c.Name, c.L, c.a, c.b);
    return layout;
}

CompleteColor resultColor(const NextScanLayout& targets, const NextScanHit& hit)
{
    CompleteColor c;
    if (hit.index < 0) {
        c.SetTo(QStringLiteral("L*a*b*"), 0, 0, 0, CompareColor::NoColorName);
        c.lastDelta = CompareColor::StartDelta;
    } else {
        const auto i = std::size_t(hit.index);
        c.SetTo(QStringLiteral("L*a*b*"), targets.L[i], targets.a[i], targets.b[i], targets.names[i]);
        c.lastDelta = hit.dE;
    }
    return c;
}

}

NextScanQuery NextColors::queryOf(const CompleteColor& color)
{
    // The searched colour weights with its stored chroma, as CompleteColor::DeltaE does.
    return NextScanQuery{color.L(), color.a, color.b, color.C};
}

bool NextColors::limitsOf(std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                          NextScanLimits& out)
{
    if (lower.size() < 4 || upper.size() < 4) return false;
    for (int k = 0; k < 4; ++k) {
        out.lower[k] = lower[k];
        out.upper[k] = upper[k];
    }
    out.sum = sum;
    return true;
}

void NextColors::FindNextColors(const CompleteColor& color, std::span<const EasyColor> targets, bool restricted,
                                std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum)
{
    FindNextColors(color, layoutOf(targets), restricted, lower, upper, sum);
}

void NextColors::FindNextColors(const CompleteColor& color, const NextScanLayout& targets, bool restricted,
                                std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum)
{
    std::array<NextScanHit, 3> hits{};
    NextScanLimits limits;
    if (!restricted) {
        hits = NextScan::FindThree(targets, queryOf(color), nullptr);
    } else if (limitsOf(lower, upper, sum, limits)) {
        hits = NextScan::FindThree(targets, queryOf(color), &limits);
    }  // else: limits that cannot be read let nothing pass
    for (int k = 0; k < 3; ++k) NextResults[k] = resultColor(targets, hits[k]);
    TryOptimum(color.a, color.b);
}

CompleteColor NextColors::FindBestNextColor(const CompleteColor& color, std::span<const EasyColor> targets,
                                            bool restricted, std::span<const int32_t> lower,
                                            std::span<const int32_t> upper, int32_t sum)
{
    const NextScanLayout layout = layoutOf(targets);
    NextScanHit hit;
    NextScanLimits limits;
    if (!restricted) hit = NextScan::FindOne(layout, queryOf(color), nullptr);
    else if (limitsOf(lower, upper, sum, limits)) hit = NextScan::FindOne(layout, queryOf(color), &limits);
    return resultColor(layout, hit);
}

QString NextColors::FindBestMatch(const EasyColor& source, std::span<const EasyColor> targets,
                                  std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                  const QString& kind)
{
    return FindBestMatch(source, layoutOf(targets), lower, upper, sum, kind);
}

QString NextColors::FindBestMatch(const EasyColor& source, const NextScanLayout& targets,
                                  std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                  const QString& kind)
{
    // Two plain colours: the source weights with its own chroma from a* and b*.
    const NextScanQuery q{source.L, source.a, source.b, std::sqrt(source.a * source.a + source.b * source.b)};
    NextScanHit hit;
    if (kind.compare(u"CMYK", Qt::CaseInsensitive) == 0) {
        NextScanLimits limits;
        if (limitsOf(lower, upper, sum, limits))
            hit = NextScan::FindOneNear(targets, q, &limits, BatchLightnessWindow);
    } else {
        hit = NextScan::FindOneNear(targets, q, nullptr, BatchLightnessWindow);
    }
    return rowFor(source, targets, hit, kind);
}

QString NextColors::rowFor(const EasyColor& source, const NextScanLayout& targets, const NextScanHit& hit,
                           const QString& kind)
{
    const QString& sep = RowSeparator;
    const QString name = hit.index < 0 ? CompareColor::NoColorName : targets.names[std::size_t(hit.index)];
    const double shown = std::sqrt(hit.dE);

    QString target;
    const bool cmyk = kind.compare(u"CMYK", Qt::CaseInsensitive) == 0;
    const bool rgb = kind.compare(u"RGB", Qt::CaseInsensitive) == 0;
    if (cmyk || rgb) {
        target = NextChartNames::BuildTavorinValues(cmyk ? QStringLiteral("CMYK") : QStringLiteral("RGB"), name, sep);
        // A CMYK row without chart values keeps its four value columns (empty), so the
        // difference and the rating stay in their own columns.
        if (cmyk && target.isEmpty()) target = sep + sep + sep;
    } else {
        target = name;
    }
    return source.Name + sep + target + sep + NumberText::Format(shown, u"###.00") + sep
           + NextQuality::Quality(shown);
}

bool NextColors::IsNoColor(const CompleteColor& result)
{
    return result.ColorLabel == CompareColor::NoColorName && result.lastDelta >= CompareColor::StartDelta;
}

void NextColors::TryOptimum(double a, double b)
{
    const double inputChroma = std::sqrt(a * a + b * b);
    NextOptimum = CompleteColor();

    // Places the search left empty are no colours: they neither decide the
    // possibility nor enter the mix.
    std::array<NextOptimumMix::Match, 3> m{};
    bool anyAsChromatic = false;
    for (int k = 0; k < 3; ++k) {
        const CompleteColor& r = NextResults[k];
        m[k].real = !IsNoColor(r);
        m[k].delta = std::sqrt(r.lastDelta);
        if (m[k].real && !(r.C < inputChroma)) anyAsChromatic = true;
    }
    if (!anyAsChromatic) {
        optimumPossible = false;
        return;
    }
    optimumPossible = true;

    const QString& first = NextResults[0].ColorLabel;
    if (NextChartNames::IsNumeric(first)) {
        for (int k = 0; k < 3; ++k) {
            const auto v = NextChartNames::GetTavorinValues(NextResults[k].ColorLabel);
            for (int j = 0; j < 4; ++j) m[k].values[j] = v[j];
        }
        if (m[0].values[3] < 0) {
            const auto x = NextOptimumMix::Mix(m, 3);
            NextOptimum.SetTo(QStringLiteral("RGB"), x[0], x[1], x[2], QStringLiteral("RGB Optimum"));
        } else {
            const auto x = NextOptimumMix::Mix(m, 4);
            NextOptimum.CMYKSetTo(float(x[0]), float(x[1]), float(x[2]), float(x[3]), false);
            NextOptimum.ColorLabel = QStringLiteral("CMYK Optimum");
        }
        return;
    }
    for (int k = 0; k < 3; ++k)
        m[k].values = {NextResults[k].Red, NextResults[k].Green, NextResults[k].Blue, 0};
    const auto x = NextOptimumMix::Mix(m, 3);
    NextOptimum.SetTo(QStringLiteral("RGB"), x[0], x[1], x[2], QStringLiteral("RGB Optimum"));
}

QString NextColors::CompareAllHeading(const QString& kind)
{
    QStringList f;
    if (kind.compare(u"CMYK", Qt::CaseInsensitive) == 0)
        f = {"Farbe", "C", "M", "Y", "K", "dE", QString::fromUtf16(u"Qualität")};
    else if (kind.compare(u"RGB", Qt::CaseInsensitive) == 0)
        f = {"Farbe", "R", "G", "B", "dE", QString::fromUtf16(u"Qualität")};
    else
        f = {"Farbe", "Farbe", "dE", QString::fromUtf16(u"Qualität")};
    return f.join(RowSeparator);
}

QStringList NextColors::CompareAllLines(const std::vector<EasyColor>& sources, const std::vector<EasyColor>& targets,
                                        const QString& sourceName, const QString& targetName,
                                        std::span<const int32_t> lower, std::span<const int32_t> upper,
                                        int32_t sum, const QString& kind, int threads, std::atomic<int>* done,
                                        const std::atomic<bool>* cancel)
{
    QStringList lines;
    const QString heading = sourceName + QStringLiteral(" to ") + targetName;
    lines << kind << heading + QStringLiteral(".pdf") << heading
          << CompareAllHeading(kind);

    const NextScanLayout layout = layoutOf(targets);
    std::vector<QString> rows(sources.size());
    std::atomic<std::size_t> next{0};
    constexpr std::size_t Chunk = 16;

    auto work = [&] {
        for (;;) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return;
            const std::size_t start = next.fetch_add(Chunk);
            if (start >= sources.size()) return;
            const std::size_t end = std::min(sources.size(), start + Chunk);
            for (std::size_t i = start; i < end; ++i)
                rows[i] = FindBestMatch(sources[i], layout, lower, upper, sum, kind);
            if (done) done->fetch_add(int(end - start), std::memory_order_relaxed);
        }
    };

    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = int(std::min<std::size_t>(std::size_t(threads), std::max<std::size_t>(1, sources.size() / Chunk)));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    if (cancel && cancel->load()) {
        // Keep only the rows that were finished in order, so a partial table stays true.
        std::size_t n = 0;
        while (n < rows.size() && !rows[n].isNull()) ++n;
        rows.resize(n);
    }
    for (auto& r : rows) lines << r;
    return lines;
}

TavorinInfo NextColors::BuildTavorinPosition(const QString& kind, const QString& name)
{
    return NextChartNames::BuildTavorinPosition(kind, name);
}

QString NextColors::BuildTavorinValues(const QString& kind, const QString& name, const QString& separator)
{
    return NextChartNames::BuildTavorinValues(kind, name, separator);
}

std::array<int32_t, 5> NextColors::GetTavorinValues(const QString& name)
{
    return NextChartNames::GetTavorinValues(name);
}

bool NextColors::IsNumeric(const QString& name) { return NextChartNames::IsNumeric(name); }

QString NextColors::GetQuality(double d) { return NextQuality::Quality(d); }

QString NextColors::GetNiceQuality(double d) { return NextQuality::NiceQuality(d); }
