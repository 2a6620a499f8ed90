// The shipped print tables against their sources: the handbook tables against the measured
// patches of icc-profiles-free, the conversion tables against the CMYK model they were made
// from, and both through the colour engine's look-ups.
#include "PrintModel.h"
#include "Sources.h"
#include "TableLayout.h"

#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

const QString DataDir = QStringLiteral(TAVORIN_SOURCE_DIR "/data");
const QString SystemsDir = DataDir + QStringLiteral("/Colour Systems");
const QString ModelPath = QStringLiteral(TAVORIN_SOURCE_DIR "/datagen/model/FOGRA39L-model.icc");

// One handbook table per print condition, together with its measured source and its slot in
// EasyColor's per-condition arrays.
struct Grade {
    const char* file;  // handbook table
    const char* ti3;   // its source in icc-profiles-free
    int element;       // element of the EasyColor result arrays
    int maxCoverage;   // the print condition's total area coverage, percent
};
// The order K, N, Z must match the order of the tables[] arrays in the tests below, which index
// both by i.
const Grade Grades[] = {{"velkorbuch K.bcs", "FOGRA39L.ti3", 1, 330},
                        {"velkorbuch N.bcs", "FOGRA29L.ti3", 2, 300},
                        {"velkorbuch Z.bcs", "TR002.ti3", 3, 260}};

// Three characters as an integer, counted from the 1-based position first. For the name tail
// 055000000000 starting at character 8, field(name, 8) gives 55 and field(name, 11) gives 0.
// Non-digit text also gives 0.
int field(const QString& name, int first) { return name.mid(first - 1, 3).toInt(); }

// xparent is set to the source data folder before the read, so the conversion tables and handbook
// tables are loaded from the committed files.
void loadPrintTables()
{
    ColorEngineSetup::BuildCMYKSTEPS();
    CSFiles::xparent = DataDir;
    CSFiles::ReadCMYKTavorinValues();
}

// Maps an element to its handbook search: 1 to K, 2 to N, and any other value to Z.
void handbookSearch(EasyColor& c, int element)
{
    switch (element) {
    case 1: ColorEngineSetup::Lab2CMYK_K(c, false); break;
    case 2: ColorEngineSetup::Lab2CMYK_N(c); break;
    default: ColorEngineSetup::Lab2CMYK_Z(c); break;
    }
}

// The tables are loaded once per suite into static state that every test below reads.
class ShippedPrintTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadPrintTables(); }
};

