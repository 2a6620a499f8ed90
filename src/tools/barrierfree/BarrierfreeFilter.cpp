/*
 * Applies the contrast rule to each colour of a comparison system against one source colour and
 * turns the passing colours into rows. Filter computes the exact values once, and Cell, Sort, the
 * report and the descriptor format or order those values later. The data cell comes in two forms:
 * Cell takes its value texts from the comparison colour, while ReportDataCell rebuilds a colour
 * from the row's L*a*b* and looks up its CMYK.
 */
#include "tools/barrierfree/BarrierfreeFilter.h"

#include "colour/ColorEngineSetup.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace BarrierfreeFilter {

namespace {

QString fmt(double v, const char16_t* pattern) { return NumberText::Format(v, pattern); }

QString kText(const Row& row) { return fmt(row.K, u"0.0"); }
QString yLighterText(const Row& row) { return fmt(row.YLighter, u"###"); }

QString dataCell(const Row& row, const QString& L, const QString& lab, const QString& rgb, const QString& cmyk)
{
    // Seven fields joined by six '|', so the size starts at 6 before the field lengths are added;
    // the reserve avoids growing the string while appending.
    const QString fields[7] = {row.name, kText(row), L, yLighterText(row), lab, rgb, cmyk};
    qsizetype size = 6;
    for (const QString& f : fields)
        size += f.size();
    QString cell;
    cell.reserve(size);
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            cell += u'|';
        cell += fields[i];
    }
    return cell;
}

}

double Reflectance(double L)
{
    // Example: L* 100 gives 116/116 = 1, cubed times 100 = 100; L* 50 gives 66/116 ≈ 0.569, cubed
    // ≈ 0.1842, so Y ≈ 18.42.
    double y = (L + 16) / 116;
    y = y * y * y * 100;
    return y;
}

double Contrast(double Yt, double Ys)
{
    const double sum = Yt + Ys;
    // Only when both factors are 0 (L* of -16 for both): 0 is returned instead of dividing by
    // zero.
    if (sum == 0)
        return 0;
    // The absolute value makes the order of the two arguments irrelevant. Example: Y 100 against
    // 18.42 gives 81.58 / 118.42 ≈ 0.69, which passes 0.4 but not 0.7.
    return std::fabs((Yt - Ys) / sum);
}

bool Keeps(double K, double limit, double Ls, double Lt)
{
    // The limit itself passes (>=). Only one of the two lightnesses needs to reach the floor, e.g.
    // a source at L* 100 admits any dark target with enough K.
    return K >= limit && (Ls >= LightnessFloor || Lt >= LightnessFloor);
}

std::vector<Row> Filter(const CompleteColor& source, const std::vector<CompleteColor>& targets, double limit)
{
    const double Ls = source.L();
    // The source's factor is computed once, outside the loop, and reused for every target.
    const double Ys = Reflectance(Ls);
    std::vector<Row> rows;
    rows.reserve(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const CompleteColor& t = targets[i];
        const double Lt = t.L();
        const double Yt = Reflectance(Lt);
        const double K = Contrast(Yt, Ys);
        if (!Keeps(K, limit, Ls, Lt))
            continue;
        Row r;
        // The index refers back into targets, so the caller can pass targets[row.index] to Cell
        // after sorting has reordered the rows.
        r.index = int(i);
        r.name = t.ColorLabel;
        r.K = K;
        r.L = Lt;
        r.a = t.a;
        r.b = t.b;
        r.red = int(t.Red);
        r.green = int(t.Green);
        r.blue = int(t.Blue);
        r.Y = Yt;
        // The lighter colour's factor, whichever side it is on; the descriptor and the data cell
        // show this value.
        r.YLighter = std::max(Yt, Ys);
        rows.push_back(std::move(r));
    }
    return rows;
}

