/*
 * Tests the harmony engine through a fixture that derives from ColourHarmonies, so each case reads
 * and sets the engine's series, modifier arrays, DoReals flags and first positions directly. Most
 * cases build an HLC base with hlc, call one Get…Harmonies method and compare the ideals' hues,
 * lightnesses or chromas with worked expectations. Without a matching system the reals are copies
 * of the ideals named "[ideal harmony]" and each delta E keeps its start value. Later cases drive
 * HarmonyJob::Compute and HarmonyReport over the same engine and check that modifier strings are
 * stored and restored.
 */
#include "harmony/ColourHarmonies.h"
#include "harmony/HarmonyJob.h"
#include "harmony/HarmonyReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Colours = ColourHarmonies::Colours;

// Each case works on an engine of its own, as each harmony window does.
class Harmonies : public ::testing::Test, public ColourHarmonies {};

// Sets the colour through the "HLC" system with hue, lightness and chroma in that order; the
// default name "Basis" is what the hue and lightness tests expect back as the first ideal's name.
CompleteColor hlc(double h, double l, double c, const QString& name = QStringLiteral("Basis"))
{
    CompleteColor colour;
    colour.SetTo(QStringLiteral("HLC"), h, l, c, name);
    return colour;
}

// A hue read back in 0..360; -0.5 comes back as 359.5.
void expectHues(const Colours& colours, const std::vector<double>& expected, const char* row)
{
    // A size mismatch stops the row here, so the loop below never indexes past the end of colours.
    ASSERT_EQ(colours.size(), expected.size()) << row;
    for (size_t i = 0; i < expected.size(); ++i) {
        double want = expected[i];
        // Only negative expectations are wrapped; 360 or more is compared as written.
        while (want < 0)
            want += 360;
        // H() is recomputed from a* and b*, so it comes back a hair off the hue that was set, and
        // an exact comparison would fail.
        EXPECT_NEAR(colours[i].H(), want, 1e-6) << row << " entry " << i;
    }
}

// Same comparison as expectHues without the wrap, for lightness or chroma lists.
void expectValues(const std::vector<double>& got, const std::vector<double>& expected, const char* row)
{
    ASSERT_EQ(got.size(), expected.size()) << row;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-6) << row << " entry " << i;
}

// Collects each colour's L in series order.
std::vector<double> lightnesses(const Colours& c)
{
    std::vector<double> out;
    for (const EasyColor& e : c)
        out.push_back(e.L);
    return out;
}

// Collects each colour's chroma in series order.
std::vector<double> chromas(const Colours& c)
{
    std::vector<double> out;
    for (const EasyColor& e : c)
        out.push_back(e.C());
    return out;
}

}

TEST_F(Harmonies, CorrectValueMakesOneCorrection)
{
    struct Case {
        int kind;
        double value, result;
    };
    // Each value gets at most one correction. For kind 0, 359 stays but 359.5 loses 360 once to
    // give -0.5, 800 gives 440, and -400 gains 360 once to give -40. Kind 1 keeps values up to
    // 101, sets 101.2 to 100 and -3 to 0. Kind 2 caps at 135 and floors at 0. Kind 7 passes the
    // value through.
    const Case cases[] = {{0, 359, 359},   {0, 359.5, -0.5}, {0, 360, 0},     {0, -30, 330},  {0, -400, -40},
                          {0, 800, 440},   {1, 100.5, 100.5}, {1, 101, 101},  {1, 101.2, 100}, {1, -3, 0},
                          {2, 135, 135},   {2, 140, 135},    {2, -1, 0},      {7, 50, 50}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(correctValue(c.value, c.kind), c.result) << "kind " << c.kind << " value " << c.value;
}

// Other cases rely on this start state, for example by setting one modifier and expecting every
// other one to stay 0.
TEST_F(Harmonies, StartStateIsEmptyAndZero)
{
    for (int t = 0; t < 4; ++t) {
        EXPECT_TRUE(Ideals(t).empty());
        EXPECT_TRUE(Reals(t).empty());
        EXPECT_TRUE(deltaE(t).empty());
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < kModifierCount; ++i)
                ASSERT_EQ(Modifier(t, c, i), 0);
    }
    for (bool b : DoReals)
        EXPECT_FALSE(b);
    EXPECT_EQ(lightsFirstPos, 0);
    EXPECT_EQ(chromasFirstPos, 0);
}

