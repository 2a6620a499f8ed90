#pragma once
#include "colour/EasyColor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class CompareAllThread;
class wndActivity;

// One compare-all run as the user sees it: an activity window stacked down the right
// side of the screen, the table computed on a worker thread over copies of both
// lists, then written as the compare-all PDF into "System Compares" and the window
// closed. Runs may overlap; each deletes itself when done.
class NextCompareAll : public QObject {
    Q_OBJECT
public:
    // Starts a run. The lists, names and limits are copied; kind is "CMYK", "RGB" or "Sys".
    static NextCompareAll* Start(std::vector<EasyColor> sources, std::vector<EasyColor> targets,
                                 const QString& sourceName, const QString& targetName,
                                 std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                 const QString& kind);

    // The kind of a run for a target group: "CMYK" for the CMYK charts, "RGB" for
    // "RGB Tavorinen", "Sys" otherwise.
    static QString KindFor(const QString& targetGroup);

    // Where the finished table goes (on the user-interface thread). Unset: the
    // compare-all PDF report. Tests install their own.
    using ReportWriter = std::function<void(const QStringList& lines)>;
    static void SetReportWriter(ReportWriter writer);

    wndActivity* Window() const { return window; }
    CompareAllThread* Thread() const { return thread; }
    int WindowTop() const { return top; }
    void Cancel();

signals:
    // The run is over (the window is closing); cancelled runs write no file.
    void Done(bool cancelled);

private:
    NextCompareAll() = default;
    void finished(const QStringList& lines, bool cancelled);

    QPointer<wndActivity> window;
    CompareAllThread* thread = nullptr;
    int top = 0;
};
