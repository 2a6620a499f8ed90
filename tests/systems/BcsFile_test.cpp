/*
 * Checks the .bcs colour-system format byte by byte through BcsFile's write and read helpers: the
 * header with its tag, two-language name fields and entry count, the records, the name-less table
 * variant, and how reading treats damaged or cut files. Writing goes through Writer in the order
 * Open, WriteHeader, WriteRecord, SetEntryCount, Commit, and only Commit replaces the file on
 * disk.
 */
#include "systems/BcsFile.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

using namespace BcsFile;

TEST(BcsFile, HeaderBytesOfGreys)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/Greys.bcs";
    ASSERT_TRUE(WriteFile(p, "clf", "Greys", 100, {}));
    const QByteArray b = readBytes(p);
    // The name is stored twice, as "English_Greys:German_Greys:", so the header grows by two bytes
    // per name byte: 66 + 2 * 5 gives 76 bytes, the last of which is read back as the enabled
    // flag.
    ASSERT_EQ(b.size(), 66 + 2 * 5);
    EXPECT_EQ(uint8_t(b[0]), 0x2C);
    EXPECT_EQ(b.mid(1, 3), "clf");
    EXPECT_EQ(uint8_t(b[4]), 0x05);
    EXPECT_EQ(b.mid(5, 40), "English_Colour system:German_Farbsystem:");
    // The entry count sits at bytes 45 and 46, low byte first: 100 is 0x64, 0x00.
    EXPECT_EQ(uint8_t(b[45]), 0x64);
    EXPECT_EQ(uint8_t(b[46]), 0x00);
    // This byte is the length of the 27-character name field that follows it.
    EXPECT_EQ(uint8_t(b[47]), 0x1B);
    EXPECT_EQ(b.mid(48, 27), "English_Greys:German_Greys:");
    EXPECT_EQ(uint8_t(b[75]), 0x01);
    Header h;
    ASSERT_TRUE(ReadHeader(p, h));
    EXPECT_EQ(h.tag, "clf");
    EXPECT_EQ(h.displayName, "Greys");
    EXPECT_EQ(h.storedCount, 100);
    EXPECT_TRUE(h.enabled);
}

TEST(BcsFile, RecordBytesOfWeiss)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/W.bcs";
    ASSERT_TRUE(WriteFile(p, "clf", "W", 1, {{"Weiss", 95.0f, -0.5f, 2.0f}}));
    const QByteArray b = readBytes(p);
    // Skips the 68-byte header of the one-byte name "W". A record is a length byte, the UTF-8
    // name, then L, a and b as four-byte floats, low byte first: 13 bytes plus the name.
    const QByteArray rec = b.mid(66 + 2);
    const QByteArray expected = QByteArray::fromHex("05") + "Weiss" + QByteArray::fromHex("0000BE42000000BF00000040");
    EXPECT_EQ(rec, expected);
}

TEST(BcsFile, EntryCountEncoding)
{
    // The count is kept as a signed 16-bit value: up to 32767 as is, above that as 65535 minus the
    // count, so 65536 gives -1 (0xFFFF), 70000 gives -4465 (0xEE8F) and 98303 gives -32768
    // (0x8000); DecodeEntryCount reverses this.
    struct Case { qint64 n; uint8_t lo, hi; qint64 back; } cases[] = {
        {0, 0x00, 0x00, 0}, {100, 0x64, 0x00, 100}, {32767, 0xFF, 0x7F, 32767},
        {65536, 0xFF, 0xFF, 65536}, {70000, 0x8F, 0xEE, 70000}, {98303, 0x00, 0x80, 98303},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString p = dir.path() + "/c.bcs";
        ASSERT_TRUE(WriteFile(p, "clf", "c", c.n, {}));
        const QByteArray b = readBytes(p);
        EXPECT_EQ(uint8_t(b[45]), c.lo) << "count " << c.n;
        EXPECT_EQ(uint8_t(b[46]), c.hi) << "count " << c.n;
        Header h;
        ASSERT_TRUE(ReadHeader(p, h));
        EXPECT_EQ(DecodeEntryCount(h.storedCount), c.back) << "count " << c.n;
    }
}

TEST(BcsFile, RoundTripValuesAndUtf8Names)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/Grün.bcs";
    std::vector<Record> in{{"Grün", 50.25f, 0.1f, -3.0f}, {"", 0, 0, 0}, {"Blau\u2022", -1.5f, 2.5f, 100.0f}};
    ASSERT_TRUE(WriteFile(p, "clf", "Grün", 3, in));
    const QByteArray b = readBytes(p);
    // "Grün" is five UTF-8 bytes, so it adds ten to the header; each record adds 13 bytes plus its
    // name, so the empty name costs 13 and "Blau•" 13 + 7.
    EXPECT_EQ(b.size(), 66 + 2 * 5 + (13 + 5) + 13 + (13 + 7));
    std::vector<Record> out;
    Header h;
    ASSERT_EQ(ReadFile(p, out, &h), ReadStatus::Ok);
    EXPECT_EQ(h.displayName, "Grün");
    ASSERT_EQ(out.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].name, in[i].name) << "row " << i;
        EXPECT_EQ(out[i].L, in[i].L) << "row " << i;
        EXPECT_EQ(out[i].a, in[i].a) << "row " << i;
        EXPECT_EQ(out[i].b, in[i].b) << "row " << i;
    }
    EXPECT_EQ(double(out[0].L), 50.25);
    EXPECT_EQ(out[0].a, 0.1f);
}

