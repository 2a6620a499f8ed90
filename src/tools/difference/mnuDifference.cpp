#include "tools/difference/mnuDifference.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuDifference>& instance()
{
    static QPointer<mnuDifference> bar;
    return bar;
}
}

mnuDifference* mnuDifference::Get()
{
    if (!instance())
        instance() = new mnuDifference();
    return instance();
}

mnuDifference* mnuDifference::Existing() { return instance(); }

mnuDifference::mnuDifference()
{
    setObjectName(QStringLiteral("mnuDifference"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
