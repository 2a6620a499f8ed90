/*
 * Keeps one menu bar behind a guarded pointer. Get makes a bar when none lives, so a new one
 * follows once the old one is deleted; Existing never creates one.
 */
#include "tools/range/mnuColRange.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuColRange>& instance()
{
    static QPointer<mnuColRange> bar;
    return bar;
}
}

mnuColRange* mnuColRange::Get()
{
    if (!instance())
        instance() = new mnuColRange();
    return instance();
}

mnuColRange* mnuColRange::Existing() { return instance(); }

mnuColRange::mnuColRange()
{
    setObjectName(QStringLiteral("mnuColRange"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // Closes whatever top-level window holds the bar.
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