TEST(BcsFile, LongNamesAreCutNotWrapped)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/long.bcs";
    const QString longBase = QString(130, u'ä');
    const QString longName = QString(200, u'ü'); // 400 bytes
    Writer w;
    ASSERT_TRUE(w.Open(p));
    w.WriteHeader("clf", longBase);
    w.WriteRecord(longName, 1, 2, 3);
    w.WriteRecord("next", 4, 5, 6);
    w.SetEntryCount(2);
    // A name keeps only what its length byte can count, cut on a character boundary: 400 bytes of
    // 'ü' become 254. The display name is cut as well.
    EXPECT_EQ(w.CutNames(), 1);
    EXPECT_TRUE(w.BaseNameCut());
    ASSERT_TRUE(w.Commit());
    std::vector<Record> out;
    Header h;
    ASSERT_EQ(ReadFile(p, out, &h), ReadStatus::Ok);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name.toUtf8().size(), 254); // 127 two-byte characters
    // The record after the cut one still reads whole, so the cut name did not spill into it.
    EXPECT_EQ(out[1].name, "next");
    EXPECT_EQ(out[1].b, 6.0f);
    EXPECT_EQ(h.displayName.toUtf8().size(), 118);
}

TEST(BcsFile, ConversionTableVariant)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/tvrcmyk2labKZQ.bcs";
    std::vector<TableRecord> in{{1, 2, 3}, {4, 5, 6}, {7.5f, -8, 9}};
    ASSERT_TRUE(WriteTable(p, "clf", "tvrcmyk2labKZQ", 3, in));
    // A table record has no name and no length byte, only three floats: 12 bytes each after the
    // header of the 14-byte name.
    EXPECT_EQ(readBytes(p).size(), 66 + 2 * 14 + 36);
    std::vector<TableRecord> out;
    ASSERT_EQ(ReadTable(p, out), ReadStatus::Ok);
    EXPECT_EQ(out, in);
}

// Damaged files: no crash, the whole records before the damage, nothing invented.
TEST(BcsFile, DamagedFiles)
{
    QTemporaryDir dir;
    const QString good = dir.path() + "/good.bcs";
    ASSERT_TRUE(WriteFile(good, "clf", "good", 2, {{"A", 1, 2, 3}, {"Bee", 4, 5, 6}}));
    const QByteArray full = readBytes(good);
    // Header of the four-byte name "good": 66 + 2 * 4. Record "A" then spans 14 bytes (1 + 1 +
    // 12).
    const int header = 66 + 8;
    // Only a cut header gives TruncatedHeader; otherwise reading stops at the first incomplete
    // record, keeps the whole ones before it and reports Ok, even where a length byte points past
    // the end.
    struct Case { const char* what; QByteArray bytes; ReadStatus status; size_t records; } cases[] = {
        {"empty file", QByteArray(), ReadStatus::TruncatedHeader, 0},
        {"one byte", full.left(1), ReadStatus::TruncatedHeader, 0},
        {"cut in the name field", full.left(60), ReadStatus::TruncatedHeader, 0},
        {"header only", full.left(header), ReadStatus::Ok, 0},
        {"cut in the first record", full.left(header + 5), ReadStatus::Ok, 0},
        {"first record whole", full.left(header + 14), ReadStatus::Ok, 1},
        {"cut in the last value", full.left(full.size() - 1), ReadStatus::Ok, 1},
        {"length byte beyond the end", full.left(header + 14) + QByteArray(1, char(200)) + "xy", ReadStatus::Ok, 1},
        {"whole file", full, ReadStatus::Ok, 2},
    };
    for (const Case& c : cases) {
        const QString p = dir.path() + "/d.bcs";
        ASSERT_TRUE(writeBytes(p, c.bytes));
        std::vector<Record> out;
        EXPECT_EQ(ReadFile(p, out), c.status) << c.what;
        EXPECT_EQ(out.size(), c.records) << c.what;
        std::vector<TableRecord> table;
        // The result is not checked: the table reader only has to survive the same bytes.
        ReadTable(p, table);
    }
    std::vector<Record> out;
    EXPECT_EQ(ReadFile(dir.path() + "/missing.bcs", out), ReadStatus::CannotOpen);
}

TEST(BcsFile, GermanEntry)
{
    // The text after the first "German_" up to the next colon or the end; empty when there is no
    // such part.
    EXPECT_EQ(GermanEntry("English_Greys:German_Grautoene:"), "Grautoene");
    EXPECT_EQ(GermanEntry("English_Greys:"), "");
    EXPECT_EQ(GermanEntry("German_abc"), "abc");
    EXPECT_EQ(GermanEntry("German_aGerman_b:"), "a");
    EXPECT_EQ(TagOf(TypeField("jqv")), "jqv");
}

TEST(BcsFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/keep.bcs";
    ASSERT_TRUE(WriteFile(p, "clf", "keep", 1, {{"A", 1, 2, 3}}));
    const QByteArray before = readBytes(p);
    {
        Writer w;
        ASSERT_TRUE(w.Open(p));
        w.WriteHeader("clf", "other");
        w.WriteRecord("B", 1, 1, 1);
        // dropped without Commit
    }
    // The Writer went out of scope without Commit, so the earlier file must be untouched byte for
    // byte.
    EXPECT_EQ(readBytes(p), before);
}
