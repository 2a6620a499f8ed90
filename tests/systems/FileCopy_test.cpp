#include "systems/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

TEST(FileCopy, CopyOntoItselfKeepsTheOnlyCopy)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("a.bcs");
    writeFile(p, "abc");
    EXPECT_TRUE(FileCopy::CopyReplacing(p, p));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
}

TEST(FileCopy, NoUsableTrashLeavesTheFileInPlace)
{
    // Without a usable trash Qt moves the file into files/ of the working directory;
    // the file must stay where it was instead.
    QTemporaryDir dir, work;
    const QString p = dir.filePath("Muster.bcs");
    writeFile(p, "abc");
    const QString oldCwd = QDir::currentPath();
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    qputenv("XDG_DATA_HOME", "/nonexistent-tavorin-test/xdg");
    const bool moved = FileCopy::MoveToTrash(p);
    QDir::setCurrent(oldCwd);
    if (oldXdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldXdg);
    if (moved)
        GTEST_SKIP() << "this machine has a usable trash for the temporary folder";
    EXPECT_TRUE(QFile::exists(p));
    EXPECT_FALSE(QDir(work.path()).exists("files/Muster.bcs"));
    EXPECT_FALSE(QDir(work.path()).exists("info/Muster.bcs.trashinfo"));
}
