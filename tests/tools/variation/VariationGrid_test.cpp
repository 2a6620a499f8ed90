#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "platform/pictures/VariationCells.h"
#include "tools/variation/VariationGrid.h"
#include "tools/variation/VariationHistory.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

using namespace VariationGrid;

// The code colour the layout gives the cell at a token point: found by walking the
// layout's own cells, so that a token off its place has no code.
QRgb CodeAt(int x, int y)
{
    using namespace VariationCells;
    if (x == CentreX && y == CentreY)
        return CentreCode().rgb();
    for (int k = 1; k <= Rings; ++k)
        for (int j = 0; j < CellsInRing(k); ++j)
            if (RingPoint(k, j) == QPoint(x, y))
                return RingCode(k, j).rgb();
    for (int s = -LSteps; s <= LSteps; ++s)
        if (x == LColumnX && y == LCellY(s))
            return LCode(s).rgb();
    return OutsideCode().rgb();
}

// The 132 variations in table order, as the field colours its cells.
std::vector<Lab> Grid(const Lab& centre, const Steps& steps)
{
    std::vector<Lab> out;
    for (const QString* tokens : {&AbTokens(), &LTokens()}) {
        const Points p = ParsePoints(*tokens);
        for (std::size_t i = 0; i < p.x.size(); ++i)
            out.push_back(Variation(Decode(CodeAt(p.x[i], p.y[i])), centre, steps));
    }
    return out;
}

class VariationGridTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

// Every token is a cell point of the layout, each cell is listed once, the centre token
// is "228228", and the L* tokens are the eleven places of the column.
TEST_F(VariationGridTest, TokensAreTheLayoutsCellPoints)
{
    const Points ab = ParsePoints(AbTokens());
    const Points l = ParsePoints(LTokens());
    ASSERT_EQ(ab.x.size(), std::size_t(AbCellCount));
    ASSERT_EQ(l.x.size(), std::size_t(LCellCount));
    std::set<QRgb> codes;
    for (std::size_t i = 0; i < ab.x.size(); ++i) {
        const QRgb c = CodeAt(ab.x[i], ab.y[i]);
        EXPECT_NE(Decode(c).kind, CellKind::Outside) << "token " << i;
        EXPECT_NE(Decode(c).kind, CellKind::Lightness) << "token " << i;
        codes.insert(c);
    }
    EXPECT_EQ(codes.size(), std::size_t(AbCellCount));
    std::set<int> ys;
    for (std::size_t i = 0; i < l.x.size(); ++i) {
        EXPECT_EQ(Decode(CodeAt(l.x[i], l.y[i])).kind, CellKind::Lightness) << "L* token " << i;
        ys.insert(l.y[i]);
    }
    EXPECT_EQ(ys.size(), std::size_t(LCellCount));
    EXPECT_TRUE(AbTokens().contains(QStringLiteral(".228228.")));
    // Broken tokens are skipped, not read as points.
    EXPECT_EQ(ParsePoints(QStringLiteral("12345.123456.abcdef.")).x.size(), 1u);
}

TEST_F(VariationGridTest, DecodesEveryCodeAndNothingElse)
{
    using namespace VariationCells;
    for (int k = 1; k <= Rings; ++k)
        for (int j = 0; j < CellsInRing(k); ++j) {
            const Cell c = Decode(RingCode(k, j).rgb());
            ASSERT_EQ(c.kind, CellKind::Ring) << "ring " << k << " cell " << j;
            EXPECT_EQ(c.ring, k);
            EXPECT_DOUBLE_EQ(c.angle, 360.0 * j / CellsInRing(k));
        }
    for (int s = -LSteps; s <= LSteps; ++s) {
        const Cell c = Decode(LCode(s).rgb());
        ASSERT_EQ(c.kind, CellKind::Lightness) << s;
        EXPECT_EQ(c.lightSteps, s);
    }
    EXPECT_EQ(Decode(qRgb(0, 0, 0)).kind, CellKind::Centre);
    EXPECT_EQ(Decode(qRgb(255, 255, 255)).kind, CellKind::Outside);
    // Colours that no cell has: blends, a ring-1 red of ring 3, an L* code with both parts.
    for (QRgb other : {qRgb(15, 100, 0), qRgb(30, 100, 0), qRgb(0, 250, 0), qRgb(255, 40, 40), qRgb(255, 20, 0),
                       qRgb(0, 100, 40), qRgb(240, 160, 0)})
        EXPECT_EQ(Decode(other).kind, CellKind::Outside) << std::hex << other;
}

