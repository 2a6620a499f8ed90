/*
 * Checks the CMYK side of the colour engine through its shared static tables. It covers the
 * percentage step tables and the mapping of CMYK percentages to a "table.position" address in the
 * main conversion table or the 12^4 grid. It also covers the conversion of CMYK input by reading
 * those tables, and the handbook search that finds CMYK for an L*a*b* colour by matching patches
 * in CSFiles. Tests write the global tables in CSFiles directly before calling ColorEngineSetup,
 * CompleteColor and EasyColor, so each relies on the ColourEngineTest fixture for its starting
 * state.
 */
#include "ColourTestSupport.h"
#include "colour/CompareColor.h"
#include "colour/EasyColor.h"

#include <algorithm>

namespace {

class CMYKTables : public ColourEngineTest {
protected:
    // Conversion tables whose entry at position p has L* = p / 100 (main) or
    // L* = p / 1000 (grid), so every look-up shows where it went.
    static void fillConversionTables()
    {
        // 5007 entries cover positions 0 to 5006, the highest main-table address reached; a = 1, b
        // = -1 here and a = -1, b = 1 in the grid tell the two tables apart in a result.
        CSFiles::CMYK2LabValues.clear();
        for (int p = 0; p < 5007; ++p)
            CSFiles::CMYK2LabValues.emplace_back(p / 100.0, 1, -1);
        CSFiles::CMYK2LabValuesAux.clear();
        // 20736 is 12^4, one entry per grid address up to 1.20735; position 13195 reads back as L*
        // 13.195.
        for (int p = 0; p < 20736; ++p)
            CSFiles::CMYK2LabValuesAux.emplace_back(p / 1000.0, -1, 1);
    }
    // The twelve digits are read as cyan, magenta, yellow and black in groups of three after the
    // seven-character prefix, so "010000000040" stands for C 10, M 0, Y 0, K 40.
    static CSFiles::HandbookPatch patch(double L, double a, double b, const char* cmyk12)
    {
        return {L, a, b, QStringLiteral("HB-0001") + QString::fromLatin1(cmyk12)};
    }
};

// Each table holds one value per whole percentage 0 to 100. The rows sit on both sides of the
// points where a value changes, so a shifted bound fails here: the cyan-magenta-yellow step moves
// from 1 at 2 % to 2 at 3 %, and the black step drops to 0 from 60 % on.
TEST_F(CMYKTables, StepTables)
{
    ASSERT_EQ(ColorEngineSetup::TVR_STEP_CMY.size(), 101u);
    ASSERT_EQ(ColorEngineSetup::TVR_STEP_K.size(), 101u);
    ASSERT_EQ(ColorEngineSetup::KZQ_MIN_CMYK.size(), 101u);
    const struct {
        int v, cmy, k, kzq;
    } rows[] = {{0, 1, 1, 0},   {2, 1, 1, 0},   {3, 2, 1, 1},   {7, 2, 1, 1},    {8, 3, 1, 2},   {14, 4, 1, 2},
                {15, 4, 2, 2},  {16, 4, 2, 3},  {27, 6, 2, 4},  {28, 7, 3, 4},   {35, 7, 3, 4},  {36, 8, 3, 5},
                {41, 8, 3, 5},  {42, 8, 4, 5},  {59, 10, 4, 7}, {60, 10, 0, 7},  {95, 13, 0, 10}, {96, 14, 0, 11},
                {100, 14, 0, 11}};
    for (const auto& r : rows) {
        EXPECT_EQ(ColorEngineSetup::TVR_STEP_CMY[r.v], r.cmy) << r.v;
        EXPECT_EQ(ColorEngineSetup::TVR_STEP_K[r.v], r.k) << r.v;
        EXPECT_EQ(ColorEngineSetup::KZQ_MIN_CMYK[r.v], r.kzq) << r.v;
    }
}

// An address is "table.position", table 0 being the main table and 1 the grid. Single inks fill
// blocks of the main table, cyan 3 % to 100 % giving 0.0 to 0.19 and magenta 0.20 to 0.39.
// All-zero input and inks of 1 or 2 % give 0.696, while black of 1 or 2 % alone, or 1 % on every
// ink, goes to grid position 0.
TEST_F(CMYKTables, PositionOfACMYKValue)
{
    const struct {
        int c, m, y, k;
        const char* index;
    } rows[] = {
        {0, 0, 0, 0, "0.696"},       {1, 0, 0, 0, "0.696"},        {2, 0, 0, 0, "0.696"},      {3, 0, 0, 0, "0.0"},
        {10, 0, 0, 0, "0.1"},        {50, 0, 0, 0, "0.9"},         {100, 0, 0, 0, "0.19"},     {0, 3, 0, 0, "0.20"},
        {0, 100, 0, 0, "0.39"},      {0, 0, 3, 1, "0.40"},         {0, 0, 100, 0, "0.59"},     {0, 0, 0, 59, "0.71"},
        {0, 0, 0, 60, "0.71"},       {0, 0, 0, 80, "0.75"},        {0, 0, 0, 100, "0.79"},     {0, 0, 0, 1, "1.0"},
        {0, 0, 0, 2, "1.0"},         {1, 1, 1, 1, "1.0"},          {5, 5, 5, 0, "0.1023"},     {95, 95, 95, 0, "0.4620"},
        {96, 96, 96, 0, "0.4947"},   {100, 100, 100, 0, "0.4947"}, {100, 100, 100, 20, "0.4949"},
        {100, 100, 100, 21, "1.19583"}, {100, 100, 100, 100, "1.20735"}, {100, 50, 0, 30, "0.368"},
        {100, 100, 0, 30, "0.4980"}, {50, 100, 20, 30, "0.3444"},  {50, 20, 100, 30, "0.3248"}, {100, 50, 100, 59, "0.4861"},
        {100, 0, 0, 30, "1.587"},    {50, 20, 30, 30, "1.7530"},   {100, 50, 100, 60, "1.20099"}, {60, 60, 60, 60, "1.13195"},
        {28, 50, 0, 0, "0.2688"},    {35, 50, 0, 0, "0.2688"},     {28, 0, 0, 0, "0.5"},       {35, 0, 0, 0, "0.6"},
        // Out of range: clamped before any table is indexed.
        {150, -5, 0, 0, "0.19"},     {0, 0, 0, 1000, "0.79"},      {-20, -20, -20, -20, "0.696"},
    };
    // Out-of-range rows expect the address of the clamped values: cyan 150 and magenta -5 read as
    // 100 and 0, giving 0.19 like pure cyan.
    for (const auto& r : rows)
        EXPECT_EQ(ColorEngineSetup::LabIndexTVR(r.c, r.m, r.y, r.k), QString::fromLatin1(r.index))
            << r.c << " " << r.m << " " << r.y << " " << r.k;
    // LabIndex gives the same address as LabIndexTVR for this input.
    EXPECT_EQ(ColorEngineSetup::LabIndex(5, 5, 5, 0), QStringLiteral("0.1023"));
}

// Every position lies where the tables have entries: the main table is read only at
// 0-79, 332-387, 640-695 and 696-5006, the grid table has 12^4 entries.
TEST_F(CMYKTables, PositionsStayInsideTheTables)
{
    // The black values sit on each side of the step bounds tested in StepTables, where the address
    // computation changes its case.
    const int blacks[] = {0, 1, 2, 3, 14, 15, 27, 28, 41, 42, 59, 60, 99, 100};
    int bad = 0;
    // Every third percentage on three inks, times 14 blacks, times two offsets. The second pass
    // moves cyan by 1 and yellow by 2 so that values other than multiples of three are reached
    // too, capped at 100 by std::min.
    for (int c = 0; c <= 100; c += 3)
        for (int m = 0; m <= 100; m += 3)
            for (int y = 0; y <= 100; y += 3)
                for (int k : blacks)
                    for (int extra : {0, 1}) {
                        const int cc = std::min(100, c + extra), yy = std::min(100, y + 2 * extra);
                        const auto p = ColorEngineSetup::LabPositionTVR(cc, m, yy, k);
                        // Main-table addresses must fall in 0-79, 332-387 or 640-5006 and grid
                        // addresses in 0-20735; any other table number fails.
                        const bool ok = p.table == 0 ? (p.position >= 0 && p.position <= 79)
                                || (p.position >= 332 && p.position <= 387) || (p.position >= 640 && p.position <= 5006)
                                                     : (p.table == 1 && p.position >= 0 && p.position < 20736);
                        // An address can lie in an allowed range yet past the number of entries
                        // ConversionTableEntries says the table holds; that counts as a failure as
                        // well.
                        const size_t entries = ColorEngineSetup::ConversionTableEntries[p.table == 0 ? 0 : 1];
                        // bad counts every failure but only the first four are reported, so a
                        // broken mapping cannot flood the output across the million-odd calls.
                        if (ok && size_t(p.position) >= entries && ++bad < 5)
                            ADD_FAILURE() << "beyond the entries a table must hold: " << p.table << "." << p.position;
                        if (!ok && ++bad < 5)
                            ADD_FAILURE() << cc << " " << m << " " << yy << " " << k << " -> " << p.table << "."
                                          << p.position;
                    }
    EXPECT_EQ(bad, 0);
    // The last positions are reached: the tables need every entry up to them.
    EXPECT_EQ(ColorEngineSetup::LabIndexTVR(96, 96, 86, 42), QStringLiteral("0.5006"));
    EXPECT_EQ(ColorEngineSetup::LabIndexTVR(100, 100, 100, 100), QStringLiteral("1.20735"));
}

TEST_F(CMYKTables, CMYKInputReadsTheTables)
{
    // With the numbered tables, CMYK 10 0 0 0 addresses main position 1 (0.1 above), whose entry
    // has L* 1/100 = 0.01 and a = 1.
    fillConversionTables();
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), 70, 5, 5, QStringLiteral("label"));
    // The last argument false leaves the colour not needing a refresh, and the label set before
    // survives the CMYK input.
    c.CMYKSetTo(10, 0, 0, 0, false);
    EXPECT_DOUBLE_EQ(c.L(), 0.01);
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(c.Cyan, 10);
    EXPECT_EQ(c.ColorLabel, QStringLiteral("label"));
    EXPECT_FALSE(c.NeedsRefresh());
    EXPECT_EQ(c.CMYKString(), QStringLiteral("CMYK (10 0 0 0)"));

    // 60 60 60 60 addresses grid position 13195, so L* = 13195 / 1000 = 13.195; passing true marks
    // the colour for refresh.
    c.CMYKSetTo(60, 60, 60, 60, true);
    EXPECT_DOUBLE_EQ(c.L(), 13.195);
    EXPECT_TRUE(c.NeedsRefresh());

    // Percentages are truncated and kept inside 0..100.
    c.CMYKSetTo(120.7f, -3, 49.9f, 0, false);
    // 120.7 is clamped to 100, -3 to 0, and 49.9 truncated to 49 rather than rounded to 50.
    EXPECT_EQ(c.Cyan, 100);
    EXPECT_EQ(c.Magenta, 0);
    EXPECT_EQ(c.Yellow, 49);
    EXPECT_EQ(c.CMYKString(), QStringLiteral("CMYK (100 0 49 0)"));
}

