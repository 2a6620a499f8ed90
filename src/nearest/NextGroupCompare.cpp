/*
 * Turns the best match of one colour in each system of a group into list rows, and rows back into
 * result colours. Run reads each target file through the caller's reader, searches it with
 * NextColors::FindBestNextColor (within the CMYK limits only for ranged kinds) and builds a row
 * with RowFor. Sort orders the rows by squared difference, Cells and ShownText format a row for
 * the group list, and ResultOf rebuilds a Lab colour from it. GroupCompareThread runs Run on a
 * worker under the calibration taken when the thread object is made, and publishes progress
 * through an atomic counter.
 */
#include "nearest/NextGroupCompare.h"

#include "colour/CompareColor.h"
#include "nearest/NextColors.h"
#include "nearest/TargetKind.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace NextGroupCompare {

// For kinds other than the three handled here, description stays empty and the label is just "
// ()", because both lines stay empty.
Row RowFor(const Target& target, const CompleteColor& best)
{
    Row r;
    r.order = target.order;
    r.delta = best.lastDelta;
    const QColor rgb = best.getRGBColor();
    r.red = rgb.red();
    r.green = rgb.green();
    r.blue = rgb.blue();
    r.L = best.L();
    r.a = best.a;
    r.b = best.b;
    const TargetKind kind = NextTargets::FromTypeText(target.type);
    QString line1, line2;
    if (NextTargets::IsCMYKChart(kind)) {
        const TavorinInfo info = NextColors::BuildTavorinPosition(NextTargets::ChartCode(kind), best.ColorLabel);
        // A match without usable chart values (the search's place holder) leaves the cell empty.
        if (!info.ColorInfo.startsWith(QLatin1String("CMYK ( ")) && !info.ColorInfo.trimmed().isEmpty()) {
            line1 = target.name;
            line2 = info.ColorInfo;
            // Only CMYK charts append a quality line; ShownText later replaces any line starting
            // with "Qualität:" by the nice rating.
            r.description = target.name + u'\n' + info.ColorInfo + u'\n' + info.ColorPosition + u'\n'
                + NextColors::GetQuality(CompareColor::ShownDelta(best.lastDelta));
        }
    } else if (kind == TargetKind::RGBChart) {
        const TavorinInfo info = NextColors::BuildTavorinPosition(NextTargets::ChartCode(kind), best.ColorLabel);
        line1 = target.name;
        line2 = info.ColorInfo;
        r.description = target.name + u'\n' + info.ColorInfo + u'\n' + info.ColorPosition;
    } else if (kind == TargetKind::ColourSystem) {
        line1 = target.name;
        line2 = best.ColorLabel;
        r.description = target.name + u'\n' + best.ColorLabel + u'\n';
    }
    r.label = line2 + QStringLiteral(" (") + line1 + u')';
    return r;
}

std::vector<Row> Run(const CompleteColor& colour, const std::vector<Target>& targets,
                     std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                     const Reader& read, const std::function<bool()>& cancelled,
                     const std::function<void(int)>& progress)
{
    // Limits shorter than four leave the missing entries at zero, and anything past the fourth
    // entry is dropped, so the search always gets full spans.
    std::array<int32_t, 5> lo{}, hi{};
    std::copy_n(lower.begin(), std::min<std::size_t>(4, lower.size()), lo.begin());
    std::copy_n(upper.begin(), std::min<std::size_t>(4, upper.size()), hi.begin());
    std::vector<Row> rows;
    rows.reserve(targets.size());
    for (const Target& t : targets) {
        if (cancelled && cancelled())
            break;
        // Without a reader the list stays empty, and the system still gets a row from whatever the
        // search returns for an empty list.
        std::vector<EasyColor> list;
        if (read)
            read(t.file, list);
        const bool restricted = NextTargets::IsRanged(NextTargets::FromTypeText(t.type));
        rows.push_back(RowFor(t, NextColors::FindBestNextColor(colour, list, restricted, lo, hi, sum)));
        if (progress)
            progress(int(rows.size()));
    }
    return rows;
}

void Sort(std::vector<Row>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.delta < y.delta; });
}

std::array<QString, 7> Cells(const Row& r)
{
    return {r.description,
            NumberText::Format(r.delta, u"##.00"),
            QString::number(r.red),
            QString::number(r.green),
            QString::number(r.blue),
            QString(),
            NumberText::Str(r.L) + u'|' + NumberText::Str(r.a) + u'|' + NumberText::Str(r.b)};
}

QString ShownText(const Row& r)
{
    QStringList lines;
    // SkipEmptyParts drops the trailing empty line that colour-system descriptions end with.
    for (const QString& line : r.description.split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("Qualität:")))
            lines << line;
    lines << NextColors::GetNiceQuality(CompareColor::ShownDelta(r.delta));
    return lines.join(u'\n');
}

CompleteColor ResultOf(const Row& row)
{
    CompleteColor c;
    c.SetTo(ColorSetKind::Lab, row.L, row.a, row.b, row.label);
    // Set after SetTo so the row's unrounded squared difference is what the result panel sees.
    c.lastDelta = row.delta;
    return c;
}

}

GroupCompareThread::GroupCompareThread(CompleteColor colour, std::vector<NextGroupCompare::Target> targets,
                                       std::span<const int32_t> lower, std::span<const int32_t> upper,
                                       int32_t sum, NextGroupCompare::Reader read, QObject* parent)
    : QThread(parent), colour(std::move(colour)), targets(std::move(targets)), sum(sum), read(std::move(read))
{
    // Same padding as in Run: fewer than four limits leave zeros in lo and hi.
    std::copy_n(lower.begin(), std::min<std::size_t>(4, lower.size()), lo.begin());
    std::copy_n(upper.begin(), std::min<std::size_t>(4, upper.size()), hi.begin());
}

void GroupCompareThread::run()
{
    // Uses the snapshot taken at construction for the whole search, so changing the working space
    // during the run does not affect it.
    const ColorEngineSetup::ScopedCalibration use(calibration);
    rows = NextGroupCompare::Run(
        colour, targets, lo, hi, sum, read, [this] { return isInterruptionRequested(); },
        [this](int n) { done.store(n); });
    // Release store after rows is assigned; it pairs with the acquire loads in TakeRows and the
    // destructor.
    ended.store(true, std::memory_order_release);
}
