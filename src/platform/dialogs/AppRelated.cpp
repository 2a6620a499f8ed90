#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"

#include "platform/dialogs/wndMyMsgBox.h"
#include "platform/text/SafeFileName.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace AppRelated {

bool FullscreenOnAir() { return wndFullScreen::OnAir(); }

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
OpenFailureNotifier& notifierStore()
{
    static OpenFailureNotifier notifier;
    return notifier;
}

void tellOpenFailed(const QUrl& url)
{
    const QString what = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.toString();
    const QString text = QStringLiteral("„%1“ kann nicht geöffnet werden: auf diesem Rechner ist kein Programm "
                                        "dafür eingerichtet (zum Beispiel ein Webbrowser oder ein PDF-Betrachter).")
                             .arg(what);
    if (notifierStore())
        notifierStore()(text);
    else
        wndMyMsgBox::Show(text, 0);
}

// Hands a local file or an address to the desktop's opener. The desktop's opener is started
// detached and reports only later whether a program took the file, so its exit status is
// watched: a missing opener or one that finds no program is said at once or when it ends.
bool openWithDesktop(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (QDesktopServices::openUrl(url))
            return true;
        tellOpenFailed(url);
        return false;
    }
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(opener);
    p->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, url](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            tellOpenFailed(url);
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, url](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            tellOpenFailed(url);
            p->deleteLater();
        }
    });
    p->start();
    return true;
}
}

void SetOpenFailureNotifier(OpenFailureNotifier notifier) { notifierStore() = std::move(notifier); }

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
    return openWithDesktop(url);
}

QString goodFilename(const QString& name) { return FileNames::Safe(name); }

QString MakerCredit() { return QStringLiteral("© Tavorin Farbwerkstatt"); }

QUrl MakerWebPage()
{
    // The program's own pages: the help index of the program folder.
    return QUrl::fromLocalFile(QDir(ProgramFolder()).filePath(QStringLiteral("Help/deutsch/index.htm")));
}

}
