#pragma once
#include <QObject>
#include <QTimer>

// Warms the palette's tools up while the program is idle after start-up: one tool at a time,
// each built off the screen, opened, painted once and dropped again (ToolRow::warmUp), so that
// the user's first opening of a tool finds what Qt and the tool set up on first use ready and
// comes up about as fast as a reopening. It works only while the palette is the only window on
// the screen (no tool, dialog, menu, full-screen view or wait cursor, no mouse button held) and
// otherwise waits; a tool already open is left out.
class ToolWarmUp : public QObject {
    Q_OBJECT
public:
    // Starts warming up unless it runs already: the first tool after kStartDelayMs.
    static void Start();
    // True from Start() until every tool with a warm-up has been warmed up.
    static bool Pending();
    // The running warm-up, or null.
    static ToolWarmUp* Existing();

    static constexpr int kStartDelayMs = 300;
    static constexpr int kStepDelayMs = 20;
    static constexpr int kBusyRetryMs = 1000;

    // Warms the next tool up when the program is quiet, or waits; ends after the last.
    void tmrWarmUp_Action();

private:
    explicit ToolWarmUp(QObject* parent);
    static bool quiet();

    // Fires for the next tool (a child named "tmrWarmUp").
    QTimer tmrWarmUp{this};
    int next = 0;
};
