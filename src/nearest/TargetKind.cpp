/*
 * Maps a library system's data type and name to a TargetKind, and turns kinds into and back from
 * their German type texts, chart codes and compare-all kinds. Classify looks at the type first and
 * at the name only for CMYK. TypeText and FromTypeText both read the single kTexts table, so a
 * kind and its text convert both ways. Other has no row, so it gives an empty text, and any text
 * not in the table gives Other.
 */
#include "nearest/TargetKind.h"

namespace NextTargets {

namespace {

// Whole-string comparison ignoring letter case: "cmyk" equals "CMYK", but "CMYK Chart" does not.
bool same(const QString& a, QLatin1StringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Row {
    TargetKind kind;
    QLatin1StringView text;
};
// The one table both conversions read; each kind and each text appears once, so the order of rows
// does not change any result.
constexpr Row kTexts[] = {
    {TargetKind::ColourSystem, QLatin1StringView("Farbsystem")},
    {TargetKind::RGBChart, QLatin1StringView("RGB Tavorinen")},
    {TargetKind::CMYKChart, QLatin1StringView("CMYK Tavorinen")},
    {TargetKind::KZQBook, QLatin1StringView("KZQ BOOK CMYK")},
    {TargetKind::FograStandard, QLatin1StringView("FOGRA-Standard")},
};

}

TargetKind Classify(const QString& type, const QString& name)
{
    if (same(type, QLatin1StringView("L*a*b*")))
        return TargetKind::ColourSystem;
    if (same(type, QLatin1StringView("RGB")))
        return TargetKind::RGBChart;
    // Any type besides L*a*b*, RGB and CMYK is Other, whatever the name says.
    if (!same(type, QLatin1StringView("CMYK")))
        return TargetKind::Other;
    // Tested before KZQ BOOK, so "FOGRA KZQ BOOK" gives FograStandard.
    if (name.contains(QLatin1StringView("FOGRA"), Qt::CaseInsensitive))
        return TargetKind::FograStandard;
    if (IsKZQBook(name))
        return TargetKind::KZQBook;
    return TargetKind::CMYKChart;
}

QString TypeText(TargetKind kind)
{
    for (const Row& r : kTexts)
        if (r.kind == kind)
            return r.text;
    // Reached only for Other, which has no row.
    return {};
}

TargetKind FromTypeText(const QString& typeText)
{
    for (const Row& r : kTexts)
        if (same(typeText, r.text))
            return r.kind;
    return TargetKind::Other;
}

bool IsCMYKChart(TargetKind kind)
{
    return kind == TargetKind::CMYKChart || kind == TargetKind::KZQBook || kind == TargetKind::FograStandard;
}

// Other counts as ranged as well, so unknown targets are searched within the CMYK limits.
bool IsRanged(TargetKind kind) { return kind != TargetKind::ColourSystem && kind != TargetKind::RGBChart; }

QString ChartCode(TargetKind kind)
{
    switch (kind) {
    case TargetKind::RGBChart: return QStringLiteral("RGB");
    case TargetKind::CMYKChart: return QStringLiteral("CMYK");
    case TargetKind::KZQBook: return QStringLiteral("KZQ");
    case TargetKind::FograStandard: return QStringLiteral("FOG");
    case TargetKind::ColourSystem:
    case TargetKind::Other: break;
    }
    return {};
}

QString CompareAllKind(TargetKind kind)
{
    if (IsCMYKChart(kind))
        return QStringLiteral("CMYK");
    if (kind == TargetKind::RGBChart)
        return QStringLiteral("RGB");
    // ColourSystem and Other both end up here.
    return QStringLiteral("Sys");
}

bool IsKZQBook(const QString& nameOrPath) { return nameOrPath.contains(QLatin1StringView("KZQ BOOK"), Qt::CaseInsensitive); }

}
