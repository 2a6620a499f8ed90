// The colour list of the tool windows with the largest shipped system: filling it with the
// system's colours (as a change of system does), painting its visible rows while the
// selection moves (as the arrow keys do), and reading every row's four cells.
#include "../ShippedData.h"
#include "controls/pick/registeredListBox.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

std::vector<registeredListBox::ColourRow> largestSystem()
{
    // Built once: loads the shipped data, picks the colour system whose file is largest on disk
    // (the first one wins a tie because the test is strict), reads its records and turns them into
    // list rows.
    static const std::vector<registeredListBox::ColourRow> rows = [] {
        LoadShippedData(true);
        QString largest;
        qint64 size = -1;
        for (auto it = CSFiles::ColourSystems()->cbegin(); it != CSFiles::ColourSystems()->cend(); ++it)
            if (QFileInfo(it.value()).size() > size) {
                size = QFileInfo(it.value()).size();
                largest = it.value();
            }
        std::vector<BcsFile::Record> records;
        BcsFile::ReadFile(largest, records);
        return registeredListBox::RowsOf(std::move(records));
    }();
    return rows;
}

registeredListBox* list()
{
    // The widget is created once, shown and given an event pass so it is laid out before any
    // timing; main deletes it.
    static registeredListBox* l = [] {
        auto* box = new registeredListBox;
        box->setColumnCount(5);
        box->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
        box->SetRowHeight(16);
        box->ShowColourSwatches();
        box->resize(226, 300);
        box->show();
        box->SetColourRows(largestSystem());
        QApplication::processEvents();
        return box;
    }();
    return l;
}

void BM_List_Fill(benchmark::State& state)
{
    registeredListBox* l = list();
    // A local copy of the rows, so the fill loop times SetColourRows alone.
    const std::vector<registeredListBox::ColourRow> rows = largestSystem();
    for (auto _ : state)
        l->SetColourRows(rows);
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_List_Fill)->Unit(benchmark::kMicrosecond);

void BM_List_SelectAndPaint(benchmark::State& state)
{
    registeredListBox* l = list();
    l->SetColourRows(largestSystem());
    int row = 0;
    for (auto _ : state) {
        l->setListIndex(row);
        l->viewport()->repaint();
        // Steps the selection by 7 rows modulo the row count; with 100 rows it goes 0, 7, …, 98,
        // then 5.
        row = (row + 7) % l->rowCount();
    }
}
BENCHMARK(BM_List_SelectAndPaint)->Unit(benchmark::kMicrosecond);

void BM_List_ReadCells(benchmark::State& state)
{
    registeredListBox* l = list();
    l->SetColourRows(largestSystem());
    for (auto _ : state) {
        qsizetype length = 0;
        for (int r = 0; r < l->rowCount(); ++r)
            for (int c = 0; c < 4; ++c)
                length += l->Cell(r, c).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_List_ReadCells)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // The platform must be set before QApplication is constructed, since it is chosen then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleted after Shutdown while the application still exists, since the widget was never given
    // a parent.
    delete list();
    return 0;
}
