/*
 * Tests NextGroupCompare::Run, which searches each target system for the colour nearest to one Lab
 * colour and returns one Row per target. It also tests Sort, Cells, ResultOf and the
 * GroupCompareThread worker. The fixture keeps every system's colours in an in-memory map from
 * file name to colours and hands it to Run through a Reader lambda, so no file is read. The checks
 * cover the rows' order, the texts each kind writes, the CMYK limits, cancelling and progress.
 * They also check that the worker gives the plain run's rows, even while the working space changes
 * under it.
 */
#include "nearest/NextGroupCompare.h"

#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"

#include <QLocale>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using NextGroupCompare::Row;
using NextGroupCompare::Target;

// Chart names: page, row, column, then C, M, Y, K with three digits each.
const QString kCyan90 = QStringLiteral("010101090000000000");
// Cyan 005, magenta 010, yellow 020, black 030, as row 2's label shows; the cyan stays under the
// upper limit of 50, unlike kCyan90.
const QString kInLimits = QStringLiteral("010203005010020030");

class GroupCompare : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the C locale, numbers in the expected texts, such as "2.35" in the cells, use a
        // point.
        QLocale::setDefault(QLocale::c());
        // The colour searched for in every system: L 50, a 10, b 10.
        colour.SetTo(ColorSetKind::Lab, 50, 10, 10, QStringLiteral("L*a*b* Farbe"));
        // "Nah" is 2 away in b and "Fern" is far away, so the Alpha row must pick "Nah" with b 12.
        systems["sys.bcs"] = {EasyColor(80, 0, 0, QStringLiteral("Fern")), EasyColor(50, 10, 12, QStringLiteral("Nah"))};
        systems["rgb.bcs"] = {EasyColor(50, 10, 20, QStringLiteral("010203255128000"))};
        // The exact match has 90 % cyan, beyond the limit: a CMYK chart finds the other.
        systems["cmyk.bcs"] = {EasyColor(50, 10, 10, kCyan90), EasyColor(60, 10, 10, kInLimits)};
        // The only colour here lies beyond the cyan limit, so this CMYK-kind system yields the
        // placeholder row.
        systems["fogra.bcs"] = {EasyColor(50, 10, 10, kCyan90)};
        // The empty kind text makes this system the Other kind, which is still searched within the
        // limits.
        systems["other.bcs"] = {EasyColor(51, 10, 10, QStringLiteral("Irgendwas"))};
        // The last values 0 to 4 come back as each row's order, which the first test checks
        // against the row index.
        targets = {{"Alpha", "sys.bcs", "Farbsystem", 0},       {"Raster", "rgb.bcs", "RGB Tavorinen", 1},
                   {"Druck", "cmyk.bcs", "CMYK Tavorinen", 2},    {"Norm", "fogra.bcs", "FOGRA-Standard", 3},
                   {"Fremd", "other.bcs", "", 4}};
    }

    NextGroupCompare::Reader reader()
    {
        // A file name missing from the map gives an empty list, because QMap::value returns a
        // default vector.
        return [this](const QString& file, std::vector<EasyColor>& out) { out = systems.value(file); };
    }

    std::vector<Row> run(const std::function<bool()>& cancelled = {}, const std::function<void(int)>& progress = {})
    {
        return NextGroupCompare::Run(colour, targets, lower, upper, 400, reader(), cancelled, progress);
    }

    CompleteColor colour;
    QMap<QString, std::vector<EasyColor>> systems;
    std::vector<Target> targets;
    // Limits per C, M, Y, K; an upper cyan of 50 is what excludes the 90 % cyan colours.
    std::array<int32_t, 4> lower{0, 0, 0, 0};
    std::array<int32_t, 4> upper{50, 100, 100, 100};
};

