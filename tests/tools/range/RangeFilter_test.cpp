/*
 * Tests for the range filter, the sortable result list and the export of a list into the colour
 * library. RangeFilter checks each colour's hue, lightness and chroma against per-range bounds
 * that can be reversed, and returns the positions of the colours that pass. RangeListModel shows
 * those positions as rows of a given system and sorts them by any column. AddListToLibrary turns
 * list lines into .clf and .bcs files, and then registers the new system. The last test runs on a
 * copy of the shipped colour systems in a temporary folder.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "platform/text/NumberText.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/GroupsManager.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsPrompts.h"
#include "tools/range/RangeFilter.h"
#include "tools/range/RangeListModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a colour straight from hue, lightness and chroma through SetTo with the "HLC" tag, so
// each bound can be hit exactly. The name is empty unless one is given.
CompleteColor hlc(double h, double l, double c, const QString& name = {})
{
    CompleteColor col;
    col.SetTo(QStringLiteral("HLC"), h, l, c, name);
    return col;
}

// Builds a named colour from L*, a* and b*; its hue and chroma are then derived, not chosen.
CompleteColor lab(double l, double a, double b, const QString& name)
{
    CompleteColor col;
    col.SetTo(QStringLiteral("L*a*b*"), l, a, b, name);
    return col;
}

}

// Exact bounds, equal knobs, reversal and the unwrapped hue range, one row per case.
TEST(RangeFilter, BoundsTable)
{
    // One row of the table: the range under test, its two knob values, the reversal flag, the
    // value placed on that range, and whether the colour must pass.
    struct Case {
        const char* what;
        RangeFilter::Range range;
        int lo, hi;
        bool reversed;
        double value;
        bool passes;
    };
    using R = RangeFilter::Range;
    // Bounds pass in both directions: for 40..200 reversed, 40 and 200 pass but 41 and 199.5 fail.
    // A reversed 50..50 admits every value. A plain 340..20 does not wrap, so 350 fails.
    const Case cases[] = {
        {"L* on the lower bound", R::Lightness, 20, 80, false, 20.0, true},
        {"L* on the lower bound, reversed", R::Lightness, 20, 80, true, 20.0, true},
        {"L* on the upper bound", R::Lightness, 20, 80, false, 80.0, true},
        {"L* on the upper bound, reversed", R::Lightness, 20, 80, true, 80.0, true},
        {"L* just below the range", R::Lightness, 20, 80, false, 19.999, false},
        {"L* just below the range, reversed", R::Lightness, 20, 80, true, 19.999, true},
        {"L* inside, reversed", R::Lightness, 20, 80, true, 50.0, false},
        {"equal knobs admit the value", R::Lightness, 50, 50, false, 50.0, true},
        {"equal knobs refuse a neighbour", R::Lightness, 50, 50, false, 50.001, false},
        {"equal knobs reversed admit all", R::Lightness, 50, 50, true, 71.3, true},
        {"chroma compared unrounded", R::Chroma, 0, 20, false, 20.4, false},
        {"chroma on the bound", R::Chroma, 0, 20, false, 20.0, true},
        {"hue 0..360 reversed admits 0", R::Hue, 0, 360, true, 0.0, true},
        {"hue 0..360 reversed refuses 180", R::Hue, 0, 360, true, 180.0, false},
        {"hue 0..360 reversed refuses 359.9", R::Hue, 0, 360, true, 359.9, false},
        {"hue 40..200 reversed admits 0", R::Hue, 40, 200, true, 0.0, true},
        {"hue 40..200 reversed admits 40", R::Hue, 40, 200, true, 40.0, true},
        {"hue 40..200 reversed refuses 41", R::Hue, 40, 200, true, 41.0, false},
        {"hue 40..200 reversed refuses 199.5", R::Hue, 40, 200, true, 199.5, false},
        {"hue 40..200 reversed admits 200", R::Hue, 40, 200, true, 200.0, true},
        {"hue 40..200 reversed admits 359.9", R::Hue, 40, 200, true, 359.9, true},
        {"hue 340..20 does not wrap", R::Hue, 340, 20, false, 350.0, false},
    };
    // Each case changes only its own range on freshly made Bounds; the other two ranges keep their
    // default bounds.
    for (const Case& k : cases) {
        RangeFilter::Bounds b;
        b.minHLC[k.range] = k.lo;
        b.maxHLC[k.range] = k.hi;
        b.reversed[k.range] = k.reversed;
        // The two untouched channels keep values that the default bounds admit, so the outcome
        // depends on the tested channel alone.
        double h = 10, l = 50, c = 10;
        (k.range == R::Hue ? h : k.range == R::Lightness ? l : c) = k.value;
        EXPECT_EQ(RangeFilter::PassesAll(hlc(h, l, c), b), k.passes) << k.what;
    }
}

// A grey (a* = b* = 0) has hue 0, so a reversed full hue range keeps exactly the greys; the
// result holds positions in the whole system.
TEST(RangeFilter, PositionsInTheWholeSystem)
{
    // Three colours have b* = 0 with a* of 0 or 0.5, so their hue is 0. Positions 1, 3 and 4 are
    // the ones a reversed 0..360 hue range keeps.
    const std::vector<CompleteColor> system{lab(50, 20, 30, "A"), lab(60, 0, 0, "Grau"), lab(30, -10, 5, "B"),
                                            lab(90, 0, 0, "Hellgrau"), lab(10, 0.5, 0, "Rotgrau")};
    RangeFilter::Bounds b;
    b.reversed[RangeFilter::Hue] = true;
    // The output starts with leftover entries, so the test shows that Filter replaces its contents
    // rather than appending.
    std::vector<int> out{7, 7};
    RangeFilter::Filter(system, b, out);
    EXPECT_EQ(out, (std::vector<int>{1, 3, 4}));   // hue of (0.5, 0) is exactly 0 too
    b.reversed[RangeFilter::Hue] = false;
    // With a lower L* bound of 50, positions 0 (L* 50, on the bound), 1 (60) and 3 (90) pass,
    // while 2 (30) and 4 (10) fail.
    b.minHLC[RangeFilter::Lightness] = 50;
    RangeFilter::Filter(system, b, out);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 3}));
    // An empty system leaves an empty result, even though the vector was filled by the previous
    // call.
    RangeFilter::Filter({}, b, out);
    EXPECT_TRUE(out.empty());
}

TEST(RangeFilter, NamesAndRangeTexts)
{
    using R = RangeFilter::Range;
    // Only a reversed hue range is written high..low. A reversed lightness range keeps low..high.
    EXPECT_EQ(RangeFilter::RangeText(R::Hue, 20, 340, true), QStringLiteral("340..20"));
    EXPECT_EQ(RangeFilter::RangeText(R::Hue, 20, 340, false), QStringLiteral("20..340"));
    EXPECT_EQ(RangeFilter::RangeText(R::Lightness, 20, 80, true), QStringLiteral("20..80"));
    EXPECT_EQ(RangeFilter::DefaultSystemName(QStringLiteral("Muster"), QStringLiteral("340..20"),
                                             QStringLiteral("0..100"), QStringLiteral("0..135")),
              QStringLiteral("Muster (340..20, 0..100, 0..135)"));
    // Typed names become file names: a trailing .bcs is stripped in any case, blank or empty names
    // become empty, and slashes and colons turn into underscores. For example, "../Farben" becomes
    // "_Farben".
    const struct {
        const char* typed;
        const char* name;
    } names[] = {{"Muster.bcs", "Muster"}, {"Muster", "Muster"}, {"Muster.BCS", "Muster"},
                 {"", ""},               {"   ", ""},            {".bcs", ""},
                 {"a/b:c", "a_b_c"},     {"../Farben", "_Farben"}, {"Tafel (0..360, 0..100, 0..135)", "Tafel (0..360, 0..100, 0..135)"}};
    for (const auto& n : names)
        EXPECT_EQ(CSFiles::ExportSystemName(QString::fromUtf8(n.typed)), QString::fromUtf8(n.name)) << n.typed;
}

TEST(RangeFilter, ReportLine)
{
    const CompleteColor c = lab(52.5, 40.2, -20.7, QStringLiteral("Fliederblau"));
    const auto& h = c.HLCStringV();
    const auto& r = c.RGBStringV();
    // The expected line is the three HLC texts, a colon, the three RGB texts, a colon and the
    // name, all separated by single spaces.
    EXPECT_EQ(RangeFilter::ReportLine(c),
              h[0] + u' ' + h[1] + u' ' + h[2] + u':' + r[0] + u' ' + r[1] + u' ' + r[2] + QStringLiteral(":Fliederblau"));
    // atan2(-20.7, 40.2) is about -27.24°, which becomes 332.76° and is shown rounded as "333".
    EXPECT_EQ(h[0], QStringLiteral("333"));
}

class RangeListModelTest : public ::testing::Test {
protected:
    // The German locale makes every number cell use a decimal comma. TearDown restores the C
    // locale so later tests see a point.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // Collects the display texts of one column in the model's current row order.
    static QStringList column(const RangeListModel& m, int col)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.Cell(r, col);
        return out;
    }
};

// Numeric columns sort by value with the locale's separator (not as texts), equal values
// keep system order in both directions; a new result keeps the chosen order.
TEST_F(RangeListModelTest, SortsNumericallyAndStably)
{
    // The a* values are 9, -5, 10, 9 and -12.5. Positions 0 and 3 tie, which shows whether ties
    // keep system order.
    const std::vector<CompleteColor> system{lab(50, 9, 1, "e"), lab(50, -5, 1, "b"), lab(40, 10, 1, "c"),
                                            lab(50, 9, 1, "a"), lab(70, -12.5, 1, "d")};
    RangeListModel m;
    m.SetSystem(&system);
    m.SetResult({0, 1, 2, 3, 4});
    EXPECT_EQ(column(m, RangeListModel::Position), QStringList({"0", "1", "2", "3", "4"}));
    EXPECT_EQ(m.Cell(4, RangeListModel::AStar), QStringLiteral("-12,50"));
    m.sort(RangeListModel::AStar, Qt::AscendingOrder);
    // Ascending by a* gives -12.5, -5, 9, 9, 10. The tied pair stays 0 before 3, and it does again
    // in descending order below.
    EXPECT_EQ(column(m, RangeListModel::Position), QStringList({"4", "1", "0", "3", "2"}));
    m.sort(RangeListModel::AStar, Qt::DescendingOrder);
    EXPECT_EQ(column(m, RangeListModel::Position), QStringList({"2", "0", "3", "1", "4"}));
    m.sort(RangeListModel::LStar, Qt::DescendingOrder);
    // Descending by L* puts 70 first, then the three colours with L* 50 in system order (0, 1, 3),
    // then 40.
    EXPECT_EQ(column(m, RangeListModel::Position), QStringList({"4", "0", "1", "3", "2"}));
    m.sort(RangeListModel::Name, Qt::AscendingOrder);
    EXPECT_EQ(column(m, RangeListModel::Name), QStringList({"a", "b", "c", "d", "e"}));
    // A new result is shown in the name order already chosen, without another call to sort.
    m.SetResult({0, 2, 4});
    EXPECT_EQ(column(m, RangeListModel::Name), QStringList({"c", "d", "e"}));
    // Sorting by column -1 returns to system order: positions 0, 2 and 4 read e, c, d.
    m.sort(-1);
    EXPECT_EQ(column(m, RangeListModel::Name), QStringList({"e", "c", "d"}));
    // Each line is the name, then L*, a* and b* with two decimals, joined by tabs, in the order
    // shown.
    EXPECT_EQ(m.ClfLines(), QStringList({"e\t50,00\t9,00\t1,00", "c\t40,00\t10,00\t1,00", "d\t70,00\t-12,50\t1,00"}));
    // Positions that do not exist in the system are not listed.
    m.SetResult({1, 9, -1});
    // Positions 9 and -1 fall outside the five colours and are dropped, so only position 1 is
    // listed.
    EXPECT_EQ(m.rowCount(), 1);
    m.SetSystem(nullptr);
    EXPECT_EQ(m.rowCount(), 0);
}

// Many equal keys: the comparison stays a strict weak order (std::sort with a broken one
// may run off the end or lose rows), and every row is kept exactly once.
TEST_F(RangeListModelTest, EqualValuesKeepEveryRow)
{
    // There are 400 colours with only three L* values and otherwise equal values, so every column
    // has long runs of equal keys.
    std::vector<CompleteColor> system;
    std::vector<int> all;
    for (int i = 0; i < 400; ++i) {
        system.push_back(lab(50 + (i % 3), 0, 0, QStringLiteral("Grau")));
        all.push_back(i);
    }
    RangeListModel m;
    m.SetSystem(&system);
    m.SetResult(all);
    for (int col = 0; col < RangeListModel::ColumnCount; ++col)
        for (Qt::SortOrder o : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            m.sort(col, o);
            std::vector<int> seen;
            for (int r = 0; r < m.rowCount(); ++r)
                seen.push_back(m.PositionOf(r));
            // After sorting, the positions shown must be exactly 0..399, each once.
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(seen, all) << "column " << col;
        }
}

// The export of a list: the .clf and .bcs of the chosen name in a private folder, the system
// copied into "Colour Systems", in the library and the registry, its records read back.
TEST(ListToLibrary, ExportedSystemIsReadBackAndRegistered)
{
    // The temporary folder is deleted when the test ends, along with everything the export writes.
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString from = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems");
    const QString to = root + QStringLiteral("/Colour Systems");
    // Copies the shipped systems below the temporary root, keeping their subfolders, so scanning
    // and exporting never touch the source tree.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
    // The CSFiles folder settings must point at the copy before ScanAllSystems, because the export
    // writes where they point.
    CSFiles::xparent = root;
    CSFiles::CSystemsFolder = to;
    CSFiles::ScanAllSystems(to);
    // "Muster" must be absent beforehand, so that Added can only come from this export.
    ASSERT_FALSE(CSFiles::ColourSystems()->contains(QStringLiteral("Muster")));

    // The rows use the tab-separated form of ClfLines, with decimal commas.
    const QStringList lines{QStringLiteral("Blassgrün\t81,25\t-20,50\t14,00"), QStringLiteral("Tiefrot\t35,00\t55,10\t30,99")};
    const CSFiles::ListToLibraryResult r = CSFiles::AddListToLibrary(QStringLiteral("Muster"), lines);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.added, GroupsManager::AddResult::Added);
    EXPECT_TRUE(r.clfFile.endsWith(QStringLiteral("/Muster.clf")));
    EXPECT_TRUE(r.bcsFile.endsWith(QStringLiteral("/Muster.bcs")));
    ASSERT_TRUE(CSFiles::ColourSystems()->contains(QStringLiteral("Muster")));
    const QString installed = CSFiles::ColourSystems()->value(QStringLiteral("Muster"));
    // The installed .bcs file lies directly in the "Colour Systems" folder of the copy.
    EXPECT_EQ(QFileInfo(installed).absolutePath(), QFileInfo(to).absoluteFilePath());
    BcsFile::Header h;
    ASSERT_TRUE(BcsFile::ReadHeader(installed, h));
    EXPECT_EQ(h.displayName, QStringLiteral("Muster"));
    EXPECT_EQ(h.storedCount, 2);
    std::vector<CompleteColor> back;
    CSFiles::ReadSystemToArray(installed, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].ColorLabel, QStringLiteral("Blassgrün"));
    // The values read back are compared as floats, matching the precision at which the records
    // store them.
    EXPECT_FLOAT_EQ(float(back[0].L()), 81.25f);
    EXPECT_FLOAT_EQ(float(back[0].a), -20.5f);
    EXPECT_FLOAT_EQ(float(back[1].b), 30.99f);
    bool inLibrary = false;
    for (const auto& e : GroupsManager::xgroups().front().elements)
        inLibrary = inLibrary || e.name == QStringLiteral("Muster");
    EXPECT_TRUE(inLibrary);
    // The library entry must also be saved to groups.xml, not only held in memory.
    QFile groups(to + QStringLiteral("/groups.xml"));
    ASSERT_TRUE(groups.open(QIODevice::ReadOnly));
    EXPECT_TRUE(groups.readAll().contains("Muster"));

    // Nothing to export, or a name that is not a file name: nothing written.
    EXPECT_FALSE(CSFiles::AddListToLibrary(QStringLiteral("Leer"), {}).ok);
    EXPECT_FALSE(CSFiles::AddListToLibrary(QStringLiteral("../Muster"), lines).ok);
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("/Leer.bcs")));
}
