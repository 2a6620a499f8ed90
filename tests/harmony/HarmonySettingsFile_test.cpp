/*
 * Tests the thirteen-line harmony settings text. Write joins its lines with '\n' and puts no line
 * end after the last. Parse accepts LF, CR or CRLF line ends, reads missing trailing lines as
 * empty, and refuses malformed input with a reason while leaving the target settings untouched.
 * Save and Load go through AtomicSave, so a failed save keeps the old file and leaves no second
 * file in the folder. Most cases start from the shared sample() settings.
 */
#include "harmony/ColourHarmonies.h"
#include "harmony/HarmonySettingsFile.h"
#include "platform/text/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <gtest/gtest.h>

#include "HarmonySample.h"

namespace {


// Builds count groups of values copies of value, with '.' inside a group and '|' between groups;
// fields(2, 3, "0") gives "0.0.0|0.0.0". The tests use it to make point and modifier lines of a
// chosen shape.
QString fields(int count, int values, const QString& value)
{
    QStringList v, f;
    for (int i = 0; i < values; ++i)
        v << value;
    for (int i = 0; i < count; ++i)
        f << v.join(QLatin1Char('.'));
    return f.join(QLatin1Char('|'));
}

}

TEST(HarmonySettingsFile, WritesThirteenLinesWithoutAFinalLineEnd)
{
    HarmonySettings empty;
    empty.color1 = QStringLiteral("1#L*a*b*#50#0#0");
    const QByteArray text = HarmonySettingsFile::Write(empty);
    EXPECT_EQ(text.count('\n'), 12) << "also when lines 5 to 13 are empty";
    // Default settings write type 0, steps 6 and an empty limits line before the start colour,
    // which is the only line set here.
    EXPECT_TRUE(text.startsWith("0\n6\n\n1#L*a*b*#50#0#0\n\n"));
    const QByteArray full = HarmonySettingsFile::Write(sample());
    EXPECT_TRUE(full.startsWith("2\n8\n20|90\n"));
    EXPECT_EQ(full.count('\n'), 12);
    EXPECT_TRUE(full.endsWith("|" + fields(1, 51, QStringLiteral("0")).toUtf8()))
        << "no line end after line 13";
}

TEST(HarmonySettingsFile, RoundTripsInEveryLineEnd)
{
    const HarmonySettings s = sample();
    const QByteArray lf = HarmonySettingsFile::Write(s);
    // Each pass rewrites the LF text with one line-end style. Because Write(back) must equal lf,
    // output uses '\n' whatever style was read.
    for (const char* eol : {"\n", "\r", "\r\n"}) {
        QByteArray bytes = lf;
        bytes.replace("\n", eol);
        HarmonySettings back;
        QString why;
        ASSERT_TRUE(HarmonySettingsFile::Parse(bytes, back, &why)) << eol << why.toStdString();
        EXPECT_EQ(back.type, 2);
        EXPECT_EQ(back.steps, 8);
        EXPECT_EQ(back.limits, s.limits);
        EXPECT_EQ(back.color1, s.color1);
        EXPECT_EQ(back.color2, s.color2);
        EXPECT_EQ(back.points, s.points);
        EXPECT_EQ(back.modifiers, s.modifiers);
        EXPECT_EQ(HarmonySettingsFile::Write(back), lf);
        double lo = 0, hi = 0;
        ASSERT_TRUE(back.Limits(lo, hi));
        EXPECT_EQ(lo, 20);
        EXPECT_EQ(hi, 90);
    }
}

