#include "systems/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // A file stands where the trash's folder would go.
    writeFile(dir.filePath("blocked"), "");
    qputenv("XDG_DATA_HOME", dir.filePath("blocked/share").toLocal8Bit());
    const bool moved = FileCopy::MoveToTrash(p);
    const QString why = FileCopy::PrepareTrash();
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
    // The reason names the trash and what stands in its way.
    EXPECT_TRUE(why.startsWith(QStringLiteral("Der Papierkorb „") + dir.filePath("blocked/share/Trash") +
                               QStringLiteral("“ kann nicht angelegt werden"))) << qPrintable(why);
    EXPECT_TRUE(why.contains(QStringLiteral("„") + dir.filePath("blocked") + QStringLiteral("“ ist kein Ordner")))
        << qPrintable(why);
}

TEST(FileCopy, AMissingDataFolderIsMadeForTheTrash)
{
    // An account without ~/.local/share: the trash and the folders above it are made, private
    // to the user, and the file goes in.
    QTemporaryDir dir;
    const QString p = dir.filePath("Muster.bcs");
    writeFile(p, "abc");
    const QString data = dir.filePath("home/.local/share");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    const bool moved = FileCopy::MoveToTrash(p);
    if (oldXdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldXdg);
    if (!QFileInfo::exists(data + "/Trash/files/Muster.bcs") && moved)
        GTEST_SKIP() << "the temporary folder has a trash of its own on this machine";
    EXPECT_TRUE(moved);
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_TRUE(QFileInfo::exists(data + "/Trash/files/Muster.bcs"));
    EXPECT_TRUE(QFileInfo::exists(data + "/Trash/info/Muster.bcs.trashinfo"));
    EXPECT_EQ(QFileInfo(data + "/Trash").permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}
