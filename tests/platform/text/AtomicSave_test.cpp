#include "platform/text/AtomicSave.h"

#include "../../support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

struct FaultOff {
    ~FaultOff() { AtomicSave::Testing::FailWritesAfter(-1, 0); }
};

}

TEST(AtomicSave, ReplacesTheFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("groups.xml");
    writePlain(path, "old");
    QString error;
    ASSERT_TRUE(AtomicSave::Save(path, "new content", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "new content");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"groups.xml"});
}

TEST(AtomicSave, SeekPatchesAnEarlierField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bcs");
    AtomicSave::File f(path);
    ASSERT_TRUE(f.open());
    f.write("AAAA0000BBBB");
    const qint64 end = f.pos();
    ASSERT_TRUE(f.seek(4));
    f.write("1234");
    ASSERT_TRUE(f.seek(end));
    f.write("CC");
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(readAll(path), "AAAA1234BBBBCC");
}

// A failing write at any place (the first byte, inside the data, the very last byte) keeps the
// old file, reports the system's reason and leaves no temporary file.
TEST(AtomicSave, FailedWriteKeepsTheOldFile)
{
    FaultOff off;
    const QByteArray old = "the good old content";
    const QByteArray replacement(10000, 'n');
    for (qint64 budget : {qint64(0), qint64(1), qint64(4096), replacement.size() - 1}) {
        SCOPED_TRACE(budget);
        QTemporaryDir dir;
        const QString path = dir.filePath("RGBSetup");
        writePlain(path, old);
        AtomicSave::Testing::FailWritesAfter(budget, ENOSPC);
        QString error;
        EXPECT_FALSE(AtomicSave::Save(path, replacement, &error));
        AtomicSave::Testing::FailWritesAfter(-1, 0);
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(filesIn(dir.path()), QStringList{"RGBSetup"});
    }
}

TEST(AtomicSave, MissingFolderGivesTheReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(AtomicSave::Save(dir.filePath("no/such/folder/file"), "x", &error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(AtomicSave, RealFullDiskKeepsTheOldFile)
{
    SmallDisk disk;
    if (!disk.available())
        GTEST_SKIP() << SmallDisk::skipReason;
    const QString path = disk.file("report.pdf");
    const QByteArray old(9000, 'o');
    writePlain(path, old);
    disk.fill();
    // Both a write far larger than any buffer and a tiny one that a buffer would have hidden.
    for (const QByteArray& replacement : {QByteArray(50000, 'n'), QByteArray("tiny")}) {
        QString error;
        EXPECT_FALSE(AtomicSave::Save(path, replacement, &error));
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(filesIn(disk.path()), (QStringList{".filler", "report.pdf"}));
    }
}

TEST(AtomicSave, CopyCheckedBeforeItReplaces)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("new.bcs"), target = dir.filePath("lib.bcs");
    writePlain(source, QByteArray(70000, 's'));
    writePlain(target, "kept");
    QString error;
    EXPECT_FALSE(AtomicSave::Copy(source, target, &error, [](const QString&) { return QString("bad count"); }));
    EXPECT_EQ(error, "bad count");
    EXPECT_EQ(readAll(target), "kept");
    {
        FaultOff off;
        AtomicSave::Testing::FailWritesAfter(65536 + 100, ENOSPC);
        EXPECT_FALSE(AtomicSave::Copy(source, target, &error));
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(readAll(target), "kept");
    }
    ASSERT_TRUE(AtomicSave::Copy(source, target, &error));
    EXPECT_EQ(readAll(target), QByteArray(70000, 's'));
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"lib.bcs", "new.bcs"}));
}

TEST(AtomicSave, StrayTemporariesAreRecognised)
{
    const QStringList legacy{"RGBSetup", "groups.xml"};
    struct Case {
        const char* name;
        bool stray;
    } cases[] = {
        {"RGBSetup.a1B2c3", true},        // left by an older version
        {"groups.xml.Zz9yX8", true},      //
        {"Demo.bcs.~a1B2c3", true},       // left by this helper
        {".hidden.txt.~000000", true},    //
        {"RGBSetup", false},              //
        {"RGBSetup.bak", false},          // too short
        {"RGBSetup.a1B2c3d", false},      // too long
        {"report.pdf.backup", false},     // not a legacy target
        {"Demo.bcs.~a1-2c3", false},      // not a random part
        {"Demo.bcs", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtomicSave::IsStrayTemporary(c.name, legacy), c.stray) << c.name;

    QTemporaryDir dir;
    for (const Case& c : cases)
        writePlain(dir.filePath(c.name), "x");
    EXPECT_EQ(AtomicSave::RemoveStrayTemporaries(dir.path(), legacy), 4);
    EXPECT_EQ(filesIn(dir.path()),
              (QStringList{"Demo.bcs", "Demo.bcs.~a1-2c3", "RGBSetup", "RGBSetup.a1B2c3d", "RGBSetup.bak",
                           "report.pdf.backup"}));
}

// A save killed before its rename leaves its temporary file beside the target (a PDF on the
// desktop, a picture where the user chose). The next save of the same target removes it; the
// temporary files of other targets and of a save still under way stay.
TEST(AtomicSave, NextSaveRemovesWhatAKilledSaveLeft)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child writes into this test's folder
    QTemporaryDir dir;
    const QString target = dir.filePath("Bericht.pdf");
    writePlain(target, "alt");
    writePlain(dir.filePath("Anderes.png.~Ab12Cd"), "fremd");
    for (int kill = 0; kill < 2; ++kill) {
        EXPECT_EXIT(
            {
                AtomicSave::File f(target);
                if (f.open() && f.write("halb") == 4)
                    ::kill(::getpid(), SIGKILL);
                std::_Exit(1);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        // One file left behind: the second killed save removed what the first left.
        const QStringList left = filesIn(dir.path());
        ASSERT_EQ(left.size(), 3) << left.join(u' ').toStdString();
    }
    ASSERT_TRUE(AtomicSave::Save(target, "neu"));
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"Anderes.png.~Ab12Cd", "Bericht.pdf"}));
    EXPECT_EQ(readAll(target), "neu");

    AtomicSave::File running(target);
    ASSERT_TRUE(running.open());
    ASSERT_EQ(running.write("läuft"), 6);
    ASSERT_TRUE(AtomicSave::Save(target, "neuer"));
    EXPECT_EQ(filesIn(dir.path()).size(), 3) << "the running save keeps its file";
    EXPECT_TRUE(running.commit());
    EXPECT_EQ(readAll(target), "läuft");
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"Anderes.png.~Ab12Cd", "Bericht.pdf"}));
}