// Without a conversion table the colour must not stay the previous one while showing
// the new percentages.
TEST_F(CMYKTables, MissingConversionTableFallsBackToTheCMYComplement)
{
    // No conversion tables are filled in this test, so the colour comes from the complement.
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), 30, 40, -20, QString());
    // Zero inks give near-white, L* above 99 and red 255, replacing the earlier L* 30 colour.
    c.CMYKSetTo(0, 0, 0, 0, false);
    EXPECT_GT(c.L(), 99);
    EXPECT_EQ(c.Red, 255);

    // The complement is taken of each ink plus black less 0.003, so full inks leave 1.
    c.CMYKSetTo(0, 100, 100, 0, false);
    EXPECT_EQ(c.getRGBColor(), QColor(255, 1, 1));
    // The percentages are kept as given even though the colour came from the complement.
    EXPECT_EQ(c.Magenta, 100);

    // Black adds to every ink, so 100 % black alone takes all three channels to 1.
    c.CMYKSetTo(0, 0, 0, 100, false);
    EXPECT_EQ(c.getRGBColor(), QColor(1, 1, 1));
}

TEST_F(CMYKTables, HandbookSearch)
{
    // Slot 0 of an EasyColor searches Lab2CMYKArrayK; the fourth patch repeats the second's L*a*b*
    // with other inks.
    CSFiles::Lab2CMYKArrayK = {
        patch(95, 0, 0, "000000000000"),
        patch(50, 0, 0, "000000000050"),
        patch(50, 30, 0, "000050000000"),
        patch(50, 0, 0, "010000000040"), // the same colour again: the later one wins
        patch(20, 0, 0, "000000000090"),
    };
    CSFiles::Lab2CMYKArrayN = {patch(52, 0, 0, "000000000045")};
    CSFiles::Lab2CMYKArrayZ = {patch(55, 0, 0, "000000000044")};

    EasyColor grey(50, 0, 0, QStringLiteral("grey"));
    // The grey matches two patches exactly; the later gives cyan 10 and black 40, and deltaL[0]
    // records 50.
    ColorEngineSetup::Lab2CMYK(grey);
    EXPECT_TRUE(grey.isCMYKedX);
    EXPECT_TRUE(grey.hasCMYK[0]);
    EXPECT_EQ(grey.Cyan[0], 10);
    EXPECT_EQ(grey.Black[0], 40);
    EXPECT_EQ(grey.deltaL[0], 50);
    // Slots 2 and 3 search Lab2CMYKArrayN and Lab2CMYKArrayZ; doing so leaves isCMYKedK unset.
    ColorEngineSetup::Lab2CMYK(grey, 2, true);
    ColorEngineSetup::Lab2CMYK(grey, 3, true);
    EXPECT_EQ(grey.Black[2], 45);
    EXPECT_EQ(grey.Black[3], 44);
    EXPECT_FALSE(grey.isCMYKedK);
    // Slot numbers 4 and -1 fill nothing: every ink of slot 4 stays zero, and slot 1, never
    // searched, stays zero too.
    ColorEngineSetup::Lab2CMYK(grey, 4, true);
    ColorEngineSetup::Lab2CMYK(grey, -1, true);
    for (const auto* arr : {&grey.Cyan, &grey.Magenta, &grey.Yellow, &grey.Black})
        EXPECT_EQ((*arr)[4], 0);
    EXPECT_EQ(grey.Cyan[1], 0);

    // Done flags: a repeat does nothing even after the table changed.
    CSFiles::Lab2CMYKArrayK[3] = patch(50, 0, 0, "099099099099");
    ColorEngineSetup::Lab2CMYK(grey);
    EXPECT_EQ(grey.Cyan[0], 10);

    // L*a*b* 50 28 0 lies nearest the patch at 50 30 0, whose name gives magenta 50.
    CompleteColor complete;
    complete.SetTo(QStringLiteral("L*a*b*"), 50, 28, 0, QString());
    const QString strings = complete.CMYKString();
    // With false the inks are set but CMYKString keeps returning its earlier text; with true the
    // text follows the new inks.
    ColorEngineSetup::Lab2CMYK(complete, false);
    EXPECT_EQ(complete.Magenta, 50);
    EXPECT_EQ(complete.CMYKString(), strings);
    ColorEngineSetup::Lab2CMYK(complete, true);
    EXPECT_EQ(complete.CMYKString(), QStringLiteral("CMYK (0 50 0 0)"));
}

