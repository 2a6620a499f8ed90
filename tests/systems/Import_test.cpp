/*
 * Tests the import side of colour systems: reading numbers with either decimal separator,
 * converting text colour lists into .bcs files, RGB lists through the colour engine, the readers
 * that fill colour arrays, the print tables loaded at start-up, and clearing the private temporary
 * folders of killed runs. Conversions go through ConvertToBinary and are read back with BcsFile.
 * Several tests change process-wide state (CSFiles' program folder, print-table lists and problem
 * list, or AtomicSave's write failure) and set it back before checking results.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/TypesExtends.h"
#include "TestUtil.h"
#include "platform/text/AtomicSave.h"

#include <gtest/gtest.h>

#include <QLockFile>

#include <cerrno>
#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <limits>

using BcsFile::Record;

TEST(TypesExtends, GetDouble)
{
    // The separator decides which character starts the fraction: with "." a comma ends the number
    // ("3,75" gives 3), with an empty separator only the integer part counts, and a second
    // separator ends the fraction ("1,2,3" gives 1.2).
    struct Case { const char* text; const char* sep; double value; } cases[] = {
        {"12,5", ",", 12.5}, {"-12,5", ",", -12.5}, {"-0,25", ",", -0.25}, {"12,05", ",", 12.05},
        {"7", ",", 7}, {"1,2,3", ",", 1.2}, {"1.234,5", ",", 1.734}, {"abc", ",", 0},
        {"12.05", ".", 12.05}, {"-3.5", ".", -3.5}, {"3,75", ".", 3}, {"12.5", ",", 12.5},
        {"12,5", "", 12}, {"42", "", 42},
        // Blanks and line ends end the fraction instead of shifting it.
        {"12,5 ", ",", 12.5}, {"-45,5\r", ",", -45.5}, {" 45,5", ",", 45.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TypesExtends::GetDouble(c.text, c.sep), c.value) << c.text << " with '" << c.sep << "'";
    // Empty when the text holds neither separator; "1,234.5" holds both and gives the point.
    EXPECT_EQ(TypesExtends::GetDecimalSeparator("52,3"), ",");
    EXPECT_EQ(TypesExtends::GetDecimalSeparator("1,234.5"), ".");
    EXPECT_EQ(TypesExtends::GetDecimalSeparator("52"), "");
}

namespace {

struct Converted {
    CSFiles::ConversionResult result;
    BcsFile::Header header;
    std::vector<Record> records;
};

// Each call writes the source under the given name and converts it to out.bcs in the same folder,
// replacing the previous call's result. The read's status is not checked, so a failed conversion
// shows as no records.
Converted convert(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    Converted c;
    const QString src = dir.path() + "/" + name;
    writeBytes(src, content);
    c.result = CSFiles::ConvertToBinary(src, dir.path() + "/out.bcs");
    BcsFile::ReadFile(c.result.destination, c.records, &c.header);
    return c;
}

}

TEST(Import, TextColourFilesOfEveryForm)
{
    // count is the stored entry count, which counts lines, not records: blank and whitespace-only
    // lines add to it without giving a record, an empty file counts one, and the single line of a
    // .dll file is taken as a header, giving 0 and no record.
    struct Case {
        const char* what;
        const char* name;
        QByteArray content;
        qint64 count;
        std::vector<Record> records;
    } cases[] = {
        {"comma", "Farben.clf", "Rot\t50,5\t60\t40\nBlau\t30\t-10,25\t-45,5\n", 2,
         {{"Rot", 50.5f, 60, 40}, {"Blau", 30, -10.25f, -45.5f}}},
        {"blank lines", "Farben.clf", "Rot\t50,5\t60\t40\n\nBlau\t30\t-10,25\t-45,5\n\n", 4,
         {{"Rot", 50.5f, 60, 40}, {"Blau", 30, -10.25f, -45.5f}}},
        {"point, CRLF", "p.clf", "A\t1.5\t-2.25\t3\r\nB\t4\t5\t6\r\n", 2, {{"A", 1.5f, -2.25f, 3}, {"B", 4, 5, 6}}},
        {"CR only", "p.clf", "A\t1,5\t2\t3\rB\t4\t5,75\t6\r", 2, {{"A", 1.5f, 2, 3}, {"B", 4, 5.75f, 6}}},
        {"first line whole numbers, later comma", "g.clf", "Weiss\t100\t0\t0\nGrau\t50,5\t0,5\t-0,5\n", 2,
         {{"Weiss", 100, 0, 0}, {"Grau", 50.5f, 0.5f, -0.5f}}},
        {"first line blank", "g.clf", "\nGrau\t50,5\t1\t2\n", 2, {{"Grau", 50.5f, 1, 2}}},
        {"whitespace-only line", "g.clf", "A\t1\t2\t3\n \t \nB\t4\t5\t6", 3, {{"A", 1, 2, 3}, {"B", 4, 5, 6}}},
        {"blanks around values", "g.clf", "A\t 1,5 \t2 \t 3\n", 1, {{"A", 1.5f, 2, 3}}},
        {"name only", "n.clf", "Nur Name\n", 1, {{"Nur Name", 0, 0, 0}}},
        {"not a number", "n.clf", "X\tabc\t1\t\n", 1, {{"X", 0, 1, 0}}},
        {"utf-8 name", "u.jqv", "Grün \u2022 ∆\t1\t2\t3\n", 1, {{"Grün \u2022 ∆", 1, 2, 3}}},
        {"empty file", "e.clf", "", 1, {}},
        {"dll: header only", "h.dll", "A\t1\t2\t3\n", 0, {}},
        {"fields after the fourth", "f.fog", "A\t1\t2\t3\t4\t5\n", 1, {{"A", 1, 2, 3}}},
        {"RGB chart", "Chart.rgb", "A01 255000000\t53,2\t80,1\t67,2\n", 1, {{"A01 255000000", 53.2f, 80.1f, 67.2f}}},
        {"second chart range", "Book.kzq", "K-0001 000050100020\t50\t-1\t-2\n", 1,
         {{"K-0001 000050100020", 50, -1, -2}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const Converted r = convert(dir, c.name, c.content);
        ASSERT_TRUE(r.result.ok) << c.what << ": " << r.result.error.toStdString();
        EXPECT_EQ(BcsFile::DecodeEntryCount(r.header.storedCount), c.count) << c.what;
        ASSERT_EQ(r.records.size(), c.records.size()) << c.what;
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(r.records[i].name, c.records[i].name) << c.what << " row " << i;
            EXPECT_EQ(r.records[i].L, c.records[i].L) << c.what << " row " << i;
            EXPECT_EQ(r.records[i].a, c.records[i].a) << c.what << " row " << i;
            EXPECT_EQ(r.records[i].b, c.records[i].b) << c.what << " row " << i;
        }
        // The tag is the source's last three characters, the display name the file name without
        // its four-character extension.
        EXPECT_EQ(r.header.tag, QString(c.name).right(3)) << c.what;
        EXPECT_EQ(r.header.displayName, QString(c.name).chopped(4)) << c.what;
    }
}

TEST(Import, TagKeepsCaseAndEntryCountAbove65535)
{
    QTemporaryDir dir;
    // The extension's case carries into the tag.
    EXPECT_EQ(convert(dir, "Farben.CLF", "A\t1\t2\t3\n").header.tag, "CLF");
    QByteArray many;
    // Every second line is blank: 70000 lines give 35000 records, and the count 70000 is stored as
    // 65535 - 70000 = -4465.
    for (int i = 0; i < 70000; ++i)
        many += (i % 2) ? "\n" : "C\t1\t2\t3\n";
    const Converted r = convert(dir, "many.clf", many);
    EXPECT_EQ(r.header.storedCount, -4465);
    EXPECT_EQ(BcsFile::DecodeEntryCount(r.header.storedCount), 70000);
    EXPECT_EQ(r.records.size(), 35000u);
}

TEST(Import, RgbListThroughTheColourEngine)
{
    // Builds the colour engine and installs it for CSFiles; the .usr list below needs it to turn
    // RGB values into L*a*b*.
    ColorEngineSetup::BuildCMYKSTEPS();
    RGBSpaceConstants::BuildDefaultProfile(true);
    ColorEngineSetup::SetCalibrationCore();
    CSFiles::InstallColourEngine();
    QTemporaryDir dir;
    const Converted r = convert(dir, "Liste.usr", "Weiss\t255\t255\t255\nSchwarz\t0\t0\t0\n");
    ASSERT_TRUE(r.result.ok);
    // An RGB list is stored under the tag "clf", not under its own extension.
    EXPECT_EQ(r.header.tag, "clf");
    ASSERT_EQ(r.records.size(), 2u);
    // RGB 255, 255, 255 gives L 100 with a and b 0, and black gives L 0, each within 0.005.
    EXPECT_NEAR(r.records[0].L, 100, 0.005);
    EXPECT_NEAR(r.records[0].a, 0, 0.005);
    EXPECT_NEAR(r.records[0].b, 0, 0.005);
    EXPECT_NEAR(r.records[1].L, 0, 0.005);
}

TEST(Import, FailuresLeaveTheDestinationAlone)
{
    QTemporaryDir dir;
    const QString dest = dir.path() + "/keep.bcs";
    ASSERT_TRUE(BcsFile::WriteFile(dest, "clf", "keep", 1, {{"A", 1, 2, 3}}));
    const QByteArray before = readBytes(dest);
    // A missing source fails with a reason and leaves the existing destination as it was.
    auto r = CSFiles::ConvertToBinary(dir.path() + "/missing.clf", dest);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(readBytes(dest), before);
    r = CSFiles::ConvertToBinary(dir.path(), dest); // a folder is no text file
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(readBytes(dest), before);
    r = CSFiles::ConvertToBinary(QString(), QString());
    EXPECT_FALSE(r.ok);
    // A full disk halfway through: the old file stays and the reason is given.
    writeBytes(dir.path() + "/Voll.clf", QByteArray("Rot\t50\t1\t2\n").repeated(500));
    // AtomicSave fails its writes with ENOSPC past the given limit, and the call with -1 switches
    // that off again.
    AtomicSave::Testing::FailWritesAfter(100, ENOSPC);
    r = CSFiles::ConvertToBinary(dir.path() + "/Voll.clf", dest);
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.endsWith("No space left on device")) << r.error.toStdString();
    EXPECT_EQ(readBytes(dest), before);
    // Without a destination the result lands in a private folder, not a shared name.
    writeBytes(dir.path() + "/T.clf", "A\t1\t2\t3\n");
    r = CSFiles::ConvertToBinary(dir.path() + "/T.clf");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.destination.startsWith(CSFiles::PrivateTempFolder()));
    EXPECT_NE(QFileInfo(r.destination).absolutePath(), QDir::tempPath());
}

TEST(Import, ReadersBuildColours)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/s.bcs";
    ASSERT_TRUE(BcsFile::WriteFile(p, "clf", "s", 2, {{"A", 52.3f, -4, 1}, {"A", 10, 20, 30}}));
    QByteArray bytes = readBytes(p);
    // A length byte of 3 followed by only one byte: a third record cut short, which the readers
    // drop.
    writeBytes(p, bytes + QByteArray::fromHex("0342")); // a cut third record
    std::vector<EasyColor> easy;
    CSFiles::ReadSystemToArray(p, easy);
    // Both records named "A" are kept; the cut third is not.
    ASSERT_EQ(easy.size(), 2u);
    // The float is widened, so the double equals 52.3f exactly, not 52.3.
    EXPECT_EQ(easy[0].L, double(52.3f));
    EXPECT_EQ(easy[1].Name, "A");
    // With no file an EasyColor array ends empty, while the CompleteColor overload below keeps
    // what it held.
    CSFiles::ReadSystemToArray(QString(), easy);
    EXPECT_TRUE(easy.empty());
    std::vector<CompleteColor> full(1);
    CSFiles::ReadSystemToArray(QString(), full);
    EXPECT_EQ(full.size(), 1u); // no file: kept
    CSFiles::ReadSystemToArray(p, full);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[1].ColorLabel, "A");
    EXPECT_EQ(full[1].L(), 10.0);
}

TEST(Import, PrintTablesAtStartUp)
{
    QTemporaryDir dir;
    const QString cs = dir.path() + "/Colour Systems";
    QDir().mkpath(cs);
    // Files are looked up under "Colour Systems" of xparent, which points at this folder only for
    // the call below.
    ASSERT_TRUE(BcsFile::WriteTable(cs + "/tvrcmyk2labZJX.bcs", "clf", "tvrcmyk2labZJX", 2, {{1, 2, 3}, {4, 5, 6}}));
    ASSERT_TRUE(BcsFile::WriteFile(cs + "/velkorbuch K.bcs", "clf", "velkorbuch K", 1, {{"K-0001 000050100020", 50, 1, 2}}));
    ASSERT_TRUE(BcsFile::WriteFile(cs + "/velkorbuch N.bcs", "clf", "velkorbuch N", 0, {}));
    const QString saved = CSFiles::xparent;
    CSFiles::xparent = dir.path();
    CSFiles::ReadCMYKTavorinValues();
    CSFiles::xparent = saved;
    // The ZJX table fills CMYK2LabValues and the K book Lab2CMYKArrayK; the empty N book and the
    // absent Z book leave theirs empty, and with no KZQ table CMYK2LabValuesAux stays empty.
    ASSERT_EQ(CSFiles::CMYK2LabValues.size(), 2u);
    EXPECT_EQ(CSFiles::CMYK2LabValues[1].b, 6.0);
    EXPECT_TRUE(CSFiles::CMYK2LabValuesAux.empty());
    ASSERT_EQ(CSFiles::Lab2CMYKArrayK.size(), 1u);
    EXPECT_EQ(CSFiles::Lab2CMYKArrayK[0].Name, "K-0001 000050100020");
    EXPECT_TRUE(CSFiles::Lab2CMYKArrayN.empty());
    EXPECT_TRUE(CSFiles::Lab2CMYKArrayZ.empty());
}

// A print table with a value no colour has (not a number, infinite, far beyond L*a*b*) is
// refused whole and named: interpolating through it would give colours without values.
TEST(Import, PrintTablesWithImpossibleValuesAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        float bad;
    } cases[] = {{"not a number", nan}, {"infinite", inf}, {"minus infinite", -inf}, {"1e30", 1e30f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString cs = dir.path() + "/Colour Systems";
        QDir().mkpath(cs);
        ASSERT_TRUE(BcsFile::WriteTable(cs + "/tvrcmyk2labZJX.bcs", "clf", "tvrcmyk2labZJX", 2, {{1, 2, 3}, {4, c.bad, 6}}));
        // A valid table beside the bad files: only a file holding a bad value is refused, and this
        // one still fills CMYK2LabValuesAux.
        ASSERT_TRUE(BcsFile::WriteTable(cs + "/tvrcmyk2labKZQ.bcs", "clf", "tvrcmyk2labKZQ", 1, {{1, 2, 3}}));
        ASSERT_TRUE(BcsFile::WriteFile(cs + "/velkorbuch K.bcs", "clf", "velkorbuch K", 2,
                                       {{"K-0001 000050100020", 50, 1, 2}, {"K-0002 000050100020", c.bad, 1, 2}}));
        const QString saved = CSFiles::xparent;
        CSFiles::xparent = dir.path();
        // Drains problems left by earlier loads, so the list taken afterwards holds only this
        // load's.
        CSFiles::TakeDataProblems();
        CSFiles::ReadCMYKTavorinValues();
        const QStringList problems = CSFiles::TakeDataProblems();
        CSFiles::xparent = saved;
        // The whole ZJX table is dropped, its good first row too, and so is the whole K book.
        EXPECT_TRUE(CSFiles::CMYK2LabValues.empty());
        EXPECT_EQ(CSFiles::CMYK2LabValuesAux.size(), 1u);
        EXPECT_TRUE(CSFiles::Lab2CMYKArrayK.empty());
        EXPECT_TRUE(problems.join('\n').contains(u"„tvrcmyk2labZJX.bcs“ enthält ungültige Werte"))
            << problems.join('\n').toStdString();
        EXPECT_TRUE(problems.join('\n').contains(u"„velkorbuch K.bcs“ enthält ungültige Werte"))
            << problems.join('\n').toStdString();
    }
}

namespace {

// Takes the lock of a private temporary folder in a second process, as another running
// instance of the program does. keep: the process goes on holding it until it is killed;
// otherwise it ends at once without letting go, as a killed run does. Returns its pid.
pid_t lockInOtherProcess(const QString& lockFile, bool keep)
{
    // The pipe makes the parent wait until the child has tried the lock, so the folder is locked,
    // or known not to be, before the test goes on.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        QLockFile lock(lockFile);
        const char ok = lock.tryLock(0) ? 'y' : 'n';
        // If the write fails the child ends too; the parent then reads nothing and returns -1.
        if (::write(ready[1], &ok, 1) != 1 || !keep)
            std::_Exit(0); // no unlock: the lock file stays, naming this ended process
        // A kept lock stays held by a live process that only waits for a signal.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char ok = 'n';
    // -1 when the fork, the read or the lock failed; callers assert a positive pid.
    if (pid < 0 || ::read(ready[0], &ok, 1) != 1 || ok != 'y') {
        ::close(ready[0]);
        return -1;
    }
    ::close(ready[0]);
    if (!keep)
        ::waitpid(pid, nullptr, 0);
    return pid;
}

void makeOld(const QString& path)
{
    // Sets access and modification times to a fixed point long past, so the folder counts as old.
    const timespec old[2] = {{1700000000, 0}, {1700000000, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0);
}

}

// A killed import leaves its private temporary folder behind. The next run clears every such
// folder that no running instance holds: one locked by a live process stays, whatever its age;
// a folder without a lock is taken only once it is old (it may be one just being made).
TEST(Import, TemporaryFoldersOfEarlierRunsAreCleared)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString t = tmp.path();
    const QString lockName = QString::fromLatin1(CSFiles::PrivateTempLockName);
    auto folder = [&](const QString& name) { return t + "/" + name; };
    // This run's own folder holds its lock.
    QLockFile probe(CSFiles::PrivateTempFolder() + "/" + lockName);
    // This process holds its own private folder's lock, so a second QLockFile cannot take it.
    EXPECT_FALSE(probe.tryLock(0)) << "the run holds its private folder";

    // Left by killed runs: by one that took its lock, by an older one without a lock.
    writeBytes(folder("tavorin-Ab12Cd/c1/Klein Import.bcs"), "half");
    // Ab12Cd is not made old: a lock left by a process that has ended is enough for it to be
    // cleared.
    ASSERT_GT(lockInOtherProcess(folder("tavorin-Ab12Cd/") + lockName, false), 0);
    writeBytes(folder("tavorin-Old999/c3/Klein Import.clf"), "x");
    makeOld(folder("tavorin-Old999"));
    // In use by another running instance, or being made just now.
    writeBytes(folder("tavorin-Live01/c1/Klein Import.bcs"), "x");
    const pid_t live = lockInOtherProcess(folder("tavorin-Live01/") + lockName, true);
    ASSERT_GT(live, 0);
    makeOld(folder("tavorin-Live01"));
    // No lock and a fresh time, so this folder must stay.
    QDir().mkpath(folder("tavorin-New001"));
    // Not this program's private folders.
    writeBytes(folder("tavorin-notes/keep"), "x");
    writeBytes(folder("tavorin-Ab12Cd.txt"), "x");
    writeBytes(folder("other-Xy12Zz/keep"), "x");
    makeOld(folder("tavorin-notes"));
    makeOld(folder("other-Xy12Zz"));

    // Two go, Ab12Cd with its lock from an ended process and Old999, old and unlocked; Live01
    // stays despite its age because a live process holds its lock.
    EXPECT_EQ(CSFiles::RemoveAbandonedTempFolders(t), 2);
    const QStringList kept{"other-Xy12Zz", "tavorin-Ab12Cd.txt", "tavorin-Live01", "tavorin-New001", "tavorin-notes"};
    // Every entry of the folder, hidden ones too, sorted by name, must match the kept list
    // exactly.
    EXPECT_EQ(QDir(t).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name).join(", ").toStdString(),
              kept.join(", ").toStdString());
    EXPECT_TRUE(QFileInfo::exists(folder("tavorin-Live01/c1/Klein Import.bcs")));

    // Once the other instance is gone, its folder goes too.
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
    // With its holder killed and reaped, Live01's lock names no live process and the folder is
    // cleared, while New001, still new and unlocked, stays.
    EXPECT_EQ(CSFiles::RemoveAbandonedTempFolders(t), 1);
    EXPECT_FALSE(QFileInfo::exists(folder("tavorin-Live01")));
    EXPECT_TRUE(QFileInfo::exists(folder("tavorin-New001")));
}
