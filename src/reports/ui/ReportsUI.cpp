/*
 * Connects PDF report output to the user interface. InstallDefaultHooks gives PDFTVR a
 * save-destination provider, a message sink and a viewer. Each runs its dialog or desktop call on
 * the application's main thread through OnGuiThread, whatever thread the report calls from. The
 * save dialog and messages make the caller wait; opening the viewer does not.
 */
#include "reports/ui/ReportsUI.h"
#include "reports/PDFTVR.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

#ifdef TAVORIN_REPORTS_UI_WITH_DIALOGS
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndMyMsgBox.h"
#endif
#ifdef TAVORIN_REPORTS_UI_WITH_SYSTEMS
#include "systems/ui/SystemsUi.h"
#endif

namespace ReportsUI {

namespace {
// Reports of the comparison thread reach the user through the user-interface thread.
template <typename F> void OnGuiThread(F f, bool wait)
{
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object, or when already on its thread, the call runs at once; a blocking
    // queued call from the main thread to itself would deadlock.
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    // Qt::BlockingQueuedConnection returns only after f has run on the main thread, so whatever f
    // wrote is ready for the caller.
    QMetaObject::invokeMethod(app, f, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void ShowMessage(const QString& message)
{
    // Waits, so the reporting thread goes on only after the message call has returned.
    OnGuiThread(
        [message] {
#ifdef TAVORIN_REPORTS_UI_WITH_DIALOGS
            wndMyMsgBox::Show(message, 0);
#else
            QMessageBox::warning(nullptr, QStringLiteral("TAVORIN"), message);
#endif
        },
        true);
}

void OpenInViewer(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    // Not waited for: the report goes on while the viewer opens.
    OnGuiThread(
        [url] {
#ifdef TAVORIN_REPORTS_UI_WITH_DIALOGS
            AppRelated::OpenUrl(url);
#else
            QDesktopServices::openUrl(url);
#endif
        },
        false);
}
}

QString AskForPDFFile(const QString& initialFolder, const QString& suggestedName)
{
#ifdef TAVORIN_REPORTS_UI_WITH_SYSTEMS
    QString path = CSFiles::GetSaveDestination(initialFolder, suggestedName, QStringLiteral("PDF (*.pdf)"));
#else
    QString path = QFileDialog::getSaveFileName(nullptr, QString(), QDir(initialFolder).filePath(suggestedName),
                                                QStringLiteral("PDF (*.pdf)"));
#endif
    // A cancelled dialog returns empty and stays empty; a name without the extension gets it, so
    // "Bericht" becomes "Bericht.pdf" while "A.PDF" is kept.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void InstallDefaultHooks()
{
    PDFTVR::SetSaveDestinationProvider([](const QString& folder, const QString& name, const QString&) {
        QString path;
        // Must wait: the lambda writes path by reference, and path is returned right after.
        OnGuiThread([&] { path = AskForPDFFile(folder, name); }, true);
        return path;
    });
    PDFTVR::SetMessageSink(ShowMessage);
    PDFTVR::SetViewer(OpenInViewer);
}

}