// The handbook table of a grade must be its source's patches, restricted to those the condition
// can print. The entry names carry the exact inks, and the L*a*b* must equal the patch at float
// precision. A grade whose .ti3 file is absent is passed over.
TEST_F(ShippedPrintTables, HandbookEntriesAreTheirSourcePatches)
{
    int compared = 0;
    for (const Grade& g : Grades) {
        const QString ti3 = DataPaths::IccFolder() + u'/' + QLatin1String(g.ti3);
        if (!QFileInfo::exists(ti3)) continue;
        QString error;
        std::vector<CmykPatch> patches = ReadCharacterization(ti3, &error);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
        // The printable patches only, in file order.
        std::erase_if(patches, [&g](const CmykPatch& p) { return p.c + p.m + p.y + p.k > g.maxCoverage; });
        std::vector<BcsFile::Record> records;
        ASSERT_EQ(BcsFile::ReadFile(SystemsDir + u'/' + QLatin1String(g.file), records), BcsFile::ReadStatus::Ok) << g.file;
        ASSERT_EQ(records.size(), patches.size()) << g.file;
        for (size_t i = 0; i < records.size(); ++i) {
            const BcsFile::Record& r = records[i];
            const CmykPatch& p = patches[i];
            SCOPED_TRACE(QStringLiteral("%1 entry %2 \"%3\"").arg(QLatin1String(g.file)).arg(i).arg(r.name).toStdString());
            ASSERT_EQ(r.name.size(), 19);
            // The CMYK in the name (characters 8 to 19) is the patch's.
            EXPECT_EQ(field(r.name, 8), p.c);
            EXPECT_EQ(field(r.name, 11), p.m);
            EXPECT_EQ(field(r.name, 14), p.y);
            EXPECT_EQ(field(r.name, 17), p.k);
            EXPECT_EQ(r.L, static_cast<float>(p.L));
            EXPECT_EQ(r.a, static_cast<float>(p.a));
            EXPECT_EQ(r.b, static_cast<float>(p.b));
        }
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "icc-profiles-free is not installed: no characterization data to compare with";
}

// No entry asks for more ink than its print condition can take: a dark grey comes back
// printable instead of at 400 %.
TEST_F(ShippedPrintTables, EveryEntryIsPrintable)
{
    const std::vector<CSFiles::HandbookPatch>* tables[] = {&CSFiles::Lab2CMYKArrayK, &CSFiles::Lab2CMYKArrayN, &CSFiles::Lab2CMYKArrayZ};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(Grades[i].file);
        ASSERT_FALSE(tables[i]->empty());
        for (const CSFiles::HandbookPatch& e : *tables[i])
            ASSERT_LE(field(e.Name, 8) + field(e.Name, 11) + field(e.Name, 14) + field(e.Name, 17), Grades[i].maxCoverage)
                << qPrintable(e.Name);
        // A neutral grey at L* 20; after the search, the inks at slot g must add up to no more
        // than the grade's limit.
        EasyColor dark(20, 0, 0, QStringLiteral("Dunkelgrau"));
        handbookSearch(dark, Grades[i].element);
        const int g = Grades[i].element;
        EXPECT_LE(dark.Cyan[g] + dark.Magenta[g] + dark.Yellow[g] + dark.Black[g], Grades[i].maxCoverage);
    }
}

TEST_F(ShippedPrintTables, PaperWhiteOfEveryGradeNeedsNoInk)
{
    const std::vector<CSFiles::HandbookPatch>* tables[] = {&CSFiles::Lab2CMYKArrayK, &CSFiles::Lab2CMYKArrayN, &CSFiles::Lab2CMYKArrayZ};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(Grades[i].file);
        const auto& table = *tables[i];
        ASSERT_FALSE(table.empty());
        // The paper-white entry is the one whose name from character 8 on (mid(7), 0-based) has
        // all four ink fields at 000.
        const auto white = std::find_if(table.begin(), table.end(),
                                        [](const CSFiles::HandbookPatch& e) { return e.Name.mid(7) == QLatin1String("000000000000"); });
        ASSERT_NE(white, table.end());
        // Searching with the paper's own L*a*b* must return no ink at all.
        EasyColor c(white->L, white->a, white->b, QStringLiteral("Papier"));
        handbookSearch(c, Grades[i].element);
        const int g = Grades[i].element;
        EXPECT_EQ(c.Cyan[g], 0);
        EXPECT_EQ(c.Magenta[g], 0);
        EXPECT_EQ(c.Yellow[g], 0);
        EXPECT_EQ(c.Black[g], 0);
    }
}

// Entries of pure cyan from 30 % to 70 % must be found again as exactly that cyan, with no other
// ink, and with a result colour within 1 delta E 76 of the entry.
TEST_F(ShippedPrintTables, MidToneCyanPatchesComeBackWithinOneDeltaE)
{
    const std::vector<CSFiles::HandbookPatch>* tables[] = {&CSFiles::Lab2CMYKArrayK, &CSFiles::Lab2CMYKArrayN, &CSFiles::Lab2CMYKArrayZ};
    for (int i = 0; i < 3; ++i) {
        int tried = 0;
        for (const CSFiles::HandbookPatch& e : *tables[i]) {
            const int cyan = field(e.Name, 8);
            // mid(10) starts at character 11, so the other three ink fields must all be 000.
            if (cyan < 30 || cyan > 70 || e.Name.mid(10) != QLatin1String("000000000")) continue;
            SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(QLatin1String(Grades[i].file), e.Name).toStdString());
            EasyColor c(e.L, e.a, e.b, QString());
            handbookSearch(c, Grades[i].element);
            const int g = Grades[i].element;
            EXPECT_EQ(c.Cyan[g], cyan);
            EXPECT_EQ(c.Magenta[g] + c.Yellow[g] + c.Black[g], 0);
            EXPECT_LE(DeltaE76(e.L, e.a, e.b, c.deltaL[g], c.deltaA[g], c.deltaB[g]), 1.0);
            ++tried;
        }
        EXPECT_GT(tried, 0) << Grades[i].file << " has no mid-tone cyan patch";
    }
}

