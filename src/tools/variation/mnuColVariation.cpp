/*
 * Keeps the single menu bar in a QPointer. Get makes a new bar when none exists yet or the last
 * one was deleted, while Existing only returns what is there, which may be null.
 */
#include "tools/variation/mnuColVariation.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuColVariation>& instance()
{
    static QPointer<mnuColVariation> bar;
    return bar;
}
}

mnuColVariation* mnuColVariation::Get()
{
    if (!instance())
        instance() = new mnuColVariation();
    return instance();
}

mnuColVariation* mnuColVariation::Existing() { return instance(); }

mnuColVariation::mnuColVariation()
{
    setObjectName(QStringLiteral("mnuColVariation"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // Closes the window the bar belongs to.
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