TEST(HarmonySettingsFile, SavesAtomicallyAndKeepsTheOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Harmonie.har"));
    ASSERT_TRUE(HarmonySettingsFile::Save(path, sample()));
    HarmonySettings back;
    ASSERT_TRUE(HarmonySettingsFile::Load(path, back));
    EXPECT_EQ(back.modifiers[2], sample().modifiers[2]);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The AtomicSave test hook is armed with 10 and ENOSPC so this save fails; it is disarmed at
    // once, before any ASSERT could leave the test early with the hook still set.
    AtomicSave::Testing::FailWritesAfter(10, ENOSPC);
    HarmonySettings other = sample();
    // The type is changed so that a completed write would differ from the bytes kept in before.
    other.type = 0;
    QString error;
    EXPECT_FALSE(HarmonySettingsFile::Save(path, other, &error));
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Exactly one file in the folder shows that the failed save left no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(HarmonySettingsFile, ShortFilesReadMissingLinesAsEmpty)
{
    HarmonySettings back;
    ASSERT_TRUE(HarmonySettingsFile::Parse("1\n25\n0|100\n2#HLC#10#50#20", back));
    EXPECT_EQ(back.steps, 25) << "kept as read; the window leaves its slider alone";
    EXPECT_TRUE(back.color2.isEmpty());
    for (const QString& m : back.modifiers)
        EXPECT_TRUE(m.isEmpty());
}

TEST(HarmonySettingsFile, RefusesMalformedFilesAndKeepsTheCurrentSettings)
{
    const QString good = QString::fromUtf8(HarmonySettingsFile::Write(sample()));
    // Replaces line number (1-based) of the valid sample text, so each case breaks exactly one
    // thing.
    auto withLine = [&good](int number, const QString& text) {
        QStringList lines = good.split(QLatin1Char('\n'));
        lines[number - 1] = text;
        return lines.join(QLatin1Char('\n')).toUtf8();
    };
    struct Case {
        const char* row;
        QByteArray bytes;
    };
    // The rows cover wrong line counts, non-numeric fields, type values outside the accepted set,
    // short or empty colour strings, and point and modifier lines whose field or number counts
    // differ from what fields() builds for sample().
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"three lines", "0\n6\n0|100"},
        {"fourteen lines", good.toUtf8() + "\n0"},
        {"type 7", withLine(1, QStringLiteral("7"))},
        {"type -1", withLine(1, QStringLiteral("-1"))},
        {"type not a number", withLine(1, QStringLiteral("Blau"))},
        {"steps not a number", withLine(2, QStringLiteral("viele"))},
        {"one limit", withLine(3, QStringLiteral("20"))},
        {"limits not numbers", withLine(3, QStringLiteral("a|b"))},
        {"start colour short", withLine(4, QStringLiteral("2#HLC#10"))},
        {"start colour empty", withLine(4, QString())},
        {"end colour broken", withLine(5, QStringLiteral("9"))},
        {"22 points", withLine(7, fields(3, 22, QStringLiteral("5")))},
        {"two point fields", withLine(6, fields(2, 21, QStringLiteral("5")))},
        {"52 modifiers", withLine(10, fields(3, 52, QStringLiteral("0")))},
        {"lightness field shorter", withLine(11, fields(1, 51, QStringLiteral("0")) + QStringLiteral("|0.0|") +
                                                     fields(1, 51, QStringLiteral("0")))},
        {"four modifier fields", withLine(12, fields(4, 51, QStringLiteral("0")))},
        {"fraction in a modifier", withLine(13, QStringLiteral("1,5|0|0"))},
        {"huge modifier", withLine(13, QStringLiteral("99999999|0|0"))},
    };
    for (const Case& c : cases) {
        HarmonySettings current = sample();
        const HarmonySettings before = current;
        QString why;
        EXPECT_FALSE(HarmonySettingsFile::Parse(c.bytes, current, &why)) << c.row;
        EXPECT_FALSE(why.isEmpty()) << c.row;
        // Comparing the written text compares every member at once: a refused Parse must leave
        // current exactly as it was.
        EXPECT_EQ(HarmonySettingsFile::Write(current), HarmonySettingsFile::Write(before)) << c.row;
    }
}

TEST(HarmonySettingsFile, AMissingFileIsToldNotThrown)
{
    HarmonySettings s;
    QString why;
    // Load reports the failure through its return value and a non-empty reason.
    EXPECT_FALSE(HarmonySettingsFile::Load(QStringLiteral("/nonexistent/Harmonie.har"), s, &why));
    EXPECT_FALSE(why.isEmpty());
}
