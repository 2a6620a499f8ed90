#include "tools/barrierfree/mnuDINColors.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuDINColors>& instance()
{
    static QPointer<mnuDINColors> bar;
    return bar;
}
}

mnuDINColors* mnuDINColors::Get()
{
    if (!instance())
        instance() = new mnuDINColors();
    return instance();
}

mnuDINColors* mnuDINColors::Existing() { return instance(); }

mnuDINColors::mnuDINColors()
{
    setObjectName(QStringLiteral("mnuDINColors"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
