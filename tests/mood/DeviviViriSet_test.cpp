/*
 * Tests the mood-set model end to end: editing combinations and colours and the Changed signal
 * each edit sends, the byte format that SaveData writes and ParseData reads, saving and opening
 * files through the SystemsPrompts hooks, the report text, and the export of a combination as an
 * installed colour system. Sets are built with NewSet, AddCombination and AddColor, and Changed is
 * watched through ChangedLog. The format tests write a set, parse it, compare the combinations,
 * and write them again to compare bytes. The file tests point CSFiles::CSystemsFolder into a
 * QTemporaryDir and replace the prompt callbacks, so dialogs and messages are recorded instead of
 * shown.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/RGBSpaceConstants.h"
#include "mood/DeviviViriSet.h"
#include "systems/BcsFile.h"
#include "systems/CSFilesReaders.h"
#include "platform/text/AtomicSave.h"
#include "systems/CSFiles.h"
#include "systems/SystemsPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Every Changed of a set, in order.
struct ChangedLog {
    // The bool of each Changed, in the order sent; in these tests true follows an edit, and false
    // follows NewSet or a successful save or open.
    std::vector<bool> values;
    explicit ChangedLog(DeviviViriSet& s)
    {
        // The connection has no receiver object, so each test declares its log after the set it
        // watches and uses it only while both exist.
        QObject::connect(&s, &DeviviViriSet::Changed, [this](bool m) { values.push_back(m); });
    }
    // Hands back what was logged and leaves the log empty, so each check sees only the signals
    // since the previous take.
    std::vector<bool> take() { return std::exchange(values, {}); }
};

// Spaces are removed so expected bytes can be written in readable groups.
QByteArray fromHex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

QStringList names(const DeviviViriSet& s)
{
    QStringList n;
    for (const auto& c : s.Combinations)
        n << c.Name();
    return n;
}

QStringList colourNames(const MoodCombination& c)
{
    QStringList n;
    for (const auto& col : c.setColors)
        n << col.name;
    return n;
}

// A set with every colour kind and values that test the number texts.
void fill(DeviviViriSet& s)
{
    // NewSet comes first so a combination exists for AddColor; the arguments are name, kind, r, g,
    // b, four values (the fourth -1 unless CMYK) and a system name.
    s.NewSet();
    s.Name = QStringLiteral("Frühling am Fluss");
    // Kind 0 is a system colour and keeps its system name; other kinds replace it with the kind's
    // name.
    s.AddColor(QStringLiteral("Maigrün"), 0, 120, 200, 80, 71.25, -40.5, 45.125, -1, QStringLiteral("CIELAB Atlas"));
    // The long fraction checks that the number text carries a double's full precision through a
    // round trip.
    s.AddColor(QStringLiteral("L*a*b* 50.00  0.10  -3.33"), 1, 119, 118, 125, 50, 0.1, -3.3333333333333335, -1,
               QStringLiteral("ignored"));
    // View 4 for the first combination, so a non-default view is saved.
    s.SetDisplayIndex(4);
    // AddCombination makes the new combination current, so the following colours go into it.
    s.AddCombination(QStringLiteral("Abend"));
    s.AddColor(QStringLiteral("HLC 200  40  30"), 2, 0, 100, 120, 200, 40, 30, -1, {});
    s.AddColor(QStringLiteral("RGB 255  128  0"), 3, 255, 128, 0, 255, 128, 0, -1, {});
    s.AddColor(QStringLiteral("CMYK 10  20  30  40"), 4, 130, 110, 90, 10, 20, 30, 40, {});
    // Tiny, large and negative-zero values; the round-trip test expects them written as 1e-07,
    // 123456789.125 and -0.
    s.AddColor(QStringLiteral("Winzig"), 1, 0, 0, 0, 1e-7, 123456789.125, -0.0, -1, {});
    // An empty name becomes "Kombination" plus the combination count, here 2; this one stays
    // without colours.
    s.AddCombination(QString());
    s.currentCombination = 0;
}

}

// The model's edge cases as the tool's window meets them.
TEST(MoodSetModel, NewSetNamesAndRemoval)
{
    DeviviViriSet s;
    // Before NewSet a set has the default name, no combinations and counts as modified.
    EXPECT_EQ(s.Name, QStringLiteral("Namenlos"));
    EXPECT_TRUE(s.Combinations.empty());
    EXPECT_TRUE(s.isModified);
    ChangedLog log(s);
    // Without a combination the per-combination operations do nothing.
    s.AddColor(QStringLiteral("x"), 1, 0, 0, 0, 0, 0, 0, -1, {});
    s.RemoveColor(0);
    s.SetDisplayIndex(2);
    EXPECT_TRUE(log.take().empty());

    s.NewSet();
    // NewSet sends true and then false, so it ends unmodified with a single default combination.
    EXPECT_EQ(log.take(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(s.isModified);
    EXPECT_EQ(names(s), QStringList{QStringLiteral("Kombination 0")});
    EXPECT_EQ(s.currentCombination, 0);
    EXPECT_EQ(s.Combinations[0].displayIndex, 0);
    EXPECT_EQ(s.Combinations[0].selectedIndex, -1);
    EXPECT_TRUE(s.fileReference.isEmpty());

    // The only combination is never removed, and nothing is sent.
    s.RemoveCombination();
    EXPECT_TRUE(log.take().empty());
    s.AddCombination({});
    s.AddCombination({});
    EXPECT_EQ(names(s), QStringList({"Kombination 0", "Kombination 1", "Kombination 2"}));
    EXPECT_EQ(s.currentCombination, 2);
    // Removal leaves currentCombination at 2, which is now past the end.
    s.RemoveCombination();
    EXPECT_EQ(s.currentCombination, 2);
    EXPECT_EQ(names(s), QStringList({"Kombination 0", "Kombination 1"}));
    // currentCombination names nothing until the caller selects a row.
    log.take();
    // With current out of range DeleteAllColors does nothing and sends nothing.
    s.DeleteAllColors();
    EXPECT_TRUE(log.take().empty());
    s.currentCombination = 1;
    // The new name comes from the count of combinations (2), not from the current index.
    s.AddCombination({});
    EXPECT_EQ(names(s), QStringList({"Kombination 0", "Kombination 1", "Kombination 2"}));
    EXPECT_EQ(log.take(), std::vector<bool>{true});

    s.Name = QStringLiteral("Umbenannt");
    s.currentCombination = 0;
    // Setting the view it already has sends nothing; of the two calls with 3 only the first sends
    // true.
    s.SetDisplayIndex(0);
    EXPECT_TRUE(log.take().empty());
    s.SetDisplayIndex(3);
    s.SetDisplayIndex(3);
    EXPECT_EQ(log.take(), std::vector<bool>{true});
    EXPECT_EQ(s.Combinations[0].DisplayName(), QStringLiteral("Kreise"));
    // An index with no view name is stored as given and shows an empty display name.
    s.SetDisplayIndex(9);
    EXPECT_EQ(s.Combinations[0].DisplayName(), QString());
}

TEST(MoodSetModel, ColoursAndReordering)
{
    DeviviViriSet s;
    s.NewSet();
    ChangedLog log(s);
    // Kind 2 drops the given system name and takes "HLC"; the kind-0 colour next keeps its own.
    s.AddColor(QStringLiteral("Ton"), 2, 255, 128, 0, 30, 60, 70, -1, QStringLiteral("CIELAB Atlas"));
    s.AddColor(QStringLiteral("Sys"), 0, 1, 2, 3, 50, 1, 2, -1, QStringLiteral("CIELAB Atlas"));
    const auto& c = s.Combinations[0].setColors;
    EXPECT_EQ(c[0].sysName, QStringLiteral("HLC"));
    EXPECT_EQ(c[1].sysName, QStringLiteral("CIELAB Atlas"));
    EXPECT_EQ(c[0].ListRow(), QStringList({"Ton", "255", "128", "0"}));
    EXPECT_EQ(c[0].RGBColor(), QColor(255, 128, 0));
    // Both indices are out of range and the colours stay, yet the log shows one true for each of
    // the two adds and each of the two removals.
    s.RemoveColor(-1);
    s.RemoveColor(7);
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(log.take(), (std::vector<bool>{true, true, true, true}));

    // ReorderColor takes the colour at from out and inserts it at to: A B C D without A is B C D,
    // and A at 2 gives B C A D. An index out of range, or from equal to to, keeps the order, and
    // every call still sends one true.
    const struct {
        int from, to;
        const char* result;
    } moves[] = {{0, 2, "B C A D"}, {3, 0, "D A B C"}, {-1, 2, "A B C D"}, {1, -1, "A B C D"}, {1, 4, "A B C D"}, {2, 2, "A B C D"}};
    for (const auto& m : moves) {
        s.DeleteAllColors();
        for (const char* n : {"A", "B", "C", "D"})
            s.AddColor(QLatin1String(n), 1, 0, 0, 0, 0, 0, 0, -1, {});
        // Clears the signals of the refill so only the reorder's are counted.
        log.take();
        s.ReorderColor(m.from, m.to);
        EXPECT_EQ(colourNames(s.Combinations[0]).join(u' '), QLatin1String(m.result)) << m.from << " to " << m.to;
        EXPECT_EQ(log.take(), std::vector<bool>{true});
    }
}

// Separators inside names never reach the file: they are removed where names come in, and
// the writer writes only clean names.
TEST(MoodSetModel, NamesWithSeparators)
{
    // The three separators of the format: 0x05 between items, carriage return between lines,
    // U+F8FF between the fields of a colour line.
    const QString dirty = QStringLiteral("A\x05" "B\r" "C\uF8FF" "D");
    DeviviViriSet s;
    s.NewSet();
    s.AddCombination(dirty);
    // Index 1, because NewSet already made combination 0; AddCombination strips the separators.
    EXPECT_EQ(s.Combinations[1].Name(), QStringLiteral("ABCD"));
    s.SetCombinationName(dirty + dirty);
    EXPECT_EQ(s.Combinations[1].Name(), QStringLiteral("ABCDABCD"));
    s.AddColor(dirty, 0, 1, 2, 3, 4, 5, 6, -1, dirty);
    EXPECT_EQ(s.Combinations[1].setColors[0].name, QStringLiteral("ABCD"));
    EXPECT_EQ(s.Combinations[1].setColors[0].sysName, QStringLiteral("ABCD"));
    // Assigning Name directly does not clean it; the writer must.
    s.Name = dirty;
    const QByteArray bytes = s.SaveData();
    // Two item separators: one after the set name and one between the two combinations, so none
    // came from the name itself.
    EXPECT_EQ(bytes.count('\x05'), 2);
    QString name;
    std::vector<MoodCombination> read;
    ASSERT_TRUE(DeviviViriSet::ParseData(bytes, name, read));
    EXPECT_EQ(name, QStringLiteral("ABCD"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1], s.Combinations[1]);
}

TEST(MoodSetFile, EmptySetIsTwentySevenBytes)
{
    DeviviViriSet s;
    s.NewSet();
    // The exact bytes of a fresh set after NewSet; parsing them must give back the same name and
    // combinations.
    const QByteArray expected = fromHex("4E 61 6D 65 6E 6C 6F 73 05 4B 6F 6D 62 69 6E 61 74 69 6F 6E 20 30 0D 30 0D 2D 31");
    EXPECT_EQ(s.SaveData(), expected);
    QString name;
    std::vector<MoodCombination> read;
    ASSERT_TRUE(DeviviViriSet::ParseData(expected, name, read));
    EXPECT_EQ(name, s.Name);
    EXPECT_EQ(read, s.Combinations);
}

// Written and read back, a set is equal, and written again it gives the same bytes.
TEST(MoodSetFile, RoundTripIsByteExact)
{
    DeviviViriSet s;
    fill(s);
    const QByteArray bytes = s.SaveData();
    // One item separator after the set name and one between each pair of the three combinations.
    EXPECT_EQ(bytes.count('\x05'), 3);
    const QString text = QString::fromUtf8(bytes);
    // Everything after the set name is split into lines; colour lines are those with field
    // separators, and each has nine, giving ten fields, while head lines have none.
    for (const QString& line : text.split(u'\x05').mid(1).join(u'\r').split(u'\r')) {
        if (line.contains(QChar(0xF8FF))) {
            EXPECT_EQ(line.count(QChar(0xF8FF)), 9) << line.toStdString();
        }
    }
    // The last field of an L*a*b* colour is the kind's name, not the "ignored" text given to
    // AddColor.
    EXPECT_TRUE(text.contains(QStringLiteral("Winzig\uF8FF" "1\uF8FF" "0\uF8FF" "0\uF8FF" "0\uF8FF" "1e-07\uF8FF" "123456789.125\uF8FF" "-0\uF8FF" "-1\uF8FF" "L*a*b*")));
    QString name;
    std::vector<MoodCombination> read;
    ASSERT_TRUE(DeviviViriSet::ParseData(bytes, name, read));
    EXPECT_EQ(name, s.Name);
    EXPECT_EQ(read, s.Combinations);
    // A set built from the parsed values must write the same bytes again.
    DeviviViriSet back;
    back.Name = name;
    back.Combinations = read;
    EXPECT_EQ(back.SaveData(), bytes);
}

// Whatever the writer writes opens again, whichever colour ends the file: a system colour
// without a system name, kinds the tool does not know, extreme numbers, and the colours a
// file brought in with an unusual last field (kept as read, but written with the kind's name).
TEST(MoodSetFile, EverySetTheWriterWritesOpensAgain)
{
    // Infinity goes into the fourth value of the "extreme numbers" case.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        MoodColor colour;
    } cases[] = {
        {"system colour without a system", MoodColor(QStringLiteral("Rot"), 0, 204, 6, 5, 41.5, 63.2, 46, -1, {})},
        {"system colour with its system", MoodColor(QStringLiteral("Rot"), 0, 204, 6, 5, 41.5, 63.2, 46, -1,
                                                    QStringLiteral("CIELAB Atlas"))},
        {"system named like a kind", MoodColor(QStringLiteral("Rot"), 0, 1, 2, 3, 4, 5, 6, -1, QStringLiteral("L*a"))},
        {"system name of separators only", MoodColor(QStringLiteral("x"), 0, 1, 2, 3, 4, 5, 6, -1, QStringLiteral("\uF8FF\r\x05"))},
        {"nameless L*a*b* colour", MoodColor({}, 1, 0, 0, 0, 0, 0, 0, -1, {})},
        {"HLC", MoodColor(QStringLiteral("HLC 1 2 3"), 2, 9, 9, 9, 1, 2, 3, -1, QStringLiteral("anders"))},
        {"RGB", MoodColor(QStringLiteral("RGB"), 3, 255, 255, 255, 255, 255, 255, -1, {})},
        {"CMYK", MoodColor(QStringLiteral("CMYK"), 4, 1, 2, 3, 100, 0, 50.5, 7, {})},
        {"unknown kind 5 without a name", MoodColor(QStringLiteral("?"), 5, 1, 2, 3, 4, 5, 6, 7, {})},
        {"unknown kind -1 with a name", MoodColor(QStringLiteral("?"), -1, 1, 2, 3, 4, 5, 6, 7, QStringLiteral("x"))},
        {"extreme integers", MoodColor(QStringLiteral("Grenzen"), std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -1,
                                       0, 0, 0, 0, {})},
        {"extreme numbers", MoodColor(QStringLiteral("Zahlen"), 0, 0, 0, 0, 1e308, -4.9e-324, -0.0, inf, {})},
    };
    // Colours as a file brings them in: kinds 1 to 4 keep whatever their last field held.
    MoodColor readLab(QStringLiteral("Gelesen"), 1, 1, 2, 3, 50, 0, 0, -1, {});
    // The system name is overwritten after construction to mimic what a file brought in; these
    // colours are written with the kind's name instead.
    readLab.sysName = QStringLiteral("L*a");
    MoodColor readCmykEmpty(QStringLiteral("Leer"), 4, 1, 2, 3, 1, 2, 3, 4, {});
    readCmykEmpty.sysName.clear();
    MoodColor readRgbOther(QStringLiteral("Fremd"), 3, 1, 2, 3, 1, 2, 3, -1, {});
    readRgbOther.sysName = QStringLiteral("Fremdsystem");
    const struct {
        const char* what;
        MoodColor colour;
    } asRead[] = {{"L*a*b* read with a cut kind name", readLab},
                  {"CMYK read without a kind name", readCmykEmpty},
                  {"RGB read with a system name", readRgbOther}};
    // A second colour, so each case colour is tried both as the first and as the last colour of
    // the file.
    const MoodColor other(QStringLiteral("Blau"), 1, 0, 0, 255, 30, 60, -100, -1, {});

    auto check = [&](const char* what, const MoodColor& colour, bool exact) {
        for (const bool last : {true, false}) {
            const std::string label = std::string(what) + (last ? ", last" : ", first");
            DeviviViriSet s;
            s.NewSet();
            s.AddCombination(QStringLiteral("Zweite"));
            auto& colours = s.Combinations.back().setColors;
            // Assigned directly so the colour keeps its system name as built, bypassing AddColor's
            // cleaning.
            colours = last ? std::vector<MoodColor>{other, colour} : std::vector<MoodColor>{colour, other};
            const QByteArray bytes = s.SaveData();
            QString name;
            std::vector<MoodCombination> read;
            QString why;
            ASSERT_TRUE(DeviviViriSet::ParseData(bytes, name, read, &why)) << label << ": " << why.toStdString();
            EXPECT_EQ(name, s.Name) << label;
            ASSERT_EQ(read.size(), 2u) << label;
            // Values are compared only when the fourth value is finite and the colour is not one
            // of the as-read cases; the others must still write the same bytes again.
            if (exact) {
                EXPECT_EQ(read, s.Combinations) << label;
            }
            DeviviViriSet back;
            back.Name = name;
            back.Combinations = read;
            EXPECT_EQ(back.SaveData(), bytes) << label;
        }
    };
    for (const auto& k : cases)
        check(k.what, k.colour, std::isfinite(k.colour.v4));
    for (const auto& k : asRead)
        check(k.what, k.colour, false);
}

// Damaged files are refused with a reason; nothing read is handed out.
TEST(MoodSetFile, MalformedFilesAreRefused)
{
    DeviviViriSet good;
    fill(good);
    const QByteArray bytes = good.SaveData();
    // The field separator in UTF-8; cutting one byte into it makes the "inside a character" case.
    const QByteArray fields = QString(QChar(0xF8FF)).toUtf8();
    // A colour line with nine fields, one short of the ten it needs.
    const QByteArray line9 = "Rot" + fields + "1" + fields + "255" + fields + "0" + fields + "0" + fields + "50" +
                             fields + "70" + fields + "60" + fields + "-1";
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"only a name", "Namenlos"},
        {"empty file", ""},
        {"head lines missing", "Set\x05Kombination 0\r0"},
        {"colour line with nine fields", "Set\x05K\r0\r-1\r" + line9},
        {"truncated inside a colour line", bytes.left(bytes.lastIndexOf(fields) - 3)},
        {"truncated inside a character", bytes.left(bytes.indexOf(fields) + 1)},
        {"not UTF-8", "Set\x05K\xFF\r0\r-1"},
        // A file cut at a boundary: the last item stops short, though every line it has is whole.
        {"cut after a colour line's ninth field", "Set\x05K\r0\r-1\r" + line9 + fields},
        {"cut inside a kind's name", "Set\x05K\r0\r-1\r" + line9 + fields + "L*a"},
        {"cut after a head line", "Set\x05K\r0\r"},
        {"cut inside the selected colour", "Set\x05K\r0\r-"},
        {"cut after an item separator", "Set\x05K\r0\r-1\x05"},
    };
    for (const auto& k : cases) {
        // Sentinel outputs: a refused file must leave the name and the one-element vector as they
        // were.
        QString name = QStringLiteral("unverändert");
        std::vector<MoodCombination> read(1);
        QString why;
        EXPECT_FALSE(DeviviViriSet::ParseData(k.data, name, read, &why)) << k.what;
        EXPECT_FALSE(why.isEmpty()) << k.what;
        EXPECT_EQ(name, QStringLiteral("unverändert")) << k.what;
        EXPECT_EQ(read.size(), 1u) << k.what;
    }
    // What the format allows: an empty item, non-numbers as 0, a view outside 0..5.
    QString name;
    std::vector<MoodCombination> read;
    // The double item separator gives an empty item, read as a default combination; "zwölf" as the
    // view reads as 0, and the colour line is completed with its tenth field.
    ASSERT_TRUE(DeviviViriSet::ParseData(QByteArray("Set\x05\x05K\rzwölf\r-1\r") + line9 + fields + "L*a*b*", name, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], MoodCombination());
    EXPECT_EQ(read[1].displayIndex, 0);
    // A view of 77 is kept as read.
    ASSERT_TRUE(DeviviViriSet::ParseData("Set\x05K\r77\r-1", name, read));
    EXPECT_EQ(read[0].displayIndex, 77);
}

// A colour line with more than ten fields is read from its first ten; what follows is
// ignored, also a field separator at the end.
TEST(MoodSetFile, ColourLinesReadFromTheirFirstTenFields)
{
    // The field separator as UTF-8 bytes.
    const QByteArray f = QString(QChar(0xF8FF)).toUtf8();
    const QByteArray line10 = "Rot" + f + "1" + f + "255" + f + "0" + f + "0" + f + "50" + f + "70" + f + "60" + f +
                              "-1" + f + "L*a*b*";
    const struct {
        const char* what;
        QByteArray line;
    } cases[] = {
        {"ten fields", line10},
        {"eleven fields", line10 + f + "mehr"},
        {"eleven fields, the last empty", line10 + f},
        {"twelve fields", line10 + f + "7" + f + "noch mehr"},
    };
    // The tenth field becomes the system name.
    const MoodColor expected(QStringLiteral("Rot"), 1, 255, 0, 0, 50, 70, 60, -1, QStringLiteral("L*a*b*"));
    for (const auto& k : cases) {
        QString name;
        std::vector<MoodCombination> read;
        QString why;
        // The line first and the line at the very end of the file.
        for (const QByteArray& item : {k.line + "\r" + line10, line10 + "\r" + k.line}) {
            // Head lines: view 0 and selected colour 0.
            ASSERT_TRUE(DeviviViriSet::ParseData("Set\x05K\r0\r0\r" + item, name, read, &why))
                << k.what << ": " << why.toStdString();
            ASSERT_EQ(read.size(), 1u) << k.what;
            ASSERT_EQ(read[0].setColors.size(), 2u) << k.what;
            EXPECT_EQ(read[0].setColors[0], expected) << k.what;
            EXPECT_EQ(read[0].setColors[1], expected) << k.what;
            EXPECT_EQ(read[0].selectedIndex, 0) << k.what;
        }
    }
}

class MoodSetFiles : public ::testing::Test {
protected:
    // Removed with its contents when the fixture ends.
    QTemporaryDir dir;
    QStringList messages;
    QStringList asked;
    QString answer;

    void SetUp() override
    {
        // The systems folder goes into the temporary directory; the dialogs are then expected to
        // start in its sibling folder "Colour Mood Sets".
        CSFiles::CSystemsFolder = dir.path() + QStringLiteral("/Colour Systems");
        auto& h = SystemsPrompts::Get();
        // Messages and dialog requests are recorded, and each dialog returns answer; an empty
        // answer counts as a cancel.
        h.message = [this](const QString&, const QString& text) { messages << text; };
        h.saveFile = [this](const SystemsPrompts::FileDialogRequest& r) {
            asked << QStringLiteral("save ") + r.suggestedName + QStringLiteral(" in ") + r.initialFolder;
            return answer;
        };
        h.openFile = [this](const SystemsPrompts::FileDialogRequest& r) {
            asked << QStringLiteral("open in ") + r.initialFolder;
            return answer;
        };
    }
    void TearDown() override
    {
        // Resets the hooks so no later test calls lambdas that captured this fixture.
        SystemsPrompts::Get() = {};
        // -1 turns write failure injection off, also when a test stopped before doing it itself.
        AtomicSave::Testing::FailWritesAfter(-1, 0);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        // A missing file reads as a marker text, so comparing it with real file bytes fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Saving asks once for a file (the dialog gives the name its ending), writes the chosen file
// as it is, then saves there without asking; a cancelled dialog writes nothing and leaves the
// set modified.
TEST_F(MoodSetFiles, SaveAsksOnceThenWritesInPlace)
{
    DeviviViriSet s;
    fill(s);
    ChangedLog log(s);
    const QString folder = dir.path() + QStringLiteral("/Colour Mood Sets");
    answer.clear();
    // A cancelled dialog makes Save return false, and the set stays modified while the log gets
    // one true.
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.isModified);
    EXPECT_EQ(log.take(), std::vector<bool>{true});
    // The chosen path lies in a folder the test never created.
    answer = folder + QStringLiteral("/Fluss.nvms");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(log.take(), std::vector<bool>{false});
    EXPECT_EQ(s.fileReference, folder + QStringLiteral("/Fluss.nvms"));
    EXPECT_EQ(read(s.fileReference), s.SaveData());
    // Both Save calls asked; the suggestion is the set's name with ".nvms" in the mood-set folder.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], QStringLiteral("save Frühling am Fluss.nvms in ") + folder);
    s.AddCombination(QStringLiteral("Nacht"));
    // With fileReference set, Save writes there without another dialog.
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(read(s.fileReference), s.SaveData());
    EXPECT_TRUE(messages.isEmpty());
}

// A save that fails part-way (a full disk) keeps the old file byte for byte and says so.
TEST_F(MoodSetFiles, FailedSaveKeepsTheOldFile)
{
    DeviviViriSet s;
    fill(s);
    const QString path = dir.path() + QStringLiteral("/Set.nvms");
    ASSERT_TRUE(s.SaveTo(path));
    const QByteArray before = read(path);
    s.AddCombination(QStringLiteral("Neu"));
    ChangedLog log(s);
    // Arms the write failure with ENOSPC, the full-disk error, so the next SaveTo fails part-way.
    AtomicSave::Testing::FailWritesAfter(10, ENOSPC);
    EXPECT_FALSE(s.SaveTo(path));
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    EXPECT_EQ(read(path), before);
    EXPECT_TRUE(s.isModified);
    // The failed save sends one true and keeps the set modified.
    EXPECT_EQ(log.take(), std::vector<bool>{true});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Set.nvms")));
    EXPECT_FALSE(s.lastError.isEmpty());
    // Only the old file remains; no partial or temporary file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Set.nvms")});
}

// Opening takes a sound file whole; a cancel or a damaged file leaves the open set, its file
// and its modified state as they were.
TEST_F(MoodSetFiles, OpenKeepsTheSetOnCancelOrDamage)
{
    DeviviViriSet saved;
    fill(saved);
    const QString good = dir.path() + QStringLiteral("/Gut.nvms");
    ASSERT_TRUE(saved.SaveTo(good));
    const QString bad = dir.path() + QStringLiteral("/Kaputt.nvms");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Text without any item separator, which ParseData refuses like "only a name".
        f.write(QByteArray("Nur ein Name"));
    }
    DeviviViriSet s;
    s.NewSet();
    s.AddColor(QStringLiteral("Offen"), 1, 0, 0, 0, 1, 2, 3, -1, {});
    ChangedLog log(s);
    answer.clear();
    EXPECT_FALSE(s.Open());
    answer = bad;
    EXPECT_FALSE(s.Open());
    // Cancel, the damaged file and a missing file all leave the set alone and send nothing; only
    // the damaged and the missing file give a message.
    EXPECT_FALSE(s.OpenFrom(dir.path() + QStringLiteral("/fehlt.nvms")));
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(s.isModified);
    EXPECT_TRUE(s.fileReference.isEmpty());
    EXPECT_EQ(colourNames(s.Combinations[0]), QStringList{QStringLiteral("Offen")});
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Kaputt.nvms")));

    answer = good;
    // currentCombination is 0 after the open as well.
    s.currentCombination = 0;
    ASSERT_TRUE(s.Open());
    // A successful open sends one false, leaving the set unmodified with the file's contents and
    // path.
    EXPECT_EQ(log.take(), std::vector<bool>{false});
    EXPECT_EQ(s.Name, saved.Name);
    EXPECT_EQ(s.Combinations, saved.Combinations);
    EXPECT_EQ(s.currentCombination, 0);
    EXPECT_EQ(s.fileReference, good);
    EXPECT_EQ(asked.last(), QStringLiteral("open in ") + dir.path() + QStringLiteral("/Colour Mood Sets"));
}

// A set saved to its file opens again: a system colour that names no system ends it.
TEST_F(MoodSetFiles, SavedSetOpensAgain)
{
    DeviviViriSet s;
    s.NewSet();
    // A system colour with no system name, last in the file.
    s.AddColor(QStringLiteral("Rot"), 0, 204, 6, 5, 41.5, 63.2, 46, -1, {});
    const QString path = dir.path() + QStringLiteral("/Rot.nvms");
    ASSERT_TRUE(s.SaveTo(path));
    DeviviViriSet back;
    ASSERT_TRUE(back.OpenFrom(path)) << back.lastError.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(back.Combinations, s.Combinations);
}

// The report text of the worked example, in both decimal forms, and the labels of every kind.
TEST(MoodExports, ReportText)
{
    DeviviViriSet s;
    s.NewSet();
    s.SetDisplayIndex(3);
    s.AddColor(QStringLiteral("egal"), 1, 100, 130, 120, 50, -20.5, 3, -1, {});
    // Lines are the set name, the combination name, the view's name, then one line per colour: its
    // label, a bar, and its RGB joined by dots; L*a*b* values get two decimals.
    EXPECT_EQ(s.GetPdfData(), QStringLiteral("Namenlos\nKombination 0\nKreise\nL*a*b* 50.00  -20.50  3.00|100.130.120\n"));
    // In a German locale the decimals take a comma while the RGB keeps its dots.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(s.GetPdfData(), QStringLiteral("Namenlos\nKombination 0\nKreise\nL*a*b* 50,00  -20,50  3,00|100.130.120\n"));
    // Restores the C locale so later tests format numbers as before.
    QLocale::setDefault(QLocale::c());

    s.DeleteAllColors();
    // Without colours only the three head lines are left.
    EXPECT_EQ(s.GetPdfData(), QStringLiteral("Namenlos\nKombination 0\nKreise\n"));
    const struct {
        MoodColor colour;
        const char* line;
    } kinds[] = {
        {MoodColor("Maigrün", 0, 120, 200, 80, 71.25, -40.5, 45.125, -1, "CIELAB Atlas"), "CIELAB Atlas / Maigrün|120.200.80"},
        {MoodColor("x", 2, 0, 100, 120, 200.4, 40.5, 30, -1, {}), "HLC     200  41  30|0.100.120"},
        {MoodColor("x", 3, 255, 128, 0, 255, 128, 0, -1, {}), "RGB     255  128  0|255.128.0"},
        {MoodColor("x", 4, 130, 110, 90, 10, 20, 30, 40, {}), "CMYK  10  20  30  40|130.110.90"},
        {MoodColor("x", 7, 1, 2, 3, 0, 0, 0, -1, {}), ""},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(k.colour.GetPDFData(), QString::fromUtf8(k.line)) << k.line;
}

class MoodExportToLibrary : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList asked;
    QStringList told;
    std::optional<QString> answer;

    void SetUp() override
    {
        // TAVORIN_SOURCE_DIR comes from the build; the system files are copied so that installing
        // writes only into the temporary folder.
        const QString from = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems");
        const QString to = dir.path() + QStringLiteral("/Colour Systems");
        QDir().mkpath(to);
        for (const QString& f : QDir(from).entryList(QDir::Files))
            QFile::copy(from + u'/' + f, to + u'/' + f);
        // The colour engine is set up in this order before any colour is converted, and
        // ScanAllSystems reads the copied folder.
        CSFiles::xparent = dir.path();
        CSFiles::CSystemsFolder = to;
        ColorEngineSetup::BuildCMYKSTEPS();
        CSFiles::ReadCMYKTavorinValues();
        CSFiles::InstallColourEngine();
        RGBSpaceConstants::BuildDefaultProfile(false);
        ColorEngineSetup::SetCalibrationCore();
        CSFiles::ScanAllSystems(to);
        // An empty optional means the name dialog was cancelled.
        SystemsPrompts::Get().askText = [this](const QString& label, const QString& initial) {
            asked << label + u':' + initial;
            return answer;
        };
        SystemsPrompts::Get().message = [this](const QString&, const QString& text) { told << text; };
    }
    void TearDown() override { SystemsPrompts::Get() = {}; }
};

// Colours are exported from the values they were entered in (a system colour from its own
// L*a*b*, not its clipped screen RGB), named after the combination; an empty combination
// exports nothing.
TEST_F(MoodExportToLibrary, CombinationBecomesASystem)
{
    DeviviViriSet s;
    s.NewSet();
    s.SetCombinationName(QStringLiteral("Blau"));
    answer = QStringLiteral("Meer");
    // An empty combination exports nothing, asks for no name and tells the user once, naming the
    // combination in quotes.
    EXPECT_FALSE(s.ExportToBCS());
    EXPECT_TRUE(asked.isEmpty());
    // The user is told why nothing happens.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("„Blau“"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("keine Farben"))) << told[0].toStdString();
    told.clear();

    // A saturated system colour far outside the working space's gamut.
    s.AddColor(QStringLiteral("Tiefblau"), 0, 0, 40, 160, 30, 60, -110.125, -1, QStringLiteral("CIELAB Atlas"));
    s.AddColor(QStringLiteral("HLC"), 2, 0, 0, 0, 200, 40, 30, -1, {});
    s.AddColor(QStringLiteral("RGB"), 3, 255, 128, 0, 255, 128, 0, -1, {});
    s.AddColor(QStringLiteral("CMYK"), 4, 0, 0, 0, 10, 20, 30, 40, {});
    const QStringList lines = s.Current()->ExportLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Blau 0\t30.00\t60.00\t-110.13"));
    // The other kinds must match CompleteColor set from the values in their own kind.
    CompleteColor hlc;
    hlc.SetTo(ColorSetKind::HLC, 200, 40, 30, {});
    EXPECT_EQ(lines[1], QStringLiteral("Blau 1\t") + hlc.CLFData());
    CompleteColor rgb;
    rgb.SetTo(ColorSetKind::RGB, 255, 128, 0, {});
    EXPECT_EQ(lines[2], QStringLiteral("Blau 2\t") + rgb.CLFData());
    CompleteColor cmyk;
    cmyk.CMYKSetTo(10, 20, 30, 40, false);
    EXPECT_EQ(lines[3], QStringLiteral("Blau 3\t") + cmyk.CLFData());
    // Checks that the CMYK conversion gave a lightness above 1 rather than a zero colour.
    EXPECT_GT(cmyk.L(), 1.0);

    // A cancelled name dialog stops the export; the dialog is labelled "Farbsystem Name" and
    // starts with the combination name.
    answer.reset();
    EXPECT_FALSE(s.ExportToBCS());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Farbsystem Name:Blau")});
    EXPECT_FALSE(CSFiles::ColourSystems()->contains(QStringLiteral("Herbst")));
    // The name is given with its ending; the system is listed without it and stored as Herbst.bcs.
    answer = QStringLiteral("Herbst.bcs");
    ASSERT_TRUE(s.ExportToBCS());
    EXPECT_TRUE(told.isEmpty());
    ASSERT_TRUE(CSFiles::ColourSystems()->contains(QStringLiteral("Herbst")));
    const QString installed = CSFiles::ColourSystems()->value(QStringLiteral("Herbst"));
    EXPECT_EQ(QFileInfo(installed).fileName(), QStringLiteral("Herbst.bcs"));
    std::vector<BcsFile::Record> records;
    ASSERT_EQ(BcsFile::ReadFile(installed, records), BcsFile::ReadStatus::Ok);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].name, QStringLiteral("Blau 0"));
    EXPECT_FLOAT_EQ(records[0].L, 30.0f);
    // The installed file stores the values as floats, so the rounded -110.13 is compared as a
    // float.
    EXPECT_FLOAT_EQ(records[0].b, -110.13f);
    EXPECT_EQ(records[3].name, QStringLiteral("Blau 3"));
}
