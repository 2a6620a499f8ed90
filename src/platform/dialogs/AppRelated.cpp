#include "platform/dialogs/AppRelated.h"

#include "platform/text/SafeFileName.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace AppRelated {

bool FullscreenOnAir = false;

namespace {
QString& folderStore()
{
    static QString folder;
    return folder;
}
UrlOpener& openerStore()
{
    static UrlOpener opener;
    return opener;
}
}

QString ApplicationName(bool shortForm, bool withVersion)
{
    QString name = shortForm ? QStringLiteral("TVR") : QStringLiteral("TAVORIN");
    if (withVersion)
        name += QStringLiteral(" 5.0");
    return name;
}

void SetProgramFolder(const QString& folder) { folderStore() = folder; }

QString ProgramFolder()
{
    if (!folderStore().isEmpty())
        return folderStore();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

bool ShowHelp(const QString& page)
{
    const QString root = ProgramFolder();
    if (root.isEmpty() || page.isEmpty())
        return false;
    const QDir help(QDir(root).filePath(QStringLiteral("Help/deutsch")));
    if (!help.exists())
        return false;
    // The page name comes from our own callers, but keep it inside the help folder anyway.
    const QString file = help.filePath(goodFilename(page));
    if (!QFileInfo(file).isFile())
        return false;
    return OpenUrl(QUrl::fromLocalFile(file));
}

void SetUrlOpener(UrlOpener opener) { openerStore() = std::move(opener); }

bool OpenUrl(const QUrl& url)
{
    if (openerStore())
        return openerStore()(url);
    return QDesktopServices::openUrl(url);
}

QString goodFilename(const QString& name) { return FileNames::Safe(name); }

QString MakerCredit() { return QStringLiteral("© Tavorin Farbwerkstatt"); }

QUrl MakerWebPage() { return QUrl(QStringLiteral("https://tavorin.example.org/")); }

}
