#pragma once
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"

#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The whole-group comparison of the nearest colours tool: the best match of the input
// colour in every system of a group, one row per system, best first. The rows feed the
// group list and the three best go to the result panel.
namespace NextGroupCompare {

// One system of the group, as the target list gives it.
struct Target {
    QString name;
    QString file;
    QString type;   // the list's type text (NextTargets::TypeText)
    int order = 0;  // position in the target list
};

// The best match of one system, as its list row keeps it.
struct Row {
    QString description;   // the lines of the list cell; empty for a chart without a match
    double delta = 0;      // squared difference, kept unrounded
    int red = 0, green = 0, blue = 0;
    double L = 0, a = 0, b = 0;
    QString label;         // the label handed to the result panel: "<match> (<system>)"
    int order = 0;
};

// Reads the colours of a system file (CSFiles::ReadSystemToArray in the program).
using Reader = std::function<void(const QString& file, std::vector<EasyColor>& colours)>;

// The row of one system from its best match.
Row RowFor(const Target& target, const CompleteColor& best);

// The best match of every target, in target order. Colour systems and RGB charts are
// searched without the CMYK limits (entries 0 to 3: cyan, magenta, yellow, black), every
// other kind within them. cancelled is asked before each system; a cancelled run returns
// the rows done so far. progress gets the number of systems done after each one.
std::vector<Row> Run(const CompleteColor& colour, const std::vector<Target>& targets,
                     std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                     const Reader& read, const std::function<bool()>& cancelled = {},
                     const std::function<void(int)>& progress = {});

// Ascending squared difference; equal differences keep the order of the list.
void Sort(std::vector<Row>& rows);

// The seven cells of a row in the group list: description, the difference ("##.00"),
// red, green, blue, an empty cell, and "L|a|b" in the plain number form.
std::array<QString, 7> Cells(const Row& row);

// What the group list shows of a row, line by line: the description without its quality line,
// then the rating of the difference.
QString ShownText(const Row& row);

// The row as a result colour of the result panel (label and unrounded difference).
CompleteColor ResultOf(const Row& row);

}

// Run on a worker over copies of the input colour, the targets, the limits and the
// working-space calibration (taken when the thread is made), so the window may change its
// lists and the user the working space meanwhile. Done() may be read from any thread; Rows() once
// the thread has finished.
class GroupCompareThread : public QThread {
public:
    GroupCompareThread(CompleteColor colour, std::vector<NextGroupCompare::Target> targets,
                       std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                       NextGroupCompare::Reader read, QObject* parent = nullptr);

    ~GroupCompareThread() override { ended.load(std::memory_order_acquire); }

    int Done() const { return done.load(); }
    std::vector<NextGroupCompare::Row> TakeRows()
    {
        ended.load(std::memory_order_acquire);
        return std::move(rows);
    }

protected:
    void run() override;

private:
    CompleteColor colour;
    std::vector<NextGroupCompare::Target> targets;
    std::array<int32_t, 4> lo{}, hi{};
    int32_t sum;
    NextGroupCompare::Reader read;
    ColorEngineSetup::Calibration calibration = ColorEngineSetup::Snapshot();
    std::vector<NextGroupCompare::Row> rows;
    std::atomic<int> done{0};
    // The rows pass to the owner when run() ends: stored with release there, taken with acquire
    // after the thread has finished. The thread's end already orders the two, but inside Qt,
    // where the race check cannot see it; this pair states the hand-over in our own code.
    std::atomic<bool> ended{false};
};