// Every position of both conversion tables must hold the model's L*a*b* at that position's nominal
// CMYK. A position with n.read false must hold 0, 0, 0.
TEST_F(ShippedPrintTables, ConversionTablesHoldTheModelAtEveryNominalValue)
{
    PrintModel model;
    QString error;
    ASSERT_TRUE(model.Open(ModelPath, &error)) << qPrintable(error);
    struct Table { const char* file; int size; bool grid; };
    for (const Table& t : {Table{"tvrcmyk2labZJX.bcs", TableLayout::MainTableSize, false},
                           Table{"tvrcmyk2labKZQ.bcs", TableLayout::GridTableSize, true}}) {
        std::vector<BcsFile::TableRecord> records;
        ASSERT_EQ(BcsFile::ReadTable(SystemsDir + u'/' + QLatin1String(t.file), records), BcsFile::ReadStatus::Ok);
        ASSERT_EQ(static_cast<int>(records.size()), t.size) << t.file;
        for (int p = 0; p < t.size; ++p) {
            const TableLayout::Nominal n = t.grid ? TableLayout::GridPosition(p) : TableLayout::MainPosition(p);
            // These start at zero because the model writes them only for positions that are read.
            double L = 0, a = 0, b = 0;
            if (n.read) model.CMYKToLab(n.c, n.m, n.y, n.k, L, a, b);
            const auto& r = records[p];
            ASSERT_LE(DeltaE76(r[0], r[1], r[2], L, a, b), 0.001)
                << t.file << " position " << p << " (CMYK " << n.c << " " << n.m << " " << n.y << " " << n.k << ")";
        }
    }
}

// At any CMYK value the engine reads the record of the value's step: every ink lies within
// 8.5 % of the step's nominal value (black steps are the widest), and the colour is within
// the steps' quantisation of the model at the exact value: at most 13 and on average under
// 3.5 units of CIE 1976 delta E (measured: 11.3 and 2.9 over these samples).
TEST_F(ShippedPrintTables, EngineReadsTheStepOfAnyCMYKValue)
{
    PrintModel model;
    ASSERT_TRUE(model.Open(ModelPath));
    ASSERT_EQ(static_cast<int>(CSFiles::CMYK2LabValues.size()), TableLayout::MainTableSize);
    ASSERT_EQ(static_cast<int>(CSFiles::CMYK2LabValuesAux.size()), TableLayout::GridTableSize);
    // A fixed seed, so every run draws the same 40000 samples.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pct(0, 100);
    std::uniform_int_distribution<int> low(0, 2);
    double worst = 0, sum = 0;
    const int samples = 40000;
    for (int i = 0; i < samples; ++i) {
        int v[4] = {pct(rng), pct(rng), pct(rng), pct(rng)};
        // Also reach the single-ink and full-ink pages, which random values seldom hit.
        if (i % 4 == 1) {
            for (int j = 0; j < 4; ++j)
                if (j != i / 4 % 4) v[j] = low(rng);
        } else if (i % 4 == 2) {
            v[i / 4 % 3] = 96 + low(rng);
            v[3] = std::min(v[3], 59);
        }
        // The engine chooses table 0 (main) or the grid table, and a position in it. That
        // position's nominal CMYK must be one that is read and must lie within 8.5 of each drawn
        // ink.
        const ColorEngineSetup::LabPosition pos = ColorEngineSetup::LabPositionTVR(v[0], v[1], v[2], v[3]);
        const TableLayout::Nominal n =
            pos.table == 0 ? TableLayout::MainPosition(pos.position) : TableLayout::GridPosition(pos.position);
        const QString where = QStringLiteral("CMYK %1 %2 %3 %4 -> table %5 position %6")
                                  .arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]).arg(pos.table).arg(pos.position);
        ASSERT_TRUE(n.read) << qPrintable(where);
        const double nominal[4] = {n.c, n.m, n.y, n.k};
        for (int j = 0; j < 4; ++j) ASSERT_LE(std::abs(nominal[j] - v[j]), 8.5) << qPrintable(where);

        CompleteColor c;
        // The engine's colour for the exact value is compared with the model at the same value, so
        // d measures only the quantisation of the steps.
        c.CMYKSetTo(v[0], v[1], v[2], v[3], false);
        double L, a, b;
        model.CMYKToLab(v[0], v[1], v[2], v[3], L, a, b);
        const double d = DeltaE76(c.L(), c.a, c.b, L, a, b);
        worst = std::max(worst, d);
        sum += d;
        ASSERT_LE(d, 13.0) << qPrintable(where);
    }
    EXPECT_LT(sum / samples, 3.5);
    // The worst and mean values go into the test report as properties and are not asserted.
    RecordProperty("worst_step_deltaE", std::to_string(worst));
    RecordProperty("mean_step_deltaE", std::to_string(sum / samples));
}

