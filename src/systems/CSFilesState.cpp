#include "systems/CSFiles.h"
#include "systems/SystemsLibrary.h"

#include "platform/text/SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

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

static std::unique_ptr<QTemporaryDir>& tempDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

QString PrivateTempFolder()
{
    auto& d = tempDir();
    if (!d || !d->isValid())
        d = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tavorin-XXXXXX"));
    return d->isValid() ? d->path() : QString();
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