TEST_F(GroupCompare, OneRowPerSystemWithItsKindsTexts)
{
    const std::vector<Row> rows = run();
    ASSERT_EQ(rows.size(), targets.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].order, int(i));

    EXPECT_EQ(rows[0].description, QStringLiteral("Alpha\nNah\n"));
    EXPECT_EQ(rows[0].label, QStringLiteral("Nah (Alpha)"));
    EXPECT_DOUBLE_EQ(rows[0].L, 50);
    EXPECT_DOUBLE_EQ(rows[0].b, 12);

    EXPECT_TRUE(rows[1].description.startsWith(QStringLiteral("Raster\nRGB (")));
    EXPECT_TRUE(rows[1].description.contains(QStringLiteral("\nTavorin: ")));
    EXPECT_TRUE(rows[1].label.startsWith(QStringLiteral("RGB (")));
    EXPECT_TRUE(rows[1].label.endsWith(QStringLiteral(" (Raster)")));

    // Within the limits only: the chart's exact match is passed over.
    EXPECT_DOUBLE_EQ(rows[2].L, 60);
    EXPECT_TRUE(rows[2].description.startsWith(QStringLiteral("Druck\nCMYK (005  010  020  030)\nTavorin: ")));
    EXPECT_TRUE(rows[2].description.contains(QStringLiteral("\nQualität:")));
    EXPECT_EQ(rows[2].label, QStringLiteral("CMYK (005  010  020  030) (Druck)"));

    // No colour of the chart within the limits: the search's place holder, no text.
    EXPECT_TRUE(rows[3].description.isEmpty());
    // A placeholder row carries a difference above 1000, far beyond any real match.
    EXPECT_GT(rows[3].delta, 1000);

    // A system of no known kind is searched (with the limits) but described by nothing.
    EXPECT_TRUE(rows[4].description.isEmpty());
    EXPECT_EQ(rows[4].label, QStringLiteral(" ()"));
}

TEST_F(GroupCompare, ColourSystemsAndRgbChartsIgnoreTheLimits)
{
    // All upper limits are 0, so no CMYK colour qualifies, yet the unranged kinds still find their
    // exact matches.
    upper = {0, 0, 0, 0};
    systems["sys.bcs"] = {EasyColor(50, 10, 10, kCyan90)};
    systems["rgb.bcs"] = {EasyColor(50, 10, 10, kCyan90)};
    const std::vector<Row> rows = run();
    EXPECT_DOUBLE_EQ(rows[0].delta, 0);
    EXPECT_DOUBLE_EQ(rows[1].delta, 0);
    EXPECT_GT(rows[2].delta, 1000);
}

TEST_F(GroupCompare, SortedBestFirstAndTiesKeepTheListOrder)
{
    // The deltas 3, 1, 3, 1 must sort to orders 1, 3, 0, 2: smallest first, with equal deltas
    // keeping their list order.
    std::vector<Row> rows(4);
    const double deltas[4] = {3, 1, 3, 1};
    for (int i = 0; i < 4; ++i) {
        rows[std::size_t(i)].delta = deltas[i];
        rows[std::size_t(i)].order = i;
    }
    NextGroupCompare::Sort(rows);
    const int order[4] = {1, 3, 0, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[std::size_t(i)].order, order[i]) << i;
}

