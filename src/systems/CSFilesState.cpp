#include "systems/CSFiles.h"
#include "systems/SystemsLibrary.h"

#include "platform/text/SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <memory>

#include <unistd.h>

namespace CSFiles {

const std::optional<Registry>& ColourSystems() { return SystemsLibrary::State().ColourSystems; }
const QString& rootpath() { return SystemsLibrary::State().rootpath; }
const std::optional<Registry>& RGBTavorins() { return SystemsLibrary::State().RGBTavorins; }
const std::optional<Registry>& CMYKTavorins() { return SystemsLibrary::State().CMYKTavorins; }

// The library always needs a name to build a path from: an empty one becomes "_".
QString SafeFileName(const QString& name) { return name.isEmpty() ? QStringLiteral("_") : FileNames::Safe(name); }

bool IsSafeFileName(const QString& name) { return FileNames::IsSafe(name); }

static QString resolved(const QString& path)
{
    const QFileInfo fi(path);
    const QString canon = fi.canonicalFilePath();
    if (!canon.isEmpty())
        return canon;
    // Not there yet: resolve the folder it would go into.
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : dir + u'/' + fi.fileName();
}

bool IsInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = resolved(path);
    const QString f = resolved(folder);
    return p.startsWith(f + u'/') && !p.mid(f.size() + 1).isEmpty();
}

namespace {

// This process's private temporary folder and the lock that marks it as in use (declared
// after the folder, so that it goes first and the folder's removal finds it unlocked).
struct PrivateTemp {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QLockFile> lock;
};

PrivateTemp& privateTemp()
{
    static PrivateTemp p;
    return p;
}

bool isPrivateTempName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^tavorin-[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

// A folder without a lock is taken for abandoned only after this long without a change: it
// may be one that an instance has just made and not yet locked, or one of an older version,
// which took no lock.
constexpr std::chrono::hours unlockedGrace{1};

}

QString PrivateTempFolder()
{
    PrivateTemp& p = privateTemp();
    if (!p.dir || !p.dir->isValid()) {
        p.lock.reset();
        p.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tavorin-XXXXXX"));
        if (!p.dir->isValid())
            return QString();
        // Held for the whole run: another instance clearing what killed runs left sees it in use.
        p.lock = std::make_unique<QLockFile>(p.dir->path() + u'/' + QLatin1String(PrivateTempLockName));
        p.lock->tryLock(0);
        RemoveAbandonedTempFolders(QDir::tempPath());
    }
    return p.dir->path();
}

int RemoveAbandonedTempFolders(const QString& tempRoot)
{
    if (tempRoot.isEmpty())
        return 0;
    const PrivateTemp& own = privateTemp();
    const QString ownPath = own.dir && own.dir->isValid() ? QFileInfo(own.dir->path()).absoluteFilePath() : QString();
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(unlockedGrace).count());
    int removed = 0;
    const QFileInfoList candidates =
        QDir(tempRoot).entryInfoList({QStringLiteral("tavorin-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : candidates) {
        const QString path = fi.absoluteFilePath();
        if (fi.isSymLink() || !isPrivateTempName(fi.fileName()) || fi.ownerId() != ::getuid() || path == ownPath)
            continue;
        const QString lockPath = path + u'/' + QLatin1String(PrivateTempLockName);
        if (!QFileInfo::exists(lockPath) && fi.lastModified() > settled)
            continue;
        // The lock of a running instance is held (and cannot be taken even when it is old); the
        // lock of an ended one names a process that is gone, and is taken over.
        QLockFile lock(lockPath);
        lock.setStaleLockTime(std::chrono::duration_cast<std::chrono::milliseconds>(unlockedGrace));
        if (!lock.tryLock(0))
            continue;
        const QFileInfoList inside =
            QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& item : inside) {
            if (item.fileName() == QLatin1String(PrivateTempLockName))
                continue;
            if (item.isDir() && !item.isSymLink())
                QDir(item.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(item.absoluteFilePath());
        }
        lock.unlock();
        if (QDir(tempRoot).rmdir(fi.fileName()))
            ++removed;
    }
    return removed;
}

QString NewPrivateTempSubfolder()
{
    static std::atomic<int> counter{0};
    const QString root = PrivateTempFolder();
    if (root.isEmpty())
        return {};
    for (;;) {
        const QString sub = root + QStringLiteral("/c%1").arg(++counter);
        if (!QFileInfo::exists(sub)) {
            if (!QDir().mkpath(sub))
                return {};
            return sub;
        }
    }
}

QString UniqueFileName(const QStringList& folders, const QString& baseName, const QString& suffix,
                       const QString& firstTry)
{
    auto taken = [&](const QString& fileName) {
        for (const QString& f : folders)
            if (QFileInfo::exists(f + u'/' + fileName) || QFileInfo(f + u'/' + fileName).isSymLink())
                return true;
        return false;
    };
    if (!firstTry.isEmpty() && !taken(firstTry))
        return firstTry;
    const QString plain = baseName + suffix;
    if (firstTry.isEmpty() && !taken(plain))
        return plain;
    for (int i = 2;; ++i) {
        const QString candidate = baseName + QStringLiteral("_%1").arg(i) + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

const QStringList& TextColourExtensions()
{
    static const QStringList exts{QStringLiteral(".clf"), QStringLiteral(".jqv"), QStringLiteral(".rgb"),
                                  QStringLiteral(".fog"), QStringLiteral(".kzq"), QStringLiteral(".dll"),
                                  QStringLiteral(".usr")};
    return exts;
}

bool IsTextColourFile(const QString& fileName)
{
    const QString tail = fileName.right(4);
    for (const QString& e : TextColourExtensions())
        if (tail.compare(e, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}