TEST_F(Harmonies, ComplementarySeriesWithoutSystem)
{
    struct Case {
        const char* row;
        double h, l, c;
        int n;
        std::vector<double> hues;
    };
    // Hues are spaced 360/n from the base. For 300 with n 3 that is 300, 420 corrected to 60, and
    // 180. For 179.5 plus 180 the result is 359.5, which the kind 0 correction stores as -0.5.
    const Case cases[] = {
        {"n 1", 30, 50, 40, 1, {30}},
        {"opposite", 30, 50, 40, 2, {30, 210}},
        {"three", 300, 50, 40, 3, {300, 60, 180}},
        {"359.5 passes the bound as -0.5", 179.5, 50, 40, 2, {179.5, -0.5}},
        {"six", 10, 60, 30, 6, {10, 70, 130, 190, 250, 310}},
    };
    for (const Case& c : cases) {
        GetHueHarmonies(hlc(c.h, c.l, c.c), c.n, nullptr);
        expectHues(IdealsH, c.hues, c.row);
        expectHues(RealsH, c.hues, c.row);
        for (size_t i = 0; i < IdealsH.size(); ++i) {
            EXPECT_NEAR(IdealsH[i].L, c.l, 1e-9) << c.row;
            EXPECT_NEAR(IdealsH[i].C(), c.c, 1e-6) << c.row;
            // 100000 is the start delta E of the hue series when nothing was matched.
            EXPECT_EQ(deltaEH[i], 100000) << c.row;
            EXPECT_EQ(RealsH[i].Name, QStringLiteral("[ideal harmony]")) << c.row;
            if (i > 0) {
                EXPECT_EQ(IdealsH[i].Name, QStringLiteral("[ideal harmony]")) << c.row;
            }
        }
        // Only the first ideal keeps the base's name; the others are named "[ideal harmony]".
        EXPECT_EQ(IdealsH[0].Name, QStringLiteral("Basis")) << c.row;
    }
}

TEST_F(Harmonies, ComplementaryGreyGetsChromaOneAndModifiersBend)
{
    // A base of chroma 0 yields ideals of chroma 1 each.
    GetHueHarmonies(hlc(0, 50, 0), 3, nullptr);
    for (const EasyColor& e : IdealsH)
        EXPECT_NEAR(e.C(), 1, 1e-6);

    // Modifiers are added to the n 3 series 30, 150, 270 at L 95, C 40. Hue 150 plus 10 gives 160.
    // Lightness 95 plus 10 gives 105, which is corrected to 100, while 95 plus 6 gives 101, which
    // is kept. Chroma 40 minus 25 gives 15.
    modHH[1] = 10;
    ModHL[1] = 10;
    ModHL[2] = 6;
    modHC[0] = -25;
    GetHueHarmonies(hlc(30, 95, 40), 3, nullptr);
    expectHues(IdealsH, {30, 160, 270}, "modified");
    expectValues(lightnesses(IdealsH), {95, 100, 101}, "lightness bound");
    EXPECT_NEAR(IdealsH[0].C(), 15, 1e-9);
}

TEST_F(Harmonies, SystemMatchingKeepsTheNearestWithinFifteenLightness)
{
    // Ideal hues 30 and 210 at L 50, C 40.
    const CompleteColor base = hlc(30, 50, 40);
    GetHueHarmonies(base, 2, nullptr);
    const EasyColor ideal0 = IdealsH[0];
    const EasyColor ideal1 = IdealsH[1];

    Colours system{
        EasyColor(65, ideal0.a, ideal0.b, QStringLiteral("Genau 15 heller")),  // never matched (strict)
        EasyColor(52, ideal0.a, ideal0.b, QStringLiteral("Erste")),
        EasyColor(48, ideal0.a, ideal0.b, QStringLiteral("Zweite, gleich weit")), // tie: earlier wins
        EasyColor(50, ideal1.a + 1, ideal1.b, QStringLiteral("Nah am Gegenpol")),
    };
    // Index 0 turns on matching for the hue series.
    DoReals[0] = true;
    GetHueHarmonies(base, 2, &system);
    ASSERT_EQ(RealsH.size(), 2u);
    EXPECT_EQ(RealsH[0].Name, QStringLiteral("Erste"));
    EXPECT_NEAR(RealsH[0].L, 52, 1e-9);
    // The delta E stored is the matched system colour's DeltaEReverse against the ideal.
    EXPECT_NEAR(deltaEH[0], system[1].DeltaEReverse(ideal0.L, ideal0.a, ideal0.b), 1e-12);
    EXPECT_EQ(RealsH[1].Name, QStringLiteral("Nah am Gegenpol"));
    EXPECT_EQ(IdealsH[0].Name, QStringLiteral("Basis"));

    // Same series, DoReals off or no system: copies of the ideals and start values.
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 0 has a system but matching off, pass 1 matching but no system, pass 2 matching
        // with an empty system; each leaves copies of the ideals.
        DoReals[0] = pass != 0;
        Colours empty;
        GetHueHarmonies(base, 2, pass == 0 ? &system : pass == 1 ? nullptr : &empty);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(RealsH[i].Name, QStringLiteral("[ideal harmony]")) << pass;
            EXPECT_EQ(deltaEH[i], 100000) << pass;
            EXPECT_NEAR(RealsH[i].a, IdealsH[i].a, 1e-12) << pass;
        }
    }
}