TEST_F(CMYKTables, LightnessWindow)
{
    // The patches lie at L* 31 and -19, each exactly 25 from L* 6, so both sides of the window are
    // checked.
    CSFiles::Lab2CMYKArrayK = {patch(31, 0, 0, "000000000070"), patch(-19, 0, 0, "000000000100")};
    const struct {
        double L;
        bool found;
        int black;
    } cases[] = {
        {6, true, 100},      // at 6 every entry is compared; of two equal ones the later wins
        {6.0001, true, 70},  // above 6 only entries closer than 25 in L*
        {56, false, 0},      // exactly 25 away: skipped
        {55.9, true, 70},
        {80, false, 0},
    };
    // Each case checks the match, the done flag and black together: a miss leaves black at 0 and
    // isCMYKedX false.
    for (const auto& c : cases) {
        EasyColor e(c.L, 0, 0, QString());
        ColorEngineSetup::Lab2CMYK(e);
        EXPECT_EQ(e.hasCMYK[0], c.found) << c.L;
        EXPECT_EQ(e.isCMYKedX, c.found) << c.L;
        EXPECT_EQ(e.Black[0], c.black) << c.L;
    }
}

// No patch is a missing answer, not paper white; it is not cached either.
TEST_F(CMYKTables, NoHandbookAnswer)
{
    // This search finds nothing, so neither the done flag nor slot 0 is set.
    EasyColor e(50, 10, 10, QString());
    ColorEngineSetup::Lab2CMYK(e);
    EXPECT_FALSE(e.isCMYKedX);
    EXPECT_FALSE(e.hasCMYK[0]);

    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), 50, 10, 10, QString());
    // updateCMYKs without an answer leaves hasCMYK false, and both strings show an em dash per ink
    // instead of zeros.
    c.updateCMYKs();
    EXPECT_FALSE(c.hasCMYK);
    EXPECT_EQ(c.CMYKString(), QStringLiteral("CMYK (\u2014 \u2014 \u2014 \u2014)"));
    EXPECT_EQ(c.CMYKStringS(), QStringLiteral("\u2014 \u2014 \u2014 \u2014"));
    FakeField f[4];
    // SetCMYKsTO reports the missing answer by returning false and makes no call on any field.
    EXPECT_FALSE(c.SetCMYKsTO(&f[0], &f[1], &f[2], &f[3]));
    for (const auto& x : f) {
        EXPECT_TRUE(x.calls.empty());
        EXPECT_FALSE(x.ByPassTextChange); // nothing follows that could reset it
    }

    // The same EasyColor is searched again after a patch is added and now gets black 8, so the
    // earlier miss set no done flag.
    CSFiles::Lab2CMYKArrayK = {patch(50, 10, 10, "005006007008")};
    ColorEngineSetup::Lab2CMYK(e);
    EXPECT_TRUE(e.isCMYKedX);
    EXPECT_EQ(e.Black[0], 8);
    // After setting the colour again, writing to the fields succeeds because the handbook now has
    // a match.
    c.SetTo(QStringLiteral("L*a*b*"), 50, 10, 10, QString());
    EXPECT_TRUE(c.SetCMYKsTO(&f[0], &f[1], &f[2], &f[3]));
    EXPECT_TRUE(c.hasCMYK);
}

