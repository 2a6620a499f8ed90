#pragma once
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "nearest/NextScan.h"
#include "nearest/TavorinInfo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The nearest-colour search: the three colours of a target list nearest to a colour
// (CIE94-type difference with kL = 2, squared, ties to the later colour), an optimum
// interpolated from them, the batch comparison of whole systems, and the decoding and
// rating helpers their displays use.
//
// A search returns its results (NextResults, NextOptimum, optimumPossible) by value;
// whoever searched keeps them. The one module state, ActivityTop, belongs to the
// user-interface thread. Everything else is a pure function of its arguments and may
// run on any thread.
//
// Limit arrays hold cyan, magenta, yellow and black at indices 0 to 3 (further
// elements are ignored); an array shorter than four lets no candidate pass.
class NextColors {
public:
    // What one search found. Empty records that convert nothing until a search fills them.
    struct Found {
        // Entries 0 to 2: nearest, second, third; entry 3 is never filled.
        std::array<CompleteColor, 4> NextResults{CompleteColor(true), CompleteColor(true), CompleteColor(true),
                                                 CompleteColor(true)};
        CompleteColor NextOptimum{true};
        bool optimumPossible = false;
    };
    // Top of the next compare-all activity window.
    static int ActivityTop;

    // Field separator of compare-all rows.
    static inline const QString RowSeparator = QString(QChar(5));

    // --- search ---------------------------------------------------------------
    // Fills NextResults 0 to 2 and then runs TryOptimum with the colour's a* and b*.
    static Found FindNextColors(const CompleteColor& color, std::span<const EasyColor> targets, bool restricted,
                               std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum);
    // The same over a list already laid out for scanning (what the result panel keeps).
    static Found FindNextColors(const CompleteColor& color, const NextScanLayout& targets, bool restricted,
                               std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum);

    // The nearest colour as a new colour (label = its name, lastDelta = squared difference).
    static CompleteColor FindBestNextColor(const CompleteColor& color, std::span<const EasyColor> targets,
                                           bool restricted, std::span<const int32_t> lower,
                                           std::span<const int32_t> upper, int32_t sum);

    // One compare-all row for a source colour: name, target part, difference ("###.00"),
    // rating, joined by character 5. kind "CMYK" applies the limits, "RGB" and "CMYK"
    // give the chart values as the target part, any other kind the matched name.
    static QString FindBestMatch(const EasyColor& source, std::span<const EasyColor> targets,
                                 std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                 const QString& kind);
    static QString FindBestMatch(const EasyColor& source, const NextScanLayout& targets,
                                 std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                 const QString& kind);

    // Forms NextOptimum and optimumPossible of `found` from its NextResults 0 to 2 (input a*, b*).
    static void TryOptimum(Found& found, double a, double b);

    // True for a result place the search left empty ("max color" at the start difference).
    static bool IsNoColor(const CompleteColor& result);

    // --- compare-all ----------------------------------------------------------
    // The compare-all table: kind, file name, heading, column heading, one row per
    // source colour. The file name is source + " to " + target + ".pdf" as it stands;
    // whoever writes the file makes it safe. `done` (optional) counts finished rows;
    // a set `cancel` stops early and the returned list is then incomplete.
    static QStringList CompareAllLines(const std::vector<EasyColor>& sources, const std::vector<EasyColor>& targets,
                                       const QString& sourceName, const QString& targetName,
                                       std::span<const int32_t> lower, std::span<const int32_t> upper,
                                       int32_t sum, const QString& kind, int threads = 0,
                                       std::atomic<int>* done = nullptr, const std::atomic<bool>* cancel = nullptr);
    // The column heading line of a kind.
    static QString CompareAllHeading(const QString& kind);

    // --- chart names (see NextChartNames) -------------------------------------
    static TavorinInfo BuildTavorinPosition(const QString& kind, const QString& name);
    static QString BuildTavorinValues(const QString& kind, const QString& name, const QString& separator);
    static std::array<int32_t, 5> GetTavorinValues(const QString& name);
    static bool IsNumeric(const QString& name);

    // --- ratings (see NextQuality) --------------------------------------------
    static QString GetQuality(double d);
    static QString GetNiceQuality(double d);

private:
    static NextScanQuery queryOf(const CompleteColor& color);
    static bool limitsOf(std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                         NextScanLimits& out);
    static QString rowFor(const EasyColor& source, const NextScanLayout& targets, const NextScanHit& hit,
                          const QString& kind, const QString& decimalPoint);
    static QString bestMatch(const EasyColor& source, const NextScanLayout& targets, std::span<const int32_t> lower,
                             std::span<const int32_t> upper, int32_t sum, const QString& kind,
                             const QString& decimalPoint);
};