// Centre L* 50, a* 0, b* 0, widths 5: all in range, the outer ring at a*, b* up to 25,
// the column from 25 to 75; the ring-2 cell at 22.5 degrees 10 from the centre.
TEST_F(VariationGridTest, GridAroundAKnownCentre)
{
    const Lab centre{50, 0, 0};
    const Steps steps{5, 5, 5};
    const std::vector<Lab> grid = Grid(centre, steps);
    ASSERT_EQ(grid.size(), std::size_t(CellCount));
    double maxA = 0, maxB = 0, minL = 100, maxL = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_TRUE(InRange(grid[i])) << i;
        maxA = std::max(maxA, std::abs(grid[i].a));
        maxB = std::max(maxB, std::abs(grid[i].b));
        minL = std::min(minL, grid[i].L);
        maxL = std::max(maxL, grid[i].L);
    }
    EXPECT_NEAR(maxA, 25, 1e-9);
    EXPECT_NEAR(maxB, 25, 1e-9);
    EXPECT_DOUBLE_EQ(minL, 25);
    EXPECT_DOUBLE_EQ(maxL, 75);

    struct Case {
        int ring, cell;
        double a, b;
    } cases[] = {
        {1, 0, 5, 0},
        {1, 2, 0, 5},
        {1, 4, -5, 0},
        {2, 1, 10 * std::cos(22.5 * M_PI / 180), 10 * std::sin(22.5 * M_PI / 180)},
        {3, 8, 0, 15},
        {5, 24, 0, -25},
        {4, 4, 20 * std::cos(45 * M_PI / 180), 20 * std::sin(45 * M_PI / 180)},
    };
    for (const Case& c : cases) {
        const QPoint p = VariationCells::RingPoint(c.ring, c.cell);
        const Lab v = Variation(Decode(CodeAt(p.x(), p.y())), centre, steps);
        EXPECT_NEAR(v.a, c.a, 1e-9) << "ring " << c.ring << " cell " << c.cell;
        EXPECT_NEAR(v.b, c.b, 1e-9) << "ring " << c.ring << " cell " << c.cell;
        EXPECT_DOUBLE_EQ(v.L, 50);
    }
    for (int s = -5; s <= 5; ++s) {
        const Lab v = Variation(Decode(CodeAt(VariationCells::LColumnX, VariationCells::LCellY(s))), centre, steps);
        EXPECT_DOUBLE_EQ(v.L, 50 + 5 * s) << s;
        EXPECT_DOUBLE_EQ(v.a, 0);
    }
    const Polar polar = PolarOf(Decode(VariationCells::RingCode(2, 1).rgb()), steps);
    EXPECT_DOUBLE_EQ(polar.angle, 22.5);
    EXPECT_DOUBLE_EQ(polar.da, 10);
    EXPECT_DOUBLE_EQ(polar.db, 10);
}

// Centre a* 50 with a*, b* widths 20: exactly the ten cells beyond a* 127 are out of
// range; the ring-5 cell at 45 degrees (a* about 120.7) is in.
TEST_F(VariationGridTest, CellsBeyondTheRange)
{
    const Steps steps{5, 20, 20};
    std::map<std::pair<int, double>, bool> out;
    for (int k = 1; k <= 5; ++k)
        for (int j = 0; j < VariationCells::CellsInRing(k); ++j) {
            const Lab v = Variation(Decode(VariationCells::RingCode(k, j).rgb()), Lab{50, 50, 0}, steps);
            if (!InRange(v))
                out[{k, VariationCells::AngleDegrees(k, j)}] = true;
        }
    const std::map<std::pair<int, double>, bool> expected = {
        {{5, 0}, true},       {{5, 11.25}, true},  {{5, 22.5}, true},  {{5, 33.75}, true}, {{5, 326.25}, true},
        {{5, 337.5}, true},   {{5, 348.75}, true}, {{4, 0}, true},     {{4, 11.25}, true}, {{4, 348.75}, true}};
    EXPECT_EQ(out, expected);
    const Lab at45 = Variation(Decode(VariationCells::RingCode(5, 4).rgb()), Lab{50, 50, 0}, steps);
    EXPECT_NEAR(at45.a, 50 + 100 * std::cos(M_PI / 4), 1e-9);
    EXPECT_TRUE(InRange(at45));

    // The bounds themselves count as inside.
    EXPECT_TRUE(InRange(Lab{0, 127, -127}));
    EXPECT_TRUE(InRange(Lab{100, -127, 127}));
    EXPECT_FALSE(InRange(Lab{100.0000001, 0, 0}));
    EXPECT_FALSE(InRange(Lab{50, 127.0000001, 0}));
    EXPECT_FALSE(InRange(Lab{-1e-9, 0, 0}));

    // L* 100: the five cells above are out, those below are 100 - k steps.
    for (int s = -5; s <= 5; ++s) {
        const Lab v = Variation(Decode(VariationCells::LCode(s).rgb()), Lab{100, 0, 0}, Steps{3, 5, 5});
        EXPECT_EQ(InRange(v), s <= 0) << s;
        EXPECT_DOUBLE_EQ(v.L, 100 + 3 * s);
    }
    // a* 130: the centre and the whole column are out; ring cells pulled back are in.
    const Lab centre{50, 130, 0};
    EXPECT_FALSE(InRange(Variation(Decode(qRgb(0, 0, 0)), centre, steps)));
    for (int s = -5; s <= 5; ++s)
        EXPECT_FALSE(InRange(Variation(Decode(VariationCells::LCode(s).rgb()), centre, steps)));
    EXPECT_TRUE(InRange(Variation(Decode(VariationCells::RingCode(1, 4).rgb()), centre, steps)));
}