TEST_F(GroupCompare, CancelStopsBeforeTheNextSystemAndProgressCounts)
{
    std::vector<int> seen;
    // Cancel answers true once progress has been reported twice, so the run stops before the third
    // system after reporting 1 and 2.
    const std::vector<Row> rows = run([&seen] { return seen.size() == 2; }, [&seen](int n) { seen.push_back(n); });
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(GroupCompare, CellsAndResultKeepTheDifferenceUnrounded)
{
    Row r;
    r.description = QStringLiteral("Alpha\nNah\n");
    r.delta = 2.34567;
    r.red = 200;
    r.green = 10;
    r.blue = 0;
    r.L = 50.25;
    r.a = -3.5;
    r.b = 7;
    r.label = QStringLiteral("Nah (Alpha)");
    const std::array<QString, 7> cells = NextGroupCompare::Cells(r);
    // The cell shows the delta rounded to two places (2.34567 as "2.35") and joins L, a and b with
    // '|', while ResultOf keeps 2.34567 itself.
    const std::array<QString, 7> want = {r.description, "2.35", "200", "10", "0", "", "50.25|-3.5|7"};
    EXPECT_EQ(cells, want);
    const CompleteColor c = NextGroupCompare::ResultOf(r);
    EXPECT_EQ(c.lastDelta, 2.34567);
    EXPECT_EQ(c.ColorLabel, r.label);
    EXPECT_DOUBLE_EQ(c.L(), 50.25);
}

TEST_F(GroupCompare, WorkerGivesTheSameRows)
{
    // Same inputs as run() but with no cancel or progress callbacks; wait allows up to 60 s, and
    // Done counts the finished systems.
    GroupCompareThread worker(colour, targets, lower, upper, 400, reader());
    worker.start();
    ASSERT_TRUE(worker.wait(60000));
    EXPECT_EQ(worker.Done(), int(targets.size()));
    const std::vector<Row> rows = worker.TakeRows();
    const std::vector<Row> plain = run();
    ASSERT_EQ(rows.size(), plain.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].description, plain[i].description) << i;
        EXPECT_EQ(rows[i].delta, plain[i].delta) << i;
    }
}

// The worker converts in the working space in force when it was made, however often the
// user changes the working space while it runs (a data race on the engine's globals before).
TEST_F(GroupCompare, WorkerKeepsTheWorkingSpaceItWasGiven)
{
    // Sets the CRT profile and recalibrates; an ASSERT inside the lambda leaves only the lambda,
    // not the test.
    auto useSpace = [](const QString& profile) {
        RGBSpaceConstants::SetCrtProfile(profile);
        ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    };
    const QString wide = RGBSpaceConstants::MakeProfileString(QStringLiteral("Weit"), 2.2, 0.3127, 0.329, 0.7347,
                                                              0.2653, 0.1152, 0.8264, 0.1566, 0.0177);
    // Reference rows in the default space and in the wide space, both from plain runs that read
    // the current space.
    useSpace(RGBSpaceConstants::DefaultProfile);
    const std::vector<Row> inDefault = run();
    useSpace(wide);
    const std::vector<Row> inWide = run();
    useSpace(RGBSpaceConstants::DefaultProfile);

    const QString wide18 = RGBSpaceConstants::MakeProfileString(QStringLiteral("Weit 1.8"), 1.8, 0.3127, 0.329,
                                                                0.7347, 0.2653, 0.1152, 0.8264, 0.1566, 0.0177);
    // The worker is made while the default space is in force, then the space is switched and
    // flipped up to 2000 times while it runs; its RGB must still match the default-space rows.
    GroupCompareThread worker(colour, targets, lower, upper, 400, reader());
    useSpace(wide);
    worker.start();
    for (int i = 0; !worker.isFinished() && i < 2000; ++i)
        useSpace(i % 2 ? wide : wide18);
    ASSERT_TRUE(worker.wait(60000));
    useSpace(RGBSpaceConstants::DefaultProfile);
    const std::vector<Row> rows = worker.TakeRows();
    ASSERT_EQ(rows.size(), inDefault.size());
    bool spacesDiffer = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(QColor(rows[i].red, rows[i].green, rows[i].blue),
                  QColor(inDefault[i].red, inDefault[i].green, inDefault[i].blue))
            << i;
        // At least one row must differ in red or green between the two spaces, or matching colours
        // would prove nothing.
        spacesDiffer = spacesDiffer || inWide[i].red != inDefault[i].red || inWide[i].green != inDefault[i].green;
    }
    EXPECT_TRUE(spacesDiffer) << "the two spaces must give different RGB, or the test shows nothing";
}

}
