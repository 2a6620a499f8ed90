#include "nearest/NextColors.h"
#include "nearest/NextWorkers.h"

#include "colour/ColorEngineSetup.h"
#include "colour/CompareColor.h"
#include "nearest/NextChartNames.h"
#include "nearest/NextOptimumMix.h"
#include "nearest/NextQuality.h"
#include "platform/text/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cstring>
#include <memory>
#include <cmath>
#include <thread>

int NextColors::ActivityTop = 50;

namespace {

// A candidate farther than this in L* is never compared by the batch comparison.
constexpr double BatchLightnessWindow = 50;

NextScanLayout layoutOf(std::span<const EasyColor> list)
{
    return NextScanLayout::From(list);
}

// What a colour's conversions and display strings depend on besides its own values:
// the working space and the locale's decimal separator. Colours built under equal
// states are equal, so they may be reused.
struct EngineState {
    std::array<double, 9> catFrom{}, catTo{};
    Matrix3x3 toRgb{}, toXyz{};
    double gamma = 0;
    QString point;

    static EngineState Now()
    {
        EngineState s;
        s.catFrom = ColorEngineSetup::FromD50();
        s.catTo = ColorEngineSetup::ToD50();
        s.toRgb = ColorEngineSetup::XYZ2RGB();
        s.toXyz = ColorEngineSetup::RGB2XYZ();
        s.gamma = ColorEngineSetup::Gamma();
        s.point = NumberText::LocaleDecimalPoint();
        return s;
    }
    bool operator==(const EngineState& o) const
    {
        return std::memcmp(catFrom.data(), o.catFrom.data(), sizeof catFrom) == 0
               && std::memcmp(catTo.data(), o.catTo.data(), sizeof catTo) == 0
               && std::memcmp(&toRgb, &o.toRgb, sizeof toRgb) == 0 && std::memcmp(&toXyz, &o.toXyz, sizeof toXyz) == 0
               && std::memcmp(&gamma, &o.gamma, sizeof gamma) == 0 && point == o.point;
    }
};

// Building a colour record (conversions and some twenty display strings) costs far
// more than scanning a few thousand colours, so the search keeps the records it made
// for recent results and a new black record to copy instead of constructing one.
class ResultCache {
public:
    // Equal to a newly constructed CompleteColor.
    // Forgets everything when the working space or the locale changed since the last call.
    void Sync()
    {
        EngineState now = EngineState::Now();
        if (!(now == state)) {
            state = std::move(now);
            entries.clear();
            optima.clear();
            blank.reset();
        }
    }

    const CompleteColor& Blank()
    {
        if (!blank) blank = std::make_unique<CompleteColor>();
        return *blank;
    }

    CompleteColor Result(const NextScanLayout& targets, const NextScanHit& hit)
    {
        const std::uint64_t layout = hit.index < 0 ? 0 : targets.Id();
        for (const Entry& e : entries) {
            if (e.layout == layout && e.index == hit.index) {
                CompleteColor c = e.colour;
                c.lastDelta = hit.dE;
                return c;
            }
        }
        CompleteColor c = Blank();
        if (hit.index < 0) {
            c.SetTo(QStringLiteral("L*a*b*"), 0, 0, 0, CompareColor::NoColorName);
        } else {
            const auto i = std::size_t(hit.index);
            c.SetTo(QStringLiteral("L*a*b*"), targets.L[i], targets.a[i], targets.b[i], targets.names[i]);
        }
        c.lastDelta = 0;
        if (entries.size() < Capacity) entries.push_back({layout, hit.index, c});
        else entries[next++ % Capacity] = {layout, hit.index, c};
        c.lastDelta = hit.index < 0 ? CompareColor::StartDelta : hit.dE;
        return c;
    }

