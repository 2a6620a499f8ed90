/*
 * Checks the holder that keeps the closest colour found so far. Compare and its overloads work out
 * a difference from a reference. When the difference is not larger than the held one, they replace
 * the held name, values and difference. CompareB and CompareX only answer whether it would be
 * taken. The K and X forms first read four ink amounts from a chart name through ChartCMYK, then
 * check them against lower limits, upper limits and a total through PassesLimits.
 */
#include "ColourTestSupport.h"
#include "colour/CompareColor.h"
#include "colour/EasyColor.h"

#include <array>

namespace {

class CompareColorTest : public ColourEngineTest {};

TEST_F(CompareColorTest, TiesGoToTheCandidateLargerDifferencesDoNot)
{
    // An empty holder starts at difference 100000, so a candidate beyond that is refused.
    CompareColor holder = CompareColor::Empty();
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(holder.Name, QStringLiteral("max color"));
    EXPECT_EQ(holder.dE, 100000);

    // A lightness gap of 10 gives 25, and a gap of 1000 gives 250000.
    EXPECT_TRUE(holder.Compare(50, 0, 0, 40, 0, 0, QStringLiteral("first")));
    EXPECT_EQ(holder.dE, 25);
    // An equal difference replaces the held colour. A larger one leaves the name, L* and
    // difference as they were.
    EXPECT_TRUE(holder.Compare(50, 0, 0, 60, 0, 0, QStringLiteral("equal")));
    EXPECT_EQ(holder.Name, QStringLiteral("equal"));
    EXPECT_FALSE(holder.Compare(50, 0, 0, 70, 0, 0, QStringLiteral("worse")));
    EXPECT_EQ(holder.Name, QStringLiteral("equal"));
    EXPECT_EQ(holder.L, 60);
    EXPECT_EQ(holder.dE, 25);

    CompareColor far = CompareColor::Empty();
    EXPECT_FALSE(far.Compare(0, 0, 0, 1000, 0, 0, QStringLiteral("too far"))); // 250000 > 100000
    EXPECT_TRUE(far.IsEmpty());
}

TEST_F(CompareColorTest, AllShapesGiveTheReferenceWeightedDifference)
{
    CompleteColor ref;
    ref.SetTo(QStringLiteral("L*a*b*"), 40, 3, 4, QString());
    const EasyColor refE(ref);
    const EasyColor cand(50, 0, 0, QStringLiteral("cand"));
    // All four overload shapes must give the reference's own DeltaE, here from L* 40 a* 3 b* 4 to
    // L* 50.
    const double want = ref.DeltaE(50, 0, 0);

    CompareColor h1 = CompareColor::Empty(), h2 = h1, h3 = h1, h4 = h1;
    EXPECT_TRUE(h1.Compare(ref, 50, 0, 0, QStringLiteral("cand")));
    EXPECT_TRUE(h2.Compare(40, 3, 4, 50, 0, 0, QStringLiteral("cand")));
    EXPECT_TRUE(h3.Compare(refE, cand));
    EXPECT_TRUE(h4.Compare(ref, cand));
    for (const CompareColor* h : {&h1, &h2, &h3, &h4}) {
        EXPECT_DOUBLE_EQ(h->dE, want);
        EXPECT_EQ(h->Name, QStringLiteral("cand"));
    }
}

TEST_F(CompareColorTest, TestsThatDoNotChangeTheHolder)
{
    CompleteColor ref;
    ref.SetTo(QStringLiteral("L*a*b*"), 50, 0, 0, QString());
    CompareColor holder(QStringLiteral("held"), 45, 0, 0, 6.25);
    // Against the held 6.25, L* 55 ties and passes while L* 60 fails. Neither call, nor CompareX,
    // changes the holder.
    EXPECT_TRUE(holder.CompareB(ref, 55, 0, 0, QStringLiteral("x")));
    EXPECT_FALSE(holder.CompareB(ref, 60, 0, 0, QStringLiteral("x")));
    const std::array<int32_t, 4> lo{0, 0, 0, 0}, hi{100, 100, 100, 100};
    EXPECT_TRUE(holder.CompareX(ref, 55, 0, 0, QStringLiteral("A01   050100000020"), lo, hi, 400));
    EXPECT_EQ(holder.Name, QStringLiteral("held"));
    EXPECT_EQ(holder.dE, 6.25);
}

TEST_F(CompareColorTest, ChartNameLimits)
{
    // The last twelve characters hold four three-digit inks: 050 100 000 020.
    const QString name = QStringLiteral("A01   050100000020"); // 18 characters: C 50, M 100, Y 0, K 20
    ASSERT_EQ(name.size(), 18);
    int32_t v[4];
    CompareColor::ChartCMYK(name, v);
    EXPECT_EQ(v[0], 50);
    EXPECT_EQ(v[1], 100);
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(v[3], 20);

    // A total of 170 equals 50+100+0+20 and passes, while 169 fails, so the total is an upper
    // bound. A K maximum of 19 fails. Names of 19 or 21 characters read the same inks, while
    // "short" reads zeros and passes only with zero lower limits.
    const std::array<int32_t, 4> lo{50, 0, 0, 0}, hi{50, 100, 100, 20}, hiK19{50, 100, 100, 19};
    const struct {
        const char* what;
        QString name;
        std::array<int32_t, 4> lo, hi;
        int32_t sum;
        bool pass;
    } cases[] = {
        {"inside", name, lo, hi, 170, true},
        {"sum 169", name, lo, hi, 169, false},
        {"K max 19", name, lo, hiK19, 170, false},
        {"19 characters", QStringLiteral("A012   050100000020"), lo, hi, 170, true},
        {"21 characters", QStringLiteral("A01234   050100000020"), lo, hi, 170, true},
        {"other length reads zeros", QStringLiteral("short"), lo, hi, 170, false},
        {"zeros pass open limits", QStringLiteral("short"), {0, 0, 0, 0}, hi, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareColor::PassesLimits(c.name, c.lo, c.hi, c.sum), c.pass) << c.what;

    // Limit arrays shorter than four inks fail rather than read past their end.
    const std::array<int32_t, 2> shortArray{0, 0};
    EXPECT_FALSE(CompareColor::PassesLimits(name, shortArray, hi, 400));

    CompleteColor ref;
    ref.SetTo(QStringLiteral("L*a*b*"), 50, 0, 0, QString());
    CompareColor holder = CompareColor::Empty();
    // A failed limit check leaves the holder empty, and a passing one takes the candidate.
    EXPECT_FALSE(holder.CompareK(ref, 50, 0, 0, lo, hiK19, 400, name));
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_TRUE(holder.CompareK(ref, 50, 0, 0, lo, hi, 400, name));
    const EasyColor refE(ref), cand(50, 1, 1, name);
    CompareColor h2 = CompareColor::Empty();
    EXPECT_TRUE(h2.CompareK(refE, cand, lo, hi, 170));
    EXPECT_EQ(h2.Name, name);
}

TEST_F(CompareColorTest, ChromaMaximizeCopyFrom)
{
    CompareColor h(QStringLiteral("x"), 50, 3, 4, 2);
    // Chroma returns a*²+b*², so 3 and 4 give 25, not 5.
    EXPECT_EQ(h.Chroma(), 25);
    CompareColor other;
    other.CopyFrom(h);
    EXPECT_EQ(other.Name, h.Name);
    EXPECT_EQ(other.L, 50);
    EXPECT_EQ(other.b, 4);
    EXPECT_EQ(other.dE, 2);
    // A reset holder carries the same "no colour" name as a fresh one.
    h.Maximize();
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_EQ(h.Name, CompareColor::NoColorName);
    EXPECT_EQ(h.L, 0);
    EXPECT_EQ(h.dE, 100000);
}

} // namespace
