/*
 * Connects the PDF report writer to the user interface through a save-destination provider, a
 * message sink and a viewer. Each one goes through OnGuiThread, so a report written on another
 * thread still shows its dialog, message and PDF from the application's own thread. The save
 * dialog and messages block the caller until they are done; opening the viewer does not.
 */
#include "app/ReportHooks.h"
#include "reports/PDFTVR.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndMyMsgBox.h"
#include "systems/ui/SystemsUi.h"

namespace ReportHooks {

namespace {
// Reports of the comparison thread reach the user through the user-interface thread.
template <typename F> void OnGuiThread(F f, bool wait)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object, or when already on its thread, the call runs at once.
    // Otherwise it is queued to the application's thread, and with wait the caller blocks until it
    // has run.
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(app, f, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void ShowMessage(const QString& message)
{
    OnGuiThread(
        [message] {
            wndMyMsgBox::Show(message, 0);
        },
        true);
}

void OpenInViewer(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    OnGuiThread(
        [url] {
            AppRelated::OpenUrl(url);
        },
        false);
}
}

QString AskForPDFFile(const QString& initialFolder, const QString& suggestedName)
{
    return CSFiles::GetSaveDestination(initialFolder, suggestedName, QStringLiteral("PDF (*.pdf)"));
}

void InstallDefaultHooks()
{
    // The third argument is ignored: the dialog's filter is always PDF.
    PDFTVR::SetSaveDestinationProvider([](const QString& folder, const QString& name, const QString&) {
        QString path;
        // Blocking is what lets the lambda capture path and the names by reference and still fill
        // path before it is returned.
        OnGuiThread([&] { path = AskForPDFFile(folder, name); }, true);
        return path;
    });
    PDFTVR::SetMessageSink(ShowMessage);
    PDFTVR::SetViewer(OpenInViewer);
}

}
