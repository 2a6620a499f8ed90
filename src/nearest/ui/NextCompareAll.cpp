#include "nearest/ui/NextCompareAll.h"

#include "nearest/CompareAllThread.h"
#include "nearest/NextColors.h"
#include "nearest/TargetKind.h"
#include "nearest/ui/wndActivity.h"
#include "platform/dialogs/AppRelated.h"
#include "reports/PDFTVR.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/dialogs/cvRoundRectangle.h"

namespace {
NextCompareAll::ReportWriter& writer()
{
    static NextCompareAll::ReportWriter w;
    return w;
}
}

void NextCompareAll::SetReportWriter(ReportWriter w) { writer() = std::move(w); }

QString NextCompareAll::KindFor(const QString& group)
{
    return NextTargets::CompareAllKind(NextTargets::FromTypeText(group));
}

NextCompareAll* NextCompareAll::Start(std::vector<EasyColor> sources, std::vector<EasyColor> targets,
                                      const QString& sourceName, const QString& targetName,
                                      std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                      const QString& kind)
{
    auto* run = new NextCompareAll;
    const int count = int(sources.size());

    auto* w = new wndActivity;
    run->window = w;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    run->top = NextColors::ActivityTop;
    w->move(screenWidth - 400, run->top);
    w->show();
    w->open();
    NextColors::ActivityTop += 50;
    w->aWhatIsIt->setText(sourceName + QStringLiteral(" To ") + targetName);
    w->aPercent->setText(QStringLiteral("0%"));
    w->aProgress->resize(0, w->aProgress->height());
    w->xLong = count;
    connect(w, &wndActivity::CancelRequested, run, &NextCompareAll::Cancel);

    run->thread = new CompareAllThread(std::move(sources), std::move(targets), sourceName, targetName, lower, upper,
                                       sum, kind);
    connect(run->thread, &CompareAllThread::Progress, run, [run](int done, int) {
        if (run->window) run->window->xPosition = done;
    });
    connect(run->thread, &CompareAllThread::Finished, run, &NextCompareAll::finished);
    run->thread->start();
    return run;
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
        if (writer()) writer()(lines);
        else PDFTVR::ToPDF_ALLCompares(lines);
    }
    if (window) {
        window->closeForGood();
        window->deleteLater();
    }
    thread->wait();
    thread->deleteLater();
    thread = nullptr;
    emit Done(cancelled);
    deleteLater();
}