TEST_F(VariationGridTest, StepWidthsAndLabels)
{
    const double widths[] = {0.1, 0.25, 0.5, 1, 2, 3, 5, 10, 20};
    for (int i = 0; i < StepCount; ++i)
        EXPECT_DOUBLE_EQ(StepWidth(i), widths[i]);
    EXPECT_DOUBLE_EQ(StepWidth(StartStepIndex), 5);
    EXPECT_DOUBLE_EQ(StepWidth(-3), 0.1);
    EXPECT_DOUBLE_EQ(StepWidth(99), 20);

    const AxisLabels l = Labels(Steps{0.1, 5, 20});
    EXPECT_EQ(l.A, QStringList({"-25.0", "-20.0", "-15.0", "-10.0", "-5.0", ".0", "5.0", "10.0", "15.0", "20.0", "25.0"}));
    EXPECT_EQ(l.B.front(), QStringLiteral("100.0"));
    EXPECT_EQ(l.B.back(), QStringLiteral("-100.0"));
    EXPECT_EQ(l.L.front(), QStringLiteral("-.5"));
    EXPECT_EQ(l.L.back(), QStringLiteral(".5"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Labels(Steps{0.25, 5, 5}).L[4], QStringLiteral("-,3"));
}

// More adoptions than the history keeps: the oldest go, every kept one undoes to its own
// colour and start point and redoes to the adopted one, and a new adoption after undos
// drops what could have been redone.
TEST_F(VariationGridTest, UndoAndRedoOverMoreThanAHundredSteps)
{
    RGBSpaceConstants::BuildDefaultProfile(true);
    auto colour = [](int i) {
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), i % 100, i % 7, -(i % 11), QStringLiteral("c%1").arg(i));
        return c;
    };
    VariationHistory h;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Undo(), nullptr);
    const int n = 150;
    for (int i = 0; i < n; ++i)
        h.Adopt(colour(i), colour(i + 1), QPoint(400 + i, 100 + i));
    EXPECT_EQ(h.Size(), VariationHistory::Depth);
    for (int i = n - 1; i >= n - int(VariationHistory::Depth); --i) {
        const VariationHistory::Step* s = h.Undo();
        ASSERT_NE(s, nullptr) << i;
        EXPECT_EQ(s->before.ColorLabel, colour(i).ColorLabel);
        EXPECT_EQ(s->before.L(), colour(i).L());
        EXPECT_EQ(s->undoFrom, QPoint(1172 - (400 + i), 526 - (100 + i)));
        EXPECT_TRUE(h.CanRedo());
    }
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Undo(), nullptr);
    for (int i = n - int(VariationHistory::Depth); i < n; ++i) {
        const VariationHistory::Step* s = h.Redo();
        ASSERT_NE(s, nullptr) << i;
        EXPECT_EQ(s->after.ColorLabel, colour(i + 1).ColorLabel);
        EXPECT_EQ(s->redoFrom, QPoint(400 + i, 100 + i));
    }
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Redo(), nullptr);

    for (int i = 0; i < 30; ++i)
        h.Undo();
    h.Adopt(colour(500), colour(501), QPoint(500, 200));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Size(), VariationHistory::Depth - 30 + 1);
    EXPECT_EQ(h.Undo()->after.ColorLabel, QStringLiteral("c501"));
    EXPECT_EQ(h.Undo()->after.ColorLabel, colour(n - 30).ColorLabel);
}

TEST_F(VariationGridTest, UndoStartPoints)
{
    EXPECT_EQ(VariationHistory::UndoStart(QPoint(796, 259)), QPoint(376, 267));
    EXPECT_EQ(VariationHistory::UndoStart(QPoint(878, 164)), QPoint(878, 362));
    EXPECT_EQ(VariationHistory::UndoStart(QPoint(815, 100)), QPoint(357, 426));
}

}