TEST_F(Harmonies, LightnessAndSaturationSeries)
{
    struct Case {
        const char* row;
        int type;
        double baseL, baseC, lim1, lim2;
        int n;
        std::vector<double> values;
        int firstPos;
    };
    // The n values run evenly from lim1 to lim2, and the whole series is then shifted so that the
    // step nearest the base lands on it; firstPos is that step's index. For base L 90 with 0..100
    // and n 5, the steps 0, 25, 50, 75, 100 have 100 nearest, so all shift by -10 and -10 is
    // corrected to 0. On a tie, as 40 and 60 for base 50, the earlier step wins.
    const Case cases[] = {
        {"tie keeps the earlier step", 1, 50, 30, 20, 80, 4, {30, 50, 70, 90}, 1},
        {"clamped at 0", 1, 90, 30, 0, 100, 5, {0, 15, 40, 65, 90}, 4},
        {"clamped at 100", 1, 60, 30, 50, 100, 3, {60, 85, 100}, 0},
        {"saturation clamped at 135", 2, 50, 100, 0, 135, 4, {10, 55, 100, 135}, 2},
        {"equal limits", 1, 42, 30, 70, 70, 3, {42, 42, 42}, 0},
        {"high limit first", 1, 50, 30, 80, 20, 4, {70, 50, 30, 10}, 1},
    };
    for (const Case& c : cases) {
        // -7 cannot be a result, so the expected first position shows that the call wrote it.
        lightsFirstPos = chromasFirstPos = -7;
        const CompleteColor base = hlc(120, c.baseL, c.baseC);
        if (c.type == 1)
            GetLightHarmonies(base, c.lim1, c.lim2, c.n, nullptr);
        else
            GetChromaHarmonies(base, c.lim1, c.lim2, c.n, nullptr);
        const Colours& ideals = Ideals(c.type);
        expectValues(c.type == 1 ? lightnesses(ideals) : chromas(ideals), c.values, c.row);
        EXPECT_EQ(c.type == 1 ? lightsFirstPos : chromasFirstPos, c.firstPos) << c.row;
        EXPECT_EQ(ideals[0].Name, QStringLiteral("Basis")) << c.row;
        for (size_t i = 0; i < ideals.size(); ++i) {
            EXPECT_NEAR(ideals[i].H(), 120, 1e-6) << c.row;
            // 10000 is the start delta E of the lightness and chroma series.
            EXPECT_EQ(deltaE(c.type)[i], 10000) << c.row;
            EXPECT_EQ(Reals(c.type)[i].Name, QStringLiteral("[ideal harmony]")) << c.row;
        }
    }
}

TEST_F(Harmonies, LightnessModifierPassesTheBoundOfOneHundredAndOne)
{
    // The series is 60, 85, 100: adding 1 gives 101, which is kept; adding 2 gives 102, which is
    // corrected to 100.
    modLL[2] = 1;
    GetLightHarmonies(hlc(10, 60, 20), 50, 100, 3, nullptr); // 60, 85, 100
    EXPECT_NEAR(IdealsL[2].L, 101, 1e-9);
    modLL[2] = 2;
    GetLightHarmonies(hlc(10, 60, 20), 50, 100, 3, nullptr);
    EXPECT_NEAR(IdealsL[2].L, 100, 1e-9);
}

