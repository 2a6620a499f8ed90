// The barrier-free colours report over 20 full pages (840 rows): building the pages,
// and building plus writing the PDF file; the whole-system comparison's report of about 70
// pages written as a comparison on its worker writes it.
#include "reports/PDFTVR.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Builds the report input: four header lines, then one '|'-separated row per colour, and a colour
// list whose first entry belongs to the header colour, so colours ends with rows + 1 entries. For
// i = 3: row number 1003, second field 0.8 (0.5 + 3 * 0.1), v = 121, colour (121, 121, 101).
void DINData(int rows, QStringList& lines, QVector<QColor>& colours)
{
    lines = {"Farbsystem: DVL Classic", "Farbe: DVL 9005 Tiefschwarz", "Erhöhte Anforderung: Ja",
             "Vergleichs-Farbsystem: DVL Design"};
    colours = {QColor(14, 14, 16)};
    for (int i = 0; i < rows; ++i) {
        // (i * 7) % 155 lies in 0..154, so v stays in 100..254 and v - 20 in 80..234, all valid
        // channel values.
        const int v = 100 + (i * 7) % 155;
        lines << QStringLiteral("DVL %1 Grünbeige|%2|%3|%4|%5.00  -1.20  3.40|%6 %6 %7|0 0 %8 %9")
                     .arg(1000 + i)
                     .arg(0.5 + (i % 40) * 0.1, 0, 'f', 1)
                     .arg(40 + i % 60)
                     .arg(20 + i % 70)
                     .arg(40 + i % 60)
                     .arg(v)
                     .arg(v - 20)
                     .arg(i % 100)
                     .arg(i % 10);
        colours << QColor(v, v, v - 20);
    }
}

// 20 pages of 42 rows each, 840 rows.
constexpr int kRows = 20 * 42;
// About 70 pages of the comparison.
constexpr int kCompareRows = 70 * 46;

void BM_BarrierFreeLayout(benchmark::State& state)
{
    QStringList lines;
    QVector<QColor> colours;
    DINData(kRows, lines, colours);
    // An empty destination is returned for every request; the observer below records the built
    // document.
    PDFTVR::SetSaveDestinationProvider([](const QString&, const QString&, const QString&) { return QString(); });
    int pages = 0;
    // Only the page count of the last document built survives; it is read after the loop.
    PDFTVR::SetDocumentObserver([&](const PDFDocument& d) { pages = d.Pages.size(); });
    for (auto _ : state)
        PDFTVR::ToPDF_DINColors(lines, colours);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BarrierFreeLayout)->Unit(benchmark::kMillisecond);

void BM_BarrierFreeWrite(benchmark::State& state)
{
    QStringList lines;
    QVector<QColor> colours;
    DINData(kRows, lines, colours);
    // TEST_OUTPUT_DIR is a build-time string literal joined to the folder name.
    const QString dir = QStringLiteral(TEST_OUTPUT_DIR "/reports");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/bench-barrierefrei-20-seiten.pdf");
    // The provider holds path by reference, and path outlives the loop.
    PDFTVR::SetSaveDestinationProvider([&](const QString&, const QString&, const QString&) { return path; });
    // A no-op viewer, so each saved file is not opened during the loop.
    PDFTVR::SetViewer([](const QString&) {});
    // Clears the observer left by the layout benchmark, whose lambda captured a local of that
    // finished function by reference.
    PDFTVR::SetDocumentObserver({});
    for (auto _ : state) {
        // Any outcome other than Saved marks the run as failed, but the loop carries on.
        if (PDFTVR::ToPDF_DINColors(lines, colours) != PDFTVR::ReportOutcome::Saved)
            state.SkipWithError("report not written");
    }
    // Size of the file written by the final iteration.
    state.counters["bytes"] = QFileInfo(path).size();
}
BENCHMARK(BM_BarrierFreeWrite)->Unit(benchmark::kMillisecond);

void BM_CompareAllWrite(benchmark::State& state)
{
    // Columns are joined with the character of code 5 as the separator.
    const QChar s(5);
    // Three header lines, then the row of column headings.
    QStringList lines = {QStringLiteral("CMYK"), QStringLiteral("Bench K to Tavorin CMYK.pdf"), QStringLiteral("Bench K to Tavorin CMYK"),
                         QStringList{"Farbe", "C", "M", "Y", "K", "dE", "Qualität"}.join(s)};
    // The fourth column cycles 100 down to 1, padded to three digits: i = 0 gives "100", i = 99
    // gives "001", and i = 100 starts over.
    for (int i = 0; i < kCompareRows; ++i)
        lines << QStringList{QStringLiteral("Bench %1 K").arg(i + 1), "000", "090",
                             QString::number(100 - i % 100).rightJustified(3, '0'), "000", "1.25", "Qualität: ***"}
                     .join(s);
    const QString dir = QStringLiteral(TEST_OUTPUT_DIR "/reports/compare-bench");
    QDir().mkpath(dir);
    // Set before the loop; the folder exists from the mkpath above.
    PDFTVR::SetProgramFolder(dir);
    PDFTVR::SetViewer([](const QString&) {});
    int pages = 0;
    PDFTVR::SetDocumentObserver([&](const PDFDocument& d) { pages = d.Pages.size(); });
    for (auto _ : state) {
        if (PDFTVR::ToPDF_ALLCompares(lines) != PDFTVR::ReportOutcome::Saved)
            state.SkipWithError("report not written");
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CompareAllWrite)->Unit(benchmark::kMillisecond);

}