// The CMYK model must reproduce the measured FOGRA39L patches: under 0.5 delta E 76 on average and
// under 2.0 at worst. The test is skipped when the file is absent.
TEST_F(ShippedPrintTables, ModelFitsTheMeasuredCoatedPatches)
{
    const QString ti3 = DataPaths::IccFolder() + QStringLiteral("/FOGRA39L.ti3");
    if (!QFileInfo::exists(ti3)) GTEST_SKIP() << "icc-profiles-free is not installed: " << qPrintable(ti3) << " missing";
    PrintModel model;
    ASSERT_TRUE(model.Open(ModelPath));
    QString error;
    const auto patches = ReadCharacterization(ti3, &error);
    ASSERT_FALSE(patches.empty()) << qPrintable(error);
    double sum = 0, worst = 0;
    for (const CmykPatch& p : patches) {
        double L, a, b;
        model.CMYKToLab(p.c, p.m, p.y, p.k, L, a, b);
        const double d = DeltaE76(L, a, b, p.L, p.a, p.b);
        sum += d;
        worst = std::max(worst, d);
    }
    EXPECT_LT(sum / patches.size(), 0.5);
    EXPECT_LT(worst, 2.0);
}

// 55 % cyan alone has a record of its own; it gives the measured patch's colour, and the
// handbook search brings the colour back to 55 % cyan.
TEST_F(ShippedPrintTables, CyanTravelsThroughBothTables)
{
    // The record of 55 % cyan alone, whose name tail is 055000000000.
    const auto patch = std::find_if(CSFiles::Lab2CMYKArrayK.begin(), CSFiles::Lab2CMYKArrayK.end(),
                                    [](const CSFiles::HandbookPatch& e) { return e.Name.mid(7) == QLatin1String("055000000000"); });
    ASSERT_NE(patch, CSFiles::Lab2CMYKArrayK.end());
    CompleteColor c;
    c.CMYKSetTo(55, 0, 0, 0, false);
    EXPECT_LE(DeltaE76(c.L(), c.a, c.b, patch->L, patch->a, patch->b), 1.0);
    // The handbook search for the engine's own colour must give back exactly 55 % cyan and no
    // other ink.
    ColorEngineSetup::Lab2CMYK(c, false);
    EXPECT_EQ(c.Cyan, 55);
    EXPECT_EQ(c.Magenta, 0);
    EXPECT_EQ(c.Yellow, 0);
    EXPECT_EQ(c.Black, 0);
}

}