TEST_F(Harmonies, GradientSeries)
{
    struct Case {
        const char* row;
        double sh, eh;
        int n;
        bool reverse;
        int modIndex;
        int modH, modL;
        std::vector<double> hues;
        std::vector<double> lights;
    };
    const std::vector<double> plainL{50, 55, 60, 65, 70};
    // The series has n+1 colours. Without reverse the hue falls from start to end, and with
    // reverse it rises, whichever way is shorter: 10 to 20 falling moves -70 per step over 350
    // degrees. Lightness runs 50 to 70 and chroma 40 to 20 in even steps. The modifier at index 1
    // is subtracted from hue and lightness when falling (5 gives 355, 55 gives 45) and added when
    // rising (95 gives 105, 55 gives 65).
    const Case cases[] = {
        {"falling through 0", 10, 350, 4, false, -1, 0, 0, {10, 5, 0, 355, 350}, plainL},
        {"rising the long way", 10, 350, 4, true, -1, 0, 0, {10, 95, 180, 265, 350}, plainL},
        {"modifier subtracted", 10, 350, 4, false, 1, 10, 10, {10, 355, 0, 355, 350}, {50, 45, 60, 65, 70}},
        {"modifier added", 10, 350, 4, true, 1, 10, 10, {10, 105, 180, 265, 350}, {50, 65, 60, 65, 70}},
        {"falling the long way", 10, 20, 5, false, -1, 0, 0, {10, 300, 230, 160, 90, 20}, {}},
        {"rising short", 10, 20, 5, true, -1, 0, 0, {10, 12, 14, 16, 18, 20}, {}},
        {"equal hues", 40, 40, 3, false, -1, 0, 0, {40, 40, 40, 40}, {}},
        {"n 1", 40, 200, 1, true, -1, 0, 0, {40, 200}, {}},
    };
    for (const Case& c : cases) {
        // An empty string clears every type's modifiers, so the previous case's gradient modifiers
        // do not carry over.
        ResetModifiers(0, QString());
        if (c.modIndex >= 0) {
            modGH[static_cast<size_t>(c.modIndex)] = c.modH;
            modGL[static_cast<size_t>(c.modIndex)] = c.modL;
        }
        const CompleteColor start = hlc(c.sh, 50, 40, QStringLiteral("Anfang"));
        const CompleteColor end = hlc(c.eh, 70, 20, QStringLiteral("Ende"));
        // The end colour is passed first and the start second.
        GetGradientHarmonies(end, start, c.n, nullptr, c.reverse);
        expectHues(IdealsG, c.hues, c.row);
        if (!c.lights.empty()) {
            expectValues(lightnesses(IdealsG), c.lights, c.row);
            expectValues(chromas(IdealsG), {40, 35, 30, 25, 20}, c.row);
        }
        for (size_t i = 0; i < IdealsG.size(); ++i) {
            EXPECT_TRUE(IdealsG[i].Name.isEmpty()) << c.row;
            // 1000 is the start delta E of the gradient series.
            EXPECT_EQ(deltaEG[i], 1000) << c.row;
            EXPECT_NEAR(RealsG[i].a, IdealsG[i].a, 1e-12) << c.row;
        }
    }
}

TEST_F(Harmonies, GradientMatchesRealsInItsOwnOrder)
{
    const CompleteColor start = hlc(10, 50, 40);
    const CompleteColor end = hlc(200, 70, 20);
    GetGradientHarmonies(end, start, 2, nullptr, false);
    const EasyColor last = IdealsG[2];
    // 15 lighter is not matched, as in the hue series, while 1 lighter is.
    Colours system{EasyColor(last.L + 15, last.a, last.b, QStringLiteral("Zu hell")),
                   EasyColor(last.L + 1, last.a, last.b, QStringLiteral("Passt"))};
    // Index 3 turns on matching for the gradient series.
    DoReals[3] = true;
    GetGradientHarmonies(end, start, 2, &system, false);
    EXPECT_EQ(RealsG[2].Name, QStringLiteral("Passt"));
    EXPECT_LT(deltaEG[2], 1000);
}

TEST_F(Harmonies, TypedHueReadsBackAHairLowerThroughTheDegreeFactor)
{
    // The degree factor 0.0174532925 is a little short of pi/180: a hue of 30 goes into
    // a* and b* and comes back as 29.99999997, so its whole-number view is 29.
    GetHueHarmonies(hlc(30, 50, 40), 2, nullptr);
    EXPECT_LT(IdealsH[0].H(), 30);
    // Truncating gives 29, whereas rounding would give 30.
    EXPECT_EQ(static_cast<int>(IdealsH[0].H()), 29);
}

