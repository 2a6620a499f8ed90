#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

// Gets the palette's tools ready to open fast while the program is idle. After start-up it
// warms each tool up once: built off the screen, opened, painted once and dropped again
// (ToolRow::warmUp), so that what Qt and the tool set up on first use is ready. And it keeps a
// spare window of each tool built ahead (ToolRow::makeSpare): hidden, with its native window
// and backing store ready, taken by the tool's next opening.
//
// It works one tool at a time and only while the palette is the only window on the screen (no
// tool, dialog, menu, full-screen view or wait cursor, no mouse button held); otherwise it
// waits. A spare is built before the user does anything, so anything the user does but
// opening a tool from the palette (a window or menu showing, a key, a click, the wheel, a drop)
// drops every spare, and they are built again once the palette is alone again. A tool already
// open is left out.
class ToolWarmUp : public QObject {
    Q_OBJECT
public:
    // Starts unless it runs already: the first tool after kStartDelayMs.
    static void Start();
    // True from Start() until every tool with a warm-up has been warmed up and has a spare.
    static bool Pending();
    // The running warm-up, or null.
    static ToolWarmUp* Existing();

    static constexpr int kStartDelayMs = 300;
    static constexpr int kStepDelayMs = 20;
    static constexpr int kBusyRetryMs = 1000;

    // True once every tool with a warm-up has its spare (or is open), until they are dropped.
    bool Ready() const;

    // Gets the next tool ready when the program is quiet, or waits.
    void tmrWarmUp_Action();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit ToolWarmUp(QObject* parent);
    static bool quiet();
    // Drops the spares and starts a new round of building them.
    void dropSpares();
    bool opensATool(QObject* o);
    QWidget* palette();

    // Fires for the next tool (a child named "tmrWarmUp").
    QTimer tmrWarmUp{this};
    // The next row of the round, whether a round is under way, and whether the first (the
    // warm-up) has ended.
    std::size_t next = 0;
    bool round = true;
    bool warmedAll = false;
    QSet<QString> warmed;
    // While it builds a tool itself: what that does is not the user's.
    bool working = false;
    QPointer<QWidget> m_palette;
};
