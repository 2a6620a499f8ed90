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
    // mayReplace: the user has agreed that the run replaces an earlier list of the same pair.
    // A list of that name found at the end without that agreement is replaced only when the
    // user says so then.
    static NextCompareAll* Start(std::vector<EasyColor> sources, std::vector<EasyColor> targets,
                                 const QString& sourceName, const QString& targetName,
                                 std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum,
                                 const QString& kind, bool mayReplace = false);

    // The file a run over this pair writes ("" when no file name can be made of the names).
    static QString ListPath(const QString& kind, const QString& sourceName, const QString& targetName);
    // The file for the user: "„name“ im Ordner „folder“ des Programmordners".
    static QString FileText(const QString& path);

    // The kind of a run for a target group: "CMYK" for the CMYK charts, "RGB" for
    // "RGB Tavorinen", "Sys" otherwise.
    static QString KindFor(const QString& targetGroup);

    // Where the finished table goes (on the user-interface thread). Unset: the
    // compare-all PDF report. Tests install their own.
    using ReportWriter = std::function<void(const QStringList& lines)>;
    static void SetReportWriter(ReportWriter writer);

    // How a run asks whether to replace a list (message, title). Unset: the program's question
    // box. Tests install their own.
    using Question = std::function<bool(const QString& message, const QString& title)>;
    static void SetQuestion(Question question);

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
    // A list at path that the user did not agree to replace when the run started: asks, and
    // true when it is to stay.
    static bool listTurnedUpAndStays(const QString& path);

    QPointer<wndActivity> window;
    bool mayReplace = false;
    CompareAllThread* thread = nullptr;
    int top = 0;
};