TEST_F(Harmonies, ModifierStrings)
{
    const QString zeros = StoreModifiers(0);
    // All zero, there are three fields of 51 values each: 153 digits, 150 dots and 2 bars make 305
    // characters.
    EXPECT_EQ(zeros.size(), 305);
    EXPECT_EQ(zeros.count(QLatin1Char('|')), 2);
    EXPECT_EQ(zeros.count(QLatin1Char('.')), 150);

    modHH[2] = 15;
    ModHL[0] = -5;
    const QString s = StoreModifiers(0);
    // The fields are hue, lightness and chroma offsets, in that order.
    EXPECT_TRUE(s.startsWith(QStringLiteral("0.0.15.0.")));
    EXPECT_TRUE(s.section(QLatin1Char('|'), 1, 1).startsWith(QStringLiteral("-5.0.0.")));

    modGC[50] = -7;
    EXPECT_TRUE(StoreModifiers(3).endsWith(QStringLiteral(".-7")));
    // Type 3 stores the gradient arrays; type 4 has none and gives an empty string.
    EXPECT_TRUE(StoreModifiers(4).isEmpty());

    // Round trip through the arrays of another time.
    ResetModifiers(0, QString());
    ResetModifiers(0, s);
    EXPECT_EQ(modHH[2], 15);
    EXPECT_EQ(ModHL[0], -5);
    EXPECT_EQ(modGC[50], 0) << "an empty string zeroed every type";

    // Two values per field: entries past them keep their values; "x" and "" read 0.
    modHH.fill(9);
    RestoreModifiers(QStringLiteral("3.4|1.x|.0"), 0);
    EXPECT_EQ(modHH[0], 3);
    EXPECT_EQ(modHH[1], 4);
    EXPECT_EQ(modHH[2], 9);
    EXPECT_EQ(ModHL[0], 1);
    EXPECT_EQ(ModHL[1], 0);
    EXPECT_EQ(modHC[0], 0);

    // A damaged string never writes past the arrays or reads past a short field.
    QStringList many;
    for (int i = 0; i < 80; ++i)
        many << QStringLiteral("2");
    // With 80 values in the hue field, only the first 51 are stored and the rest are dropped. The
    // one-value lightness field sets modGL[0] and leaves modGL[1] at 0.
    RestoreModifiers(many.join(QLatin1Char('.')) + QStringLiteral("|1"), 3);
    EXPECT_EQ(modGH[50], 2);
    EXPECT_EQ(modGL[0], 1);
    EXPECT_EQ(modGL[1], 0);
    RestoreModifiers(QStringLiteral("99999999999999999999.1|1|1"), 3);
    // A number beyond int range is stored as 2147483647.
    EXPECT_EQ(modGH[0], 2147483647);
}

TEST_F(Harmonies, ComponentResetOfStoredStrings)
{
    // Every value of the field at the given index is replaced by the given text, so the count of
    // values stays the same. An empty string stays empty, and an index past the last field leaves
    // the string unchanged.
    EXPECT_EQ(ResetStoredComponent(QStringLiteral("1.2|3.4|5.6"), 1, QStringLiteral("0")), QStringLiteral("1.2|0.0|5.6"));
    EXPECT_EQ(ResetStoredComponent(QStringLiteral("1.2|3.4|5.6"), 1, QStringLiteral("x")), QStringLiteral("1.2|x.x|5.6"));
    EXPECT_EQ(ResetStoredComponent(QString(), 1, QStringLiteral("0")), QString());
    EXPECT_EQ(ResetStoredComponent(QStringLiteral("1.2"), 2, QStringLiteral("0")), QStringLiteral("1.2"));
}

TEST_F(Harmonies, DefaultLimits)
{
    const CompleteColor c = hlc(10, 60, 35);
    // For L 60 and C 35 the limits are 30 and 80 for lightness and 17.5 and 85 for chroma; index 4
    // gives 0.
    EXPECT_NEAR(mMLC(c, 0), 30, 1e-9);
    EXPECT_NEAR(mMLC(c, 1), 80, 1e-9);
    EXPECT_NEAR(mMLC(c, 2), 17.5, 1e-9);
    EXPECT_NEAR(mMLC(c, 3), 85, 1e-9);
    EXPECT_EQ(mMLC(c, 4), 0);
}

