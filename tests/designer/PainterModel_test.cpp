/*
 * Tests PainterModel, which recolours the photograph pixels whose mask pixel carries a chosen key
 * colour, and keeps undo and redo histories, per-region lightness and average lightness. It
 * reports to callbacks in events. makeScene builds an 8 x 4 scene, the fixture runs Init on it
 * before every test, and apply selects a region by key before recording a colour under its label
 * with "T:" plus the label as restore parameters. Log turns each callback into a text line, so
 * tests can check both which reports were made and their order. Several tests rebuild the expected
 * picture independently and compare it with WorkPicture.
 */
#include "designer/PainterModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb kA = 0xC80000;  // left half
constexpr QRgb kB = 0x00C800;  // right top
constexpr QRgb kK = 0x0000C8;  // right bottom: black in the photograph
// A key that no mask pixel carries.
constexpr QRgb kAbsent = 0x123456;

// An 8 x 4 photograph with a gradient, and its mask: A over columns 0-3 and a second patch at
// (7, 2), B over columns 4-7 of rows 0-1, K over columns 4-6 of rows 2-3 (black in the
// photograph), white (no region) at (7, 3).
void makeScene(QImage& picture, QImage& mask)
{
    picture = QImage(8, 4, QImage::Format_RGB32);
    mask = QImage(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The gradient makes every pixel different, so a recolouring is visible and cannot
            // coincide with the photograph. Red runs 30-205 and blue 90-160 across x, and green
            // runs 60-150 across y.
            picture.setPixel(x, y, qRgb(30 + 25 * x, 60 + 30 * y, 90 + 10 * x));
            QRgb key = x < 4 ? kA : (y < 2 ? kB : kK);
            if (x == 7 && y == 2)
                key = kA;
            if (x == 7 && y == 3)
                key = 0xFFFFFF;
            // Keys are stored with full alpha, while tests compare them masked to 0xFFFFFF.
            mask.setPixel(x, y, key | 0xFF000000u);
            // Region K is painted black in the photograph, which is the all-black case that must
            // not recolour.
            if (key == kK)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        }
}

CompleteColor colour(int r, int g, int b, const QString& label)
{
    CompleteColor c;
    c.SetFromRGB(QColor(r, g, b));
    c.ColorLabel = label;
    return c;
}

struct Log {
    std::vector<std::string> lines;
    void attach(PainterModel& m)
    {
        m.events.CanMask = [this](bool b) { lines.push_back(std::string("CanMask ") + (b ? "1" : "0")); };
        m.events.CanUndo = [this](bool b) { lines.push_back(std::string("CanUndo ") + (b ? "1" : "0")); };
        m.events.CanRedo = [this](bool b) { lines.push_back(std::string("CanRedo ") + (b ? "1" : "0")); };
        m.events.LastMaskLightness = [this](int v) { lines.push_back("Lightness " + std::to_string(v)); };
        // The key is printed in hex without leading zeros, so kB appears as "c800" in the expected
        // lines.
        m.events.HistoryChange = [this](QRgb key, const QString& name, const QString& params, int l) {
            lines.push_back("History " + QString::number(key, 16).toStdString() + " " + name.toStdString() + " " +
                            params.toStdString() + " " + std::to_string(l));
        };
    }
};

class PainterModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeScene(picture, mask);
        model.Init(picture, mask);
    }
    // Returns what ApplyColourToMask returns. A History line for this change then reads, e.g.,
    // "History c80000 A1 T:A1 0".
    bool apply(QRgb key, const CompleteColor& c, int lightness)
    {
        model.GetMaskFromColor(key);
        return model.ApplyColourToMask(c, 1, c.ColorLabel, QStringLiteral("T:") + c.ColorLabel, lightness);
    }
    QImage picture, mask;
    PainterModel model;
};

// Region A is columns 0-3 of four rows (16 pixels) plus the patch at (7, 2), which gives 17. The
// white pixel at (7, 3) selects no region, and (8, 0) is past the width.
TEST_F(PainterModelTest, PickingMarksEveryPatchOfTheKeyColourAndNothingElse)
{
    EXPECT_TRUE(model.isSaved);
    EXPECT_TRUE(model.GetMaskFromPosition(7, 2));
    EXPECT_EQ(model.crtMask, kA);
    EXPECT_EQ(model.RegionPixels().size(), 17u);
    EXPECT_FALSE(model.GetMaskFromPosition(7, 3));
    EXPECT_EQ(model.crtMask, 0xFFFFFFu);
    EXPECT_TRUE(model.RegionPixels().empty());
    EXPECT_FALSE(model.GetMaskFromPosition(8, 0));
    model.GetMaskFromColor(kA ^ 1); // one bit off: another region, absent here
    EXPECT_TRUE(model.RegionPixels().empty());
}