QString Cell(const Row& row, int column, const CompleteColor& target)
{
    switch (column) {
    case ColName:
        return row.name;
    case ColK:
        return kText(row);
    case ColL:
        return fmt(row.L, u"###");
    case ColLabL:
        return NumberText::Str(row.L);
    case ColLabA:
        return NumberText::Str(row.a);
    case ColLabB:
        return NumberText::Str(row.b);
    case ColRed:
        return NumberText::Str(row.red);
    case ColGreen:
        return NumberText::Str(row.green);
    case ColBlue:
        return NumberText::Str(row.blue);
    case ColY:
        return fmt(row.Y, u"###");
    case ColYLighter:
        return yLighterText(row);
    case ColData:
        // The value texts come from the comparison colour, not from the row; the report uses
        // ReportDataCell instead.
        return dataCell(row, fmt(row.L, u"###"), target.LabStringS(), target.RGBStringS(), target.CMYKStringS());
    default:
        return QString();
    }
}

bool IsSortColumn(int column)
{
    return column == ColName || column == ColK || column == ColL || column == ColY;
}

void Sort(std::vector<Row>& rows, int column, bool ascending)
{
    if (!IsSortColumn(column))
        return;
    // A strict weak order on one key; the stable sort keeps rows with equal keys in list order,
    // whichever the direction.
    auto key = [column](const Row& r) {
        switch (column) {
        case ColK:
            return r.K;
        case ColL:
            return r.L;
        default:
            return r.Y;
        }
    };
    if (column == ColName) {
        std::stable_sort(rows.begin(), rows.end(), [ascending](const Row& x, const Row& y) {
            const int c = x.name.compare(y.name, Qt::CaseInsensitive);
            return ascending ? c < 0 : c > 0;
        });
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [ascending, &key](const Row& x, const Row& y) {
        // Descending swaps the arguments rather than negating "<", so equal keys compare false
        // both ways and stable_sort leaves them in list order.
        return ascending ? key(x) < key(y) : key(y) < key(x);
    });
}

QString ReportDataCell(const Row& row, CompleteColor& scratch)
{
    // Resetting scratch from the row's L*a*b* clears every value left by the previous row before
    // the CMYK lookup fills it again.
    scratch.SetTo(QStringLiteral("L*a*b*"), row.L, row.a, row.b, QString());
    ColorEngineSetup::Lab2CMYK(scratch, true);
    return dataCell(row, fmt(scratch.L(), u"###"), scratch.LabStringS(), scratch.RGBStringS(), scratch.CMYKStringS());
}

ReportData BuildReport(const QString& sourceSystem, const QString& sourceName, bool elevated,
                       const QString& comparisonSystem, const QColor& sourceSwatch, const std::vector<Row>& rows)
{
    ReportData d;
    d.lines.reserve(int(rows.size()) + 4);
    d.colours.reserve(int(rows.size()) + 1);
    d.lines << QStringLiteral("Farbsystem: ") + sourceSystem << QStringLiteral("Farbe: ") + sourceName
            << (elevated ? QStringLiteral("Erhöhte Anforderung: Ja") : QStringLiteral("Erhöhte Anforderung: Nein"))
            << QStringLiteral("Vergleichs-Farbsystem: ") + comparisonSystem;
    d.colours << sourceSwatch;
    CompleteColor scratch;
    for (const Row& r : rows) {
        d.lines << ReportDataCell(r, scratch);
        d.colours << r.rgb();
    }
    return d;
}

QString Descriptor(const Row& row)
{
    // Four lines: L*a*b* with two decimals, RGB, K and the lighter colour's factor, using the same
    // K and Y texts as the list.
    return QStringLiteral("L*a*b* (") + fmt(row.L, u"###.00") + u' ' + fmt(row.a, u"-###.00") + u' '
        + fmt(row.b, u"-###.00") + QStringLiteral(")\n") + QStringLiteral("RGB (") + fmt(row.red, u"###") + u' '
        + fmt(row.green, u"###") + u' ' + fmt(row.blue, u"###") + QStringLiteral(")\n") + QStringLiteral("Kontrast (K) ")
        + kText(row) + u'\n' + QStringLiteral("Reflexionsgrad der helleren Farbe ") + yLighterText(row);
}

}