TEST_F(CMYKTables, GradeKWithDefault)
{
    // Lab2CMYK_K with true fills slot 0, copies it into slot 1, sets both done flags and records
    // deltaL.
    CSFiles::Lab2CMYKArrayK = {patch(50, 0, 0, "001002003004")};
    EasyColor fresh(50, 0, 0, QString());
    ColorEngineSetup::Lab2CMYK_K(fresh, true);
    EXPECT_TRUE(fresh.isCMYKedK);
    EXPECT_TRUE(fresh.isCMYKedX);
    EXPECT_EQ(fresh.Cyan[0], 1);
    EXPECT_EQ(fresh.Cyan[1], 1);
    EXPECT_EQ(fresh.deltaL[0], 50);

    EasyColor second(50, 0, 0, QString());
    // A call with false before the call with true leaves slot 0 empty and isCMYKedX unset, so the
    // order of the two calls matters.
    ColorEngineSetup::Lab2CMYK_K(second, false);
    ColorEngineSetup::Lab2CMYK_K(second, true);
    EXPECT_FALSE(second.isCMYKedX);
    EXPECT_EQ(second.Cyan[0], 0);

    EasyColor viaDispatch(50, 0, 0, QString());
    // Going through Lab2CMYK with slot 0 sets isCMYKedX but not isCMYKedK, unlike a direct
    // Lab2CMYK_K call.
    ColorEngineSetup::Lab2CMYK(viaDispatch, 0, true);
    EXPECT_TRUE(viaDispatch.isCMYKedX);
    EXPECT_FALSE(viaDispatch.isCMYKedK);
}

