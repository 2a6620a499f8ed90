/*
 * GoogleTest checks of BarrierfreeFilter's plain functions: the contrast rule Keeps at its exact
 * limits, Reflectance, Filter over lists of colours, the text of cells and descriptors, Sort, and
 * BuildReport. Before each test, the fixture builds the colour engine's tables and a default
 * profile and pins the default locale to C, so number text changes only where a test sets German
 * itself. Edges are probed with std::nextafter, which gives the nearest double below a value, so
 * each limit is tested down to the last bit.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "tools/barrierfree/BarrierfreeFilter.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace BarrierfreeFilter;

class BarrierfreeFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale is reset in both SetUp and TearDown, so a test that switches to German cannot
        // leak decimal commas into the next one.
        QLocale::setDefault(QLocale::c());
        ColorEngineSetup::BuildCMYKSTEPS();
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Builds a colour from L*a*b* values through SetTo with the kind's name.
    static CompleteColor Lab(double L, double a, double b, const QString& name)
    {
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), L, a, b, name);
        return c;
    }
    // Names of the rows in their order, for comparing filter results as one list.
    static QStringList Names(const std::vector<Row>& rows)
    {
        QStringList n;
        for (const Row& r : rows)
            n << r.name;
        return n;
    }
};

// The nearest double smaller than v; stepping toward -1.0 works for every positive v used here.
double below(double v) { return std::nextafter(v, -1.0); }

// The rule at its exact edges: the limit itself passes, the next double below does not;
// the lightness floor of 76 counts for either colour.
TEST_F(BarrierfreeFilterTest, RuleAtTheEdges)
{
    // K is the contrast, limit is the limit compared against, Ls and Lt are the lightness of the
    // source and the target, and keeps is the expected answer.
    struct Case {
        const char* what;
        double K, limit, Ls, Lt;
        bool keeps;
    } cases[] = {
        {"K at the simple limit", 0.4, SimpleLimit, 90, 20, true},
        {"K just below the simple limit", below(0.4), SimpleLimit, 90, 20, false},
        {"K at the elevated limit", 0.7, ElevatedLimit, 90, 20, true},
        {"K just below the elevated limit", below(0.7), ElevatedLimit, 90, 20, false},
        {"K between the limits, simple", 0.55, SimpleLimit, 90, 20, true},
        {"K between the limits, elevated", 0.55, ElevatedLimit, 90, 20, false},
        {"source at L* 76", 0.9, SimpleLimit, 76, 5, true},
        {"target at L* 76", 0.9, SimpleLimit, 5, 76, true},
        {"source just below 76", 0.9, SimpleLimit, below(76), 5, false},
        {"both at 75.9", 0.9, SimpleLimit, 75.9, 75.9, false},
        {"both light", 0.4, SimpleLimit, 100, 80, true},
    };
    // From the table: K at or above the limit passes and below it fails; between 0.4 and 0.7 only
    // the simple limit passes; and a pair passes only if one colour reaches L* 76 (76 against 5
    // passes, both at 75.9 fail).
    for (const Case& c : cases)
        EXPECT_EQ(Keeps(c.K, c.limit, c.Ls, c.Lt), c.keeps) << c.what;
    // The contrast of two factors whose quotient is exactly the limit passes.
    EXPECT_EQ(Contrast(70, 30), 0.4);
    // Exact equality with 0.4 and 0.7 matters, since a contrast even one rounding step below the
    // limit would fail Keeps.
    EXPECT_TRUE(Keeps(Contrast(70, 30), SimpleLimit, 80, 10));
    EXPECT_EQ(Contrast(85, 15), 0.7);
    EXPECT_TRUE(Keeps(Contrast(85, 15), ElevatedLimit, 80, 10));
    // Two zero factors are expected to give 0 rather than an undefined value.
    EXPECT_EQ(Contrast(0, 0), 0);
}

// The reflectance is the cube for every L*, dark colours included.
TEST_F(BarrierfreeFilterTest, ReflectanceIsTheCubeEverywhere)
{
    // The scale reaches 100 at L* 100, and it stays above zero at L* 0, about 0.2624; L* 50 gives
    // about 18.42.
    EXPECT_DOUBLE_EQ(Reflectance(100), 100);
    EXPECT_NEAR(Reflectance(0), 0.2624, 1e-4);
    EXPECT_NEAR(Reflectance(50), 18.42, 1e-2);
    CompleteColor c = Lab(37.5, 10, -4, QString());
    // CompleteColor::getContrast must equal Reflectance of its own L* exactly, so the filter and
    // the colour class agree.
    EXPECT_EQ(Reflectance(c.L()), c.getContrast());
}

// Over colours of the system: the limits decide at the exact contrast where the filter's
// answer changes, the source itself never passes, and the lightness floor holds.
TEST_F(BarrierfreeFilterTest, FilterKeepsWhatTheRuleKeeps)
{
    const CompleteColor white = Lab(100, 0, 0, QStringLiteral("Weiß"));
    // The darkest lightness that still reaches each limit against white, found by halving.
    for (double limit : {SimpleLimit, ElevatedLimit}) {
        // Bisection: lo always reaches the limit against white and hi never does; the loop stops
        // once no double lies strictly between them.
        double lo = 0, hi = 100;   // K(lo) >= limit > K(hi)
        while (std::nextafter(lo, hi) < hi) {
            const double mid = lo + (hi - lo) / 2;
            // When lo and hi are a few doubles apart, mid can round onto one of them; breaking
            // then keeps the last pair that straddles the limit.
            if (mid <= lo || mid >= hi)
                break;
            (Contrast(Reflectance(mid), 100) >= limit ? lo : hi) = mid;
        }
        // Three targets: the darkest passing L*, the first failing L* just above it, and white
        // itself; only the first may be kept.
        const std::vector<CompleteColor> targets{Lab(lo, 0, 0, QStringLiteral("an der Grenze")),
                                                 Lab(hi, 0, 0, QStringLiteral("über der Grenze")), white};
        const std::vector<Row> rows = Filter(white, targets, limit);
        EXPECT_EQ(Names(rows), QStringList{QStringLiteral("an der Grenze")}) << limit;
    }

    const std::vector<CompleteColor> darks{Lab(5, 0, 0, QStringLiteral("Tiefschwarz")),
                                           Lab(75.9, 0, 0, QStringLiteral("Hellgrau"))};
    // The source at L* 76 meets the floor, so black at L* 5 passes; grey at 75.9 is too close in
    // lightness and fails on contrast.
    EXPECT_EQ(Names(Filter(Lab(76, 0, 0, QString()), darks, SimpleLimit)),
              QStringList{QStringLiteral("Tiefschwarz")});
    // At 75.9 neither colour reaches 76, so even a strongly contrasting black is dropped.
    EXPECT_TRUE(Filter(Lab(75.9, 0, 0, QString()), {Lab(5, 0, 0, QStringLiteral("Tiefschwarz"))}, SimpleLimit).empty());
    EXPECT_TRUE(Filter(Lab(75.9, 0, 0, QString()), {Lab(75.9, 0, 0, QStringLiteral("gleich"))}, SimpleLimit).empty());
}

// Elevated results are a subset of the simple ones, in the system's order.
TEST_F(BarrierfreeFilterTest, ElevatedIsASubsetInSystemOrder)
{
    std::vector<CompleteColor> grid;
    // 21 lightness steps times 5 values of a make 105 colours, with b tied to a.
    for (int L = 0; L <= 100; L += 5)
        for (int a = -60; a <= 60; a += 30)
            grid.push_back(Lab(L, a, -a / 2.0, QStringLiteral("L%1 a%2").arg(L).arg(a)));
    const CompleteColor source = Lab(82, 5, 30, QStringLiteral("Sandgelb"));
    const std::vector<Row> simple = Filter(source, grid, SimpleLimit);
    const std::vector<Row> elevated = Filter(source, grid, ElevatedLimit);
    ASSERT_FALSE(elevated.empty());
    ASSERT_LT(elevated.size(), simple.size());
    // j only moves forward, so each elevated row must appear in simple at or after the previous
    // match; this checks membership and order together.
    std::size_t j = 0;
    for (const Row& e : elevated) {
        while (j < simple.size() && simple[j].index != e.index)
            ++j;
        ASSERT_LT(j, simple.size()) << e.name.toStdString();
        EXPECT_GE(e.K, ElevatedLimit);
    }
    // Row::index is the colour's position in the target list, so strictly rising indices mean the
    // system's order.
    for (std::size_t i = 1; i < simple.size(); ++i)
        EXPECT_LT(simple[i - 1].index, simple[i].index);
}

// The cells: pattern texts in the locale's form, hidden numbers in the plain form with ".",
// and the report's seven fields.
TEST_F(BarrierfreeFilterTest, CellsUseTheirTextForms)
{
    // In the German locale the visible K cell uses a decimal comma, while hidden Lab cells keep
    // the point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const CompleteColor source = Lab(95.5, 0, 2, QStringLiteral("Papierweiß"));
    const std::vector<CompleteColor> targets{Lab(20.25, 12.5, -30.125, QStringLiteral("Tiefblau ä"))};
    const std::vector<Row> rows = Filter(source, targets, SimpleLimit);
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    const auto cell = [&](int column) { return Cell(r, column, targets[std::size_t(r.index)]); };
    EXPECT_EQ(cell(ColName), QStringLiteral("Tiefblau ä"));
    // Expected forms: K rounded to one place as 0,9, L* as a whole 20, the Lab cells with every
    // digit in C form, and Y and YLighter as whole numbers.
    EXPECT_EQ(cell(ColK), QStringLiteral("0,9"));
    EXPECT_EQ(cell(ColL), QStringLiteral("20"));
    EXPECT_EQ(cell(ColLabL), QStringLiteral("20.25"));
    EXPECT_EQ(cell(ColLabA), QStringLiteral("12.5"));
    EXPECT_EQ(cell(ColLabB), QStringLiteral("-30.125"));
    EXPECT_EQ(cell(ColRed), QString::number(r.red));
    EXPECT_EQ(cell(ColGreen), QString::number(r.green));
    EXPECT_EQ(cell(ColBlue), QString::number(r.blue));
    EXPECT_EQ(cell(ColY), QStringLiteral("3"));
    EXPECT_EQ(cell(ColYLighter), QStringLiteral("89"));
    // ColData packs seven fields joined by '|': name, K, L*, YLighter, the Lab text in locale form
    // (starting 20,25), the RGB text and the CMYK text.
    const QStringList fields = cell(ColData).split(u'|');
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[0], r.name);
    EXPECT_EQ(fields[1], cell(ColK));
    EXPECT_EQ(fields[2], QStringLiteral("20"));
    EXPECT_EQ(fields[3], cell(ColYLighter));
    EXPECT_EQ(fields[5], targets[0].RGBStringS());
    EXPECT_EQ(fields[6], targets[0].CMYKStringS());
    EXPECT_TRUE(fields[4].startsWith(QStringLiteral("20,25"))) << fields[4].toStdString();
    // The descriptor's lines are split on newlines; the third holds the K text, and the first
    // rounds Lab to two places, so -30.125 shows as -30,13.
    EXPECT_EQ(BarrierfreeFilter::Descriptor(r).split(u'\n').value(2), QStringLiteral("Kontrast (K) 0,9"));
    EXPECT_TRUE(BarrierfreeFilter::Descriptor(r).startsWith(QStringLiteral("L*a*b* (20,25 12,50 -30,13)")))
        << BarrierfreeFilter::Descriptor(r).toStdString();
}

// Sorting is a strict weak order on one key with a stable sort: equal keys keep the list
// order in both directions; numbers sort as numbers, names without regard to case.
TEST_F(BarrierfreeFilterTest, SortKeepsTiesInListOrder)
{
    // Builds a Row holding only the keys that Sort reads.
    auto row = [](int index, const QString& name, double K, double L, double Y) {
        Row r;
        r.index = index;
        r.name = name;
        r.K = K;
        r.L = L;
        r.Y = Y;
        return r;
    };
    // Rows 0 and 1 tie on K and Y, rows 0 and 3 tie on L*, and A and a tie by name when case is
    // ignored. In every direction, the cases expect these ties in index order; ColLabA is not a
    // sort key and leaves the rows as they were.
    const std::vector<Row> base{row(0, "b", 0.5, 95, 9), row(1, "A", 0.5, 100, 9), row(2, "c", 0.9, 5, 100),
                                row(3, "a", 0.45, 95, 9)};
    auto order = [](const std::vector<Row>& rows) {
        std::vector<int> o;
        for (const Row& r : rows)
            o.push_back(r.index);
        return o;
    };
    struct Case {
        int column;
        bool ascending;
        std::vector<int> expected;
    } cases[] = {
        {ColK, true, {3, 0, 1, 2}},  {ColK, false, {2, 0, 1, 3}}, {ColL, true, {2, 0, 3, 1}},
        {ColL, false, {1, 0, 3, 2}}, {ColY, true, {0, 1, 3, 2}},  {ColY, false, {2, 0, 1, 3}},
        {ColName, true, {1, 3, 0, 2}}, {ColName, false, {2, 0, 1, 3}}, {ColLabA, true, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows = base;
        Sort(rows, c.column, c.ascending);
        EXPECT_EQ(order(rows), c.expected) << "column " << c.column << (c.ascending ? " up" : " down");
    }
    // Many equal keys: a comparator that answered "less" for equal values would break here.
    std::vector<Row> same;
    // 200 equal rows sorted in descending order must keep indices 0 to 199, which only a stable
    // sort with a strict comparator guarantees.
    for (int i = 0; i < 200; ++i)
        same.push_back(row(i, QStringLiteral("x"), 0.5, 50, 10));
    Sort(same, ColK, false);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(same[std::size_t(i)].index, i);
}

// The report: four head lines, a data cell per row; colour 0 the source, colour 1 + i row i.
TEST_F(BarrierfreeFilterTest, ReportKeepsLinesAndColoursAligned)
{
    const CompleteColor source = Lab(92, -2, 4, QStringLiteral("Kalkweiß"));
    const std::vector<Row> rows =
        Filter(source, {Lab(10, 0, 0, QStringLiteral("Ruß")), Lab(30, 40, 20, QStringLiteral("Ochsenblut"))}, SimpleLimit);
    ASSERT_EQ(rows.size(), 2u);
    // The arguments are system name, colour name, elevated flag, comparison system, source colour
    // and rows; the first four lines come from them, then one line per row.
    const ReportData d = BuildReport(QStringLiteral("CSS Farbnamen"), QStringLiteral("Kalkweiß"), true,
                                     QStringLiteral("X11 Farbnamen"), QColor(1, 2, 3), rows);
    ASSERT_EQ(d.lines.size(), 6);
    ASSERT_EQ(d.colours.size(), 3);
    EXPECT_EQ(d.lines[0], QStringLiteral("Farbsystem: CSS Farbnamen"));
    EXPECT_EQ(d.lines[1], QStringLiteral("Farbe: Kalkweiß"));
    EXPECT_EQ(d.lines[2], QStringLiteral("Erhöhte Anforderung: Ja"));
    EXPECT_EQ(d.lines[3], QStringLiteral("Vergleichs-Farbsystem: X11 Farbnamen"));
    EXPECT_EQ(d.colours[0], QColor(1, 2, 3));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d.lines[4 + i].section(u'|', 0, 0), rows[std::size_t(i)].name);
        EXPECT_EQ(d.colours[1 + i], rows[std::size_t(i)].rgb());
    }
    // false gives Nein, and empty names still yield the four head lines.
    EXPECT_EQ(BuildReport({}, {}, false, {}, QColor(), rows).lines[2], QStringLiteral("Erhöhte Anforderung: Nein"));
}

}
