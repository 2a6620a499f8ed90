/*
 * Runs one compare-all on a helper std::thread while the QThread's own run() polls the shared done
 * counter every 20 ms, emitting Progress only when the count has moved. Once the worker is joined,
 * a last Progress and then Finished go out. Cancel and the destructor set the cancelled flag,
 * which both the poll loop and the comparison read.
 */
#include "nearest/CompareAllThread.h"

#include "nearest/NextColors.h"

#include <thread>

CompareAllThread::CompareAllThread(std::vector<EasyColor> sources, std::vector<EasyColor> targets,
                                   const QString& sourceName, const QString& targetName,
                                   std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                   const QString& kind, QObject* parent)
    : QThread(parent), xSources(std::move(sources)), xTargets(std::move(targets)), xSName(sourceName),
      xTName(targetName), xType(kind), xsum(sum)
{
    // Limits shorter than four elements stay 0 (a CMYK run then finds nothing).
    for (std::size_t k = 0; k < 4; ++k) {
        if (k < lower.size()) xmin[k] = lower[k];
        if (k < upper.size()) xmax[k] = upper[k];
    }
}

CompareAllThread::~CompareAllThread()
{
    // Cancelling first lets wait() return once the rows in progress end, not after the whole
    // table.
    cancelled.store(true);
    wait();
    ended.load(std::memory_order_acquire);
}

void CompareAllThread::run()
{
    QStringList lines;
    std::thread worker([&] {
        // The calibration snapshot taken at construction applies inside the worker's scope, where
        // the comparison runs.
        const ColorEngineSetup::ScopedCalibration use(calibration);
        lines = NextColors::CompareAllLines(xSources, xTargets, xSName, xTName, std::span(xmin).first(4),
                                            std::span(xmax).first(4), xsum, xType, threads, &done, &cancelled);
    });
    // Report progress while the workers run; the receiver's timer reads it at its own pace.
    int reported = -1;
    const int total = Total();
    while (done.load() < total && !cancelled.load()) {
        const int now = done.load();
        if (now != reported) {
            emit Progress(now, total);
            reported = now;
        }
        QThread::msleep(20);
    }
    // Join before reading lines: the worker fills them by reference, and after a cancel the loop
    // exits early.
    worker.join();
    emit Progress(done.load(), total);
    emit Finished(lines, cancelled.load());
    ended.store(true, std::memory_order_release);
}