    // A colour set through "RGB" from whole channel values, with a label.
    CompleteColor FromRGB(const std::array<int32_t, 4>& v, const QString& label)
    {
        for (const Optimum& o : optima)
            if (o.rgb[0] == v[0] && o.rgb[1] == v[1] && o.rgb[2] == v[2] && o.colour.ColorLabel == label)
                return o.colour;
        CompleteColor c = Blank();
        c.SetTo(QStringLiteral("RGB"), v[0], v[1], v[2], label);
        if (optima.size() < 16) optima.push_back({v, c});
        else optima[nextOptimum++ % 16] = {v, c};
        return c;
    }

private:
    static constexpr std::size_t Capacity = 64;
    struct Optimum {
        std::array<int32_t, 4> rgb;
        CompleteColor colour;
    };
    struct Entry {
        std::uint64_t layout;
        std::ptrdiff_t index;
        CompleteColor colour;
    };
    EngineState state;
    std::unique_ptr<CompleteColor> blank;
    std::vector<Entry> entries;
    std::size_t next = 0;
    std::vector<Optimum> optima;
    std::size_t nextOptimum = 0;
};

ResultCache& cache()
{
    thread_local ResultCache c;
    return c;
}

CompleteColor resultColor(const NextScanLayout& targets, const NextScanHit& hit)
{
    return cache().Result(targets, hit);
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

NextColors::Found NextColors::FindNextColors(const CompleteColor& color, std::span<const EasyColor> targets,
                                             bool restricted, std::span<const int32_t> lower,
                                             std::span<const int32_t> upper, int32_t sum)
{
    return FindNextColors(color, layoutOf(targets), restricted, lower, upper, sum);
}

NextColors::Found NextColors::FindNextColors(const CompleteColor& color, const NextScanLayout& targets,
                                             bool restricted, std::span<const int32_t> lower,
                                             std::span<const int32_t> upper, int32_t sum)
{
    cache().Sync();
    std::array<NextScanHit, 3> hits{};
    NextScanLimits limits;
    if (!restricted) {
        hits = NextScan::FindThree(targets, queryOf(color), nullptr);
    } else if (limitsOf(lower, upper, sum, limits)) {
        hits = NextScan::FindThree(targets, queryOf(color), &limits);
    }  // else: limits that cannot be read let nothing pass
    Found found;
    for (int k = 0; k < 3; ++k) found.NextResults[k] = resultColor(targets, hits[k]);
    TryOptimum(found, color.a, color.b);
    return found;
}

CompleteColor NextColors::FindBestNextColor(const CompleteColor& color, std::span<const EasyColor> targets,
                                            bool restricted, std::span<const int32_t> lower,
                                            std::span<const int32_t> upper, int32_t sum)
{
    cache().Sync();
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
    return bestMatch(source, targets, lower, upper, sum, kind, NumberText::LocaleDecimalPoint());
}

// The locale's separator is taken once by the caller: reading the default locale takes
// a program-wide lock, which the rows of a compare-all run would otherwise queue for.
QString NextColors::bestMatch(const EasyColor& source, const NextScanLayout& targets, std::span<const int32_t> lower,
                              std::span<const int32_t> upper, int32_t sum, const QString& kind,
                              const QString& decimalPoint)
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
    return rowFor(source, targets, hit, kind, decimalPoint);
}

QString NextColors::rowFor(const EasyColor& source, const NextScanLayout& targets, const NextScanHit& hit,
                           const QString& kind, const QString& decimalPoint)
{
    const QString& sep = RowSeparator;
    const bool cmyk = kind.compare(u"CMYK", Qt::CaseInsensitive) == 0;
    if (hit.index < 0) {
        // No colour within the limits (or an empty target): empty target columns and a dash
        // for the difference and the rating, never the search's internal placeholder.
        static const QString dash(QChar(0x2014));
        const int targetColumns = cmyk ? 4 : kind.compare(u"RGB", Qt::CaseInsensitive) == 0 ? 3 : 1;
        return source.Name + sep + QString(sep).repeated(targetColumns - 1) + sep + dash + sep + dash;
    }
    const QString& name = targets.names[std::size_t(hit.index)];
    const double shown = std::sqrt(hit.dE);

    QString target;
    const bool rgb = kind.compare(u"RGB", Qt::CaseInsensitive) == 0;
    if (cmyk || rgb) {
        target = NextChartNames::BuildTavorinValues(cmyk ? QStringLiteral("CMYK") : QStringLiteral("RGB"), name, sep);
        // A CMYK row without chart values keeps its four value columns (empty), so the
        // difference and the rating stay in their own columns.
        if (cmyk && target.isEmpty()) target = sep + sep + sep;
    } else {
        target = name;
    }
    const QString value = NumberText::Format(shown, u"###.00", decimalPoint);
    const QStringView quality = NextQuality::QualityText(shown);
    QString row;
    row.reserve(source.Name.size() + target.size() + value.size() + quality.size() + 3 * sep.size());
    row.append(source.Name).append(sep).append(target).append(sep).append(value).append(sep).append(quality);
    return row;
}

bool NextColors::IsNoColor(const CompleteColor& result)
{
    return result.ColorLabel == CompareColor::NoColorName && result.lastDelta >= CompareColor::StartDelta;
}

void NextColors::TryOptimum(Found& found, double a, double b)
{
    const double inputChroma = std::sqrt(a * a + b * b);
    cache().Sync();
    found.NextOptimum = cache().Blank();

    // Places the search left empty are no colours: they neither decide the
    // possibility nor enter the mix.
    std::array<NextOptimumMix::Match, 3> m{};
    bool anyAsChromatic = false;
    for (int k = 0; k < 3; ++k) {
        const CompleteColor& r = found.NextResults[k];
        m[k].real = !IsNoColor(r);
        m[k].delta = CompareColor::ShownDelta(r.lastDelta);
        if (m[k].real && !(r.C < inputChroma)) anyAsChromatic = true;
    }
    if (!anyAsChromatic) {
        found.optimumPossible = false;
        return;
    }
    found.optimumPossible = true;

    const QString& first = found.NextResults[0].ColorLabel;
    if (NextChartNames::IsNumeric(first)) {
        for (int k = 0; k < 3; ++k) {
            const auto v = NextChartNames::GetTavorinValues(found.NextResults[k].ColorLabel);
            for (int j = 0; j < 4; ++j) m[k].values[j] = v[j];
        }
        if (m[0].values[3] < 0) {
            found.NextOptimum = cache().FromRGB(NextOptimumMix::Mix(m, 3), QStringLiteral("RGB Optimum"));
        } else {
            const auto x = NextOptimumMix::Mix(m, 4);
            found.NextOptimum.CMYKSetTo(float(x[0]), float(x[1]), float(x[2]), float(x[3]), false);
            found.NextOptimum.ColorLabel = QStringLiteral("CMYK Optimum");
        }
        return;
    }
    for (int k = 0; k < 3; ++k)
        m[k].values = {found.NextResults[k].Red, found.NextResults[k].Green, found.NextResults[k].Blue, 0};
    found.NextOptimum = cache().FromRGB(NextOptimumMix::Mix(m, 3), QStringLiteral("RGB Optimum"));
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
    const QString decimalPoint = NumberText::LocaleDecimalPoint();
    // The threads write their rows straight into the list, each to its own places.
    const qsizetype first = lines.size();
    lines.resize(first + qsizetype(sources.size()));
    QString* rows = lines.data() + first;
    std::atomic<std::size_t> next{0};
    constexpr std::size_t Chunk = 16;
    // Every thread of the pool works in the calibration of the thread that started the run.
    const ColorEngineSetup::Calibration calibration = ColorEngineSetup::Snapshot();

    auto work = [&] {
        const ColorEngineSetup::ScopedCalibration use(calibration);
        for (;;) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return;
            const std::size_t start = next.fetch_add(Chunk);
            if (start >= sources.size()) return;
            const std::size_t end = std::min(sources.size(), start + Chunk);
            for (std::size_t i = start; i < end; ++i)
                rows[i] = bestMatch(sources[i], layout, lower, upper, sum, kind, decimalPoint);
            if (done) done->fetch_add(int(end - start), std::memory_order_relaxed);
        }
    };

    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = int(std::min<std::size_t>(std::size_t(threads), std::max<std::size_t>(1, sources.size() / Chunk)));
    NextWorkers::Run(threads, work);

    if (cancel && cancel->load()) {
        // Keep only the rows that were finished in order, so a partial table stays true.
        std::size_t n = 0;
        while (n < sources.size() && !rows[n].isNull()) ++n;
        lines.resize(first + qsizetype(n));
    }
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