TEST_F(Harmonies, JobRunsTheActiveTypeOrAllThree)
{
    const CompleteColor input = hlc(10, 60, 35);
    const CompleteColor end = hlc(200, 40, 20);
    HarmonyJobInputs in;
    in.input = &input;
    in.gradient = &end;
    in.steps = 6;
    in.type = 3;
    HarmonyJob::Compute(*this, in);
    // With no system, matching stays off for the gradient.
    EXPECT_EQ(IdealsG.size(), 6u) << "the gradient gets one step fewer and as many colours";
    EXPECT_TRUE(IdealsH.empty());
    EXPECT_FALSE(DoReals[3]);

    in.allTypes = true;
    in.type = 0;
    // With allTypes, the hue, lightness and chroma series run together and matching is turned on
    // for each of them.
    HarmonyJob::Compute(*this, in);
    EXPECT_EQ(IdealsH.size(), 6u);
    EXPECT_EQ(IdealsL.size(), 6u);
    EXPECT_EQ(IdealsC.size(), 6u);
    EXPECT_TRUE(DoReals[0] && DoReals[1] && DoReals[2]);
    // The default limits with 6 colours give 30, 40, … 80, so no shift is needed and the series
    // starts at 30.
    EXPECT_NEAR(IdealsL.front().L, 30, 1e-6) << "default limits 30..80 in steps of 10 meet 60 exactly";

    // All types with lightness active: the lightness series ends with the window's limits.
    in.type = 1;
    in.lower = 0;
    in.upper = 100;
    // With limits 0 and 100 the steps are 20 apart and 60 falls on one of them, so the series
    // keeps both ends.
    HarmonyJob::Compute(*this, in);
    EXPECT_NEAR(IdealsL.front().L, 0, 1e-6);
    EXPECT_NEAR(IdealsL.back().L, 100, 1e-6);
}

TEST_F(Harmonies, AllTypesRunMatchesTheShownGradientAgainstTheNewSystem)
{
    const CompleteColor input = hlc(10, 60, 35);
    const CompleteColor end = hlc(200, 40, 20);
    HarmonyJobInputs in;
    in.input = &input;
    in.gradient = &end;
    in.type = 3;
    in.display = 4;
    HarmonyJob::Compute(*this, in);
    ASSERT_EQ(IdealsG.size(), 6u);
    const EasyColor first = IdealsG.front();
    Colours system{EasyColor(first.L, first.a + 0.5, first.b, QStringLiteral("Neues System 1"))};
    in.system = &system;
    in.allTypes = true;
    // The new system turns on gradient matching, and its one colour, half a unit off in a*, is
    // matched to the first gradient step.
    HarmonyJob::Compute(*this, in);
    EXPECT_TRUE(DoReals[3]);
    EXPECT_EQ(RealsG.front().Name, QStringLiteral("Neues System 1"));
    EXPECT_EQ(IdealsH.size(), 6u) << "the three overlay series ran too";
}

TEST_F(Harmonies, ReportReadsTheEightSeries)
{
    GetHueHarmonies(hlc(10, 50, 30), 4, nullptr);
    GetGradientHarmonies(hlc(100, 60, 20), hlc(10, 50, 30), 2, nullptr, true);
    const ColourHarmonyArrays a = HarmonyReport::Arrays(*this);
    ASSERT_EQ(a.IdealsH.size(), 4);
    EXPECT_EQ(a.RealsH.size(), 4);
    EXPECT_EQ(a.IdealsG.size(), 3);
    EXPECT_TRUE(a.IdealsL.isEmpty());
    EXPECT_EQ(a.IdealsH[0].Name, QStringLiteral("Basis"));
    EXPECT_NEAR(a.IdealsH[1].H, IdealsH[1].H(), 1e-12);
    EXPECT_EQ(a.IdealsH[1].Red, IdealsH[1].Red);
    struct Case {
        int display, ideal, kind;
    };
    for (const Case& c : {Case{4, 3, 1}, Case{4, 0, 1}, Case{3, 3, 2}, Case{0, 3, 2}, Case{1, 1, 0}, Case{0, 0, 0}})
        EXPECT_EQ(HarmonyReport::ColumnKind(c.display, c.ideal), c.kind) << c.display << " " << c.ideal;
    // Display 5 with an empty image and empty lists ends as Cancelled.
    EXPECT_EQ(HarmonyReport::Export(*this, 5, QImage(), 0, {}, {}, {}, 0, {}), PDFTVR::ReportOutcome::Cancelled);
}
