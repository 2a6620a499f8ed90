#pragma once
#include "colour/ColorEngineSetup.h"
#include "colour/EasyColor.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

// One compare-all run on a thread of its own. It works on copies of both colour
// lists, the names, the kind, the limits and the working-space calibration taken when
// it is made, so the windows
// may refill their lists while it runs. It reports progress through Progress
// (queued to the receiver's thread) and hands the finished table to Finished; a
// cancelled run ends with Finished(lines, true) and a table that is not complete.
class CompareAllThread : public QThread {
    Q_OBJECT
public:
    CompareAllThread(std::vector<EasyColor> sources, std::vector<EasyColor> targets, const QString& sourceName,
                     const QString& targetName, std::span<const int32_t> lower, std::span<const int32_t> upper,
                     int32_t sum, const QString& kind, QObject* parent = nullptr);
    ~CompareAllThread() override;

    // Stops the run as soon as the rows in progress are done.
    void Cancel() { cancelled.store(true); }
    bool IsCancelled() const { return cancelled.load(); }

    // Number of worker threads (0: one per core).
    void SetThreads(int n) { threads = n; }

    // Number of source colours, and how many rows are done (any thread may read them).
    int Total() const { return int(xSources.size()); }
    int Done() const { return done.load(); }

    const QString& SourceName() const { return xSName; }
    const QString& TargetName() const { return xTName; }
    const QString& Kind() const { return xType; }

signals:
    void Progress(int done, int total);
    void Finished(const QStringList& lines, bool cancelled);

protected:
    void run() override;

private:
    std::vector<EasyColor> xSources;
    std::vector<EasyColor> xTargets;
    QString xSName;
    QString xTName;
    QString xType;
    std::array<int32_t, 5> xmin{};
    std::array<int32_t, 5> xmax{};
    int32_t xsum = 0;
    ColorEngineSetup::Calibration calibration = ColorEngineSetup::Snapshot();
    int threads = 0;
    std::atomic<int> done{0};
    std::atomic<bool> cancelled{false};
    // The end of run() hands the object back to its owner: stored with release there, taken
    // with acquire before it is destroyed. The thread's end already orders the two, but inside
    // Qt, where the race check cannot see it; this pair states it in our own code.
    std::atomic<bool> ended{false};
};
