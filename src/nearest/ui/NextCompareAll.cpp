/*
 * Starts a compare-all run and carries it through to its report. Start opens an activity window at
 * the next place of a shared stack, moves the copied lists into a CompareAllThread and passes its
 * progress to the window. When the thread reports Finished, finished() cleans the file-name line,
 * asks before overwriting a list that appeared during the run, and writes the table through the
 * installed writer or the PDF report. It then closes the window, waits for the thread and deletes
 * the run. The writer and the question are process-wide slots; while empty, the PDF report and the
 * program's question box are used.
 */
#include "nearest/ui/NextCompareAll.h"

#include "nearest/CompareAllThread.h"
#include "nearest/NextColors.h"
#include "nearest/TargetKind.h"
#include "nearest/ui/wndActivity.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndOkCancel.h"
#include "platform/pictures/Pictures.h"
#include "reports/PDFTVR.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/dialogs/cvRoundRectangle.h"

namespace {
// A function-local static, so the slot exists on first use; it stays empty until SetReportWriter
// fills it.
NextCompareAll::ReportWriter& writer()
{
    static NextCompareAll::ReportWriter w;
    return w;
}

NextCompareAll::Question& question()
{
    static NextCompareAll::Question q;
    return q;
}
}

void NextCompareAll::SetReportWriter(ReportWriter w) { writer() = std::move(w); }
void NextCompareAll::SetQuestion(Question q) { question() = std::move(q); }

QString NextCompareAll::ListPath(const QString& kind, const QString& sourceName, const QString& targetName)
{
    // The PDF is named "<source> to <target>.pdf" inside the kind's compare folder: sources "A"
    // and targets "B" give "A to B.pdf".
    return PDFTVR::AllComparesPath({kind, sourceName + QStringLiteral(" to ") + targetName + QStringLiteral(".pdf")});
}

QString NextCompareAll::FileText(const QString& path)
{
    const QFileInfo file(path);
    // The folder is shown relative to the program folder, not as an absolute path.
    const QString folder = QDir(PDFTVR::ProgramFolder()).relativeFilePath(file.absolutePath());
    return QStringLiteral("„%1“\nim Ordner „%2“ des Programmordners").arg(file.fileName(), folder);
}

QString NextCompareAll::KindFor(const QString& group)
{
    return NextTargets::CompareAllKind(NextTargets::FromTypeText(group));
}

NextCompareAll* NextCompareAll::Start(std::vector<EasyColor> sources, std::vector<EasyColor> targets,
                                      const QString& sourceName, const QString& targetName,
                                      std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                      const QString& kind, bool mayReplace)
{
    auto* run = new NextCompareAll;
    run->mayReplace = mayReplace;
    const int count = int(sources.size());

    auto* w = new wndActivity;
    run->window = w;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a width of 1024 is assumed; the window sits 400 pixels left of the
    // right edge.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // The run keeps its own top while the shared top moves 50 pixels down, so windows of
    // overlapping runs stack below each other.
    run->top = NextColors::ActivityTop;
    w->move(screenWidth - 400, run->top);
    w->show();
    w->open();
    NextColors::ActivityTop += 50;
    w->aWhatIsIt->setText(sourceName + QStringLiteral(" To ") + targetName);
    w->aPercent->setText(QStringLiteral("0%"));
    w->aProgress->resize(0, w->aProgress->height());
    // xLong holds the total row count; the Progress handler below sets xPosition to the rows done.
    w->xLong = count;
    connect(w, &wndActivity::CancelRequested, run, &NextCompareAll::Cancel);

    run->thread = new CompareAllThread(std::move(sources), std::move(targets), sourceName, targetName, lower, upper,
                                       sum, kind);
    // The run is the context object, so this connection ends with the run; the QPointer guards
    // against a window already gone.
    connect(run->thread, &CompareAllThread::Progress, run, [run](int done, int) {
        if (run->window) run->window->xPosition = done;
    });
    connect(run->thread, &CompareAllThread::Finished, run, &NextCompareAll::finished);
    run->thread->start();
    return run;
}

bool NextCompareAll::listTurnedUpAndStays(const QString& path)
{
    // With no path or no file there is nothing to keep, so the new list is written.
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    const QString title = QStringLiteral("Alle Farben vergleichen");
    const QString message = QStringLiteral("Während des Vergleichs ist die Datei\n%1\nentstanden. "
                                           "Soll die neue Liste sie ersetzen?")
                                .arg(FileText(path));
    // An installed question takes precedence over the question box.
    const bool replace = question() ? question()(message, title)
                                    : wndOkCancel::Ask(nullptr, message, title, Pictures::Get(QStringLiteral("tvr5_logo")));
    // Inverted: true means the user declined the replacement and the existing list stays.
    return !replace;
}

void NextCompareAll::Cancel()
{
    if (thread) thread->Cancel();
}

void NextCompareAll::finished(const QStringList& table, bool cancelled)
{
    // The stack position moves back up only when the lowest window of the stack ends.
    if (top + 50 >= NextColors::ActivityTop) NextColors::ActivityTop = top;

    if (!cancelled) {
        QStringList lines = table;
        // The file name is made of system names, which come from outside: keep it a
        // plain name inside "System Compares".
        if (lines.size() > 1) lines[1] = AppRelated::goodFilename(lines[1]);
        // The path is built from the table's own lines, and the existing-file question is asked
        // only when the user did not already agree at the start.
        if (mayReplace || !listTurnedUpAndStays(PDFTVR::AllComparesPath(lines))) {
            if (writer()) writer()(lines);
            else PDFTVR::ToPDF_ALLCompares(lines);
        }
    }
    if (window) {
        window->closeForGood();
        window->deleteLater();
    }
    // The thread has sent Finished but may still be running; waiting before deleteLater keeps it
    // from being destroyed while it runs.
    thread->wait();
    thread->deleteLater();
    thread = nullptr;
    emit Done(cancelled);
    // The run deletes itself after Done, so the pointer Start returned must not be used once Done
    // has arrived.
    deleteLater();
}