// Applying the same colour twice must give an identical picture, so a recolouring does not build
// on the previous one. Two changes leave three history items because the first change of a region
// is preceded by a restore-to-original item.
TEST_F(PainterModelTest, RecolouringChangesTheRegionOnlyAndRepeatsExactly)
{
    ASSERT_TRUE(apply(kA, colour(204, 102, 51, "Ziegel"), 0));
    const QImage once = model.WorkPicture().copy();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inA = (mask.pixel(x, y) & 0xFFFFFFu) == kA;
            if (!inA) {
                EXPECT_EQ(once.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_NE(once.pixel(0, 0), picture.pixel(0, 0));
    EXPECT_FALSE(model.isSaved);
    ASSERT_TRUE(apply(kA, colour(204, 102, 51, "Ziegel"), 0));
    EXPECT_EQ(model.WorkPicture(), once);
    ASSERT_EQ(model.undoHistory.size(), 3);
    EXPECT_TRUE(model.undoHistory[0].RestoreToOriginal);
}

// For the absent key and for the black K region, ApplyColourToMask returns false, records nothing
// and keeps isSaved. The two variants without history leave the picture as it was.
TEST_F(PainterModelTest, AbsentAndAllBlackRegionsRecolourNothing)
{
    Log log;
    log.attach(model);
    for (QRgb key : {kAbsent, kK}) {
        model.GetMaskFromColor(key);
        EXPECT_FALSE(model.ApplyColourToMask(colour(204, 102, 51, "Ziegel"), 1, "Ziegel", "T", 0));
        EXPECT_EQ(model.WorkPicture(), picture.convertToFormat(QImage::Format_RGB32));
        EXPECT_TRUE(model.undoHistory.isEmpty());
        EXPECT_TRUE(model.isSaved);
        model.ApplyColourToMaskWithoutHistory(colour(204, 102, 51, "Ziegel"), 1, 40);
        model.ApplyColourToMask_HSV_Dark(qRgb(204, 102, 51), 40);
        EXPECT_EQ(model.WorkPicture(), picture.convertToFormat(QImage::Format_RGB32));
    }
    // The first report is from selecting kAbsent, so even an absent key is answered with "CanMask
    // 1".
    EXPECT_EQ(log.lines.front(), "CanMask 1");
}

// Without Init, applying fails and undo and redo record nothing.
TEST_F(PainterModelTest, NothingIsRecordedWithoutAPhotograph)
{
    PainterModel empty;
    Log log;
    log.attach(empty);
    EXPECT_FALSE(empty.ApplyColourToMask(colour(1, 2, 3, "x"), 1, "x", "", 0));
    empty.Undo();
    empty.Redo();
    EXPECT_TRUE(empty.undoHistory.isEmpty());
}

// After every step the shown picture equals a fresh canvas that applies only the changes left in
// the history, in their order.
TEST_F(PainterModelTest, UndoAndRedoOverInterleavedRegionsMatchTheRemainingHistory)
{
    // Replays every non-restore history item on a fresh model with the stored key, colour, names
    // and lightness, as an independent rebuild of the expected picture.
    auto rebuilt = [&] {
        PainterModel fresh;
        fresh.Init(picture, mask);
        for (const HistoryItem& item : model.undoHistory) {
            if (item.RestoreToOriginal)
                continue;
            fresh.GetMaskFromColor(item.maskColor);
            fresh.ApplyColourToMask(item.AppliedColour, 1, item.restoreName, item.restoreParameters, item.LightnessVal);
        }
        return fresh.WorkPicture();
    };
    // Apply rows carry key, colour and lightness, and undo or redo rows carry zeros. The sequence
    // undoes past the first change, redoes everything, and applies a lightness of 128.
    struct Step {
        char op; // 'a' apply, 'u' undo, 'r' redo
        QRgb key;
        int r, g, b, lightness;
    } steps[] = {
        {'a', kA, 204, 102, 51, 0},  {'a', kB, 40, 90, 200, 10}, {'a', kA, 20, 160, 90, -20}, {'u', 0, 0, 0, 0, 0},
        {'u', 0, 0, 0, 0, 0},        {'r', 0, 0, 0, 0, 0},       {'a', kB, 250, 220, 40, 5}, {'u', 0, 0, 0, 0, 0},
        {'u', 0, 0, 0, 0, 0},        {'u', 0, 0, 0, 0, 0},       {'u', 0, 0, 0, 0, 0},       {'u', 0, 0, 0, 0, 0},
        {'r', 0, 0, 0, 0, 0},        {'r', 0, 0, 0, 0, 0},       {'r', 0, 0, 0, 0, 0},       {'r', 0, 0, 0, 0, 0},
        {'a', kA, 90, 90, 90, 128},  {'u', 0, 0, 0, 0, 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        if (s.op == 'a')
            apply(s.key, colour(s.r, s.g, s.b, QStringLiteral("c%1").arg(n)), s.lightness);
        else if (s.op == 'u')
            model.Undo();
        else
            model.Redo();
        // Each step is checked against two rebuilds: the replay through the public API and the
        // model's own RebuildFromHistory.
        EXPECT_EQ(model.WorkPicture(), rebuilt()) << "after step " << n << " (" << s.op << ")";
        EXPECT_EQ(model.WorkPicture(), model.RebuildFromHistory()) << "after step " << n;
        ++n;
    }
}

TEST_F(PainterModelTest, UndoTakesBackTheLastChangeNotTheOneBeneathIt)
{
    Log log;
    log.attach(model);
    apply(kA, colour(204, 102, 51, "A1"), 0);
    const QImage afterA1 = model.WorkPicture().copy();
    apply(kB, colour(40, 90, 200, "B1"), 0);
    const QImage afterB1 = model.WorkPicture().copy();
    apply(kA, colour(20, 160, 90, "A2"), 0);
    log.lines.clear();
    model.Undo();
    // A shows A1 again, B keeps B1: the picture is the one after B1.
    EXPECT_EQ(model.WorkPicture(), afterB1);
    ASSERT_FALSE(log.lines.empty());
    // After A2 is undone, the history report names region A's now-latest change: key c80000, label
    // A1, parameters T:A1, lightness 0.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "History c80000 A1 T:A1 0"), log.lines.end());
    EXPECT_EQ(log.lines.back(), "CanRedo 1");
    model.Undo();
    EXPECT_EQ(model.WorkPicture(), afterA1);
    // Undoing B1 reports B's restore item, with name "Original" and empty parameters, hence the
    // two spaces.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "History c800 Original  0"), log.lines.end());
    // A1 is still recorded, so undo stays offered.
    EXPECT_NE(std::find(log.lines.rbegin(), log.lines.rend(), "CanUndo 1"), log.lines.rend());
    EXPECT_TRUE(model.CanUndoNow());
    model.Undo();
    EXPECT_EQ(model.WorkPicture(), picture.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(model.CanUndoNow());
    log.lines.clear();
    // Undo with nothing left to undo only repeats "CanUndo 0".
    model.Undo();
    EXPECT_EQ(log.lines, std::vector<std::string>{"CanUndo 0"});
    model.Redo();
    model.Redo();
    model.Redo();
    EXPECT_FALSE(model.CanRedoNow());
    EXPECT_EQ(log.lines.back(), "CanRedo 0");
}

// After A2 (lightness 20) is undone, region A's lightness is back to 10, and selecting A reports
// it after CanMask. Init forgets it and reports 0.
TEST_F(PainterModelTest, LightnessIsKeptPerRegionAndForgottenByANewPhotograph)
{
    Log log;
    log.attach(model);
    apply(kA, colour(204, 102, 51, "A1"), 10);
    apply(kA, colour(204, 102, 51, "A2"), 20);
    model.Undo();
    EXPECT_EQ(model.maskLightness.value(kA), 10);
    log.lines.clear();
    model.GetMaskFromColor(kA);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CanMask 1", "Lightness 10"}));
    model.Init(picture, mask);
    log.lines.clear();
    model.GetMaskFromColor(kA);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CanMask 1", "Lightness 0"}));
}

// Entries are "label:r:g:b" joined by "|", one per region showing a change, and labels are written
// as given even when they contain a colon. Two undos remove B's only change and A's last one,
// which leaves "Grün".
TEST_F(PainterModelTest, ColoursUsedListEachShowingRegionOnceWithItsLastColour)
{
    EXPECT_EQ(model.GetDaColaFoDaPrint(), QString());
    apply(kA, colour(255, 0, 0, "Rot"), 0);
    apply(kA, colour(0, 255, 0, "Grün"), 0);
    apply(kA, colour(0, 0, 255, "Blau: dunkel"), 0);
    apply(kB, colour(10, 20, 30, "Tinte"), 0);
    EXPECT_EQ(model.GetDaColaFoDaPrint(), QStringLiteral("Blau: dunkel:0:0:255|Tinte:10:20:30"));
    model.Undo();
    model.Undo();
    EXPECT_EQ(model.GetDaColaFoDaPrint(), QStringLiteral("Grün:0:255:0"));
    model.Undo();
    model.Undo();
    // Every change of A undone: A shows the photograph and is not listed.
    EXPECT_EQ(model.GetDaColaFoDaPrint(), QString());
    EXPECT_TRUE(model.UsedColours().isEmpty());
}

// Reset empties both histories and clears the selection to white, but keeps the average lightness
// computed for region A.
TEST_F(PainterModelTest, ResetReturnsToThePhotographAndKeepsTheMeans)
{
    apply(kA, colour(204, 102, 51, "A1"), 0);
    const double mean = model.avgLights.value(kA);
    model.Reset();
    EXPECT_EQ(model.WorkPicture(), picture.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(model.undoHistory.isEmpty());
    EXPECT_TRUE(model.redoHistory.isEmpty());
    EXPECT_EQ(model.avgLights.value(kA), mean);
    EXPECT_EQ(model.crtMask, 0xFFFFFFu);
}

// The first two constructor arguments come back as "x:y", and a negative value keeps its sign.
TEST(HistoryItemTest, RelativePosition)
{
    HistoryItem a(120, 45, 8, 4, CompleteColor(), 0, kA, "", "", false, 1);
    EXPECT_EQ(a.GetRelativePosition(), QStringLiteral("120:45"));
    HistoryItem b(-3, 7, 8, 4, CompleteColor(), 0, kA, "", "", false, 1);
    EXPECT_EQ(b.GetRelativePosition(), QStringLiteral("-3:7"));
}

}