TEST_F(CMYKTables, ShortPatchNameGivesBlackZero)
{
    // The name is three characters short of prefix plus twelve digits; the nine digits left give
    // cyan, magenta and yellow, and black reads as 0.
    CSFiles::Lab2CMYKArrayK = {{50, 0, 0, QStringLiteral("HB-0001010020030")}};
    ASSERT_EQ(CSFiles::Lab2CMYKArrayK[0].Name.size(), 16);
    EasyColor e(50, 0, 0, QString());
    ColorEngineSetup::Lab2CMYK(e);
    EXPECT_EQ(e.Cyan[0], 10);
    EXPECT_EQ(e.Magenta[0], 20);
    EXPECT_EQ(e.Yellow[0], 30);
    EXPECT_EQ(e.Black[0], 0);
}

TEST_F(CMYKTables, StaleCMYKIsReplacedOnceByTheHandbook)
{
    fillConversionTables();
    // The single patch has the L*a*b* of main-table entry 5 from fillConversionTables, and its
    // name holds 11 22 33 44, distinct from the stored 10 20 30 40.
    CSFiles::Lab2CMYKArrayK = {patch(0.05, 1, -1, "011022033044")};
    CompleteColor c;
    // The text form sets the inks directly and leaves the colour needing a refresh.
    ASSERT_TRUE(c.SetFromHarmonie(QStringLiteral("4#CMYK#10#20#30#40")));
    EXPECT_EQ(c.Cyan, 10);
    EXPECT_TRUE(c.NeedsRefresh());
    std::vector<FakeField*> order;
    FakeField f[4];
    // All four fields append to one shared log, so the order of the calls can be checked.
    for (auto& x : f)
        x.log = &order;
    // Writing to the fields replaces the stale inks with the handbook answer and clears the
    // refresh flag. Each field gets one numeric call ('n') with ByPassTextChange set while it
    // runs, cyan first and black last.
    EXPECT_TRUE(c.SetCMYKsTO(&f[0], &f[1], &f[2], &f[3]));
    EXPECT_FALSE(c.NeedsRefresh());
    ASSERT_EQ(order.size(), 4u);
    const int want[4] = {11, 22, 33, 44};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i], &f[i]);
        EXPECT_EQ(f[i].calls[0].kind, 'n');
        EXPECT_EQ(f[i].calls[0].value, want[i]);
        EXPECT_TRUE(f[i].bypassAtCall[0]);
    }
    EXPECT_EQ(c.CMYKString(), QStringLiteral("CMYK (11 22 33 44)"));

    // Changing the patch afterwards does not change cyan on updateCMYKs, so the replacement
    // happens once.
    CSFiles::Lab2CMYKArrayK = {patch(0.05, 1, -1, "099099099099")};
    c.updateCMYKs();
    EXPECT_EQ(c.Cyan, 11);
}

} // namespace
