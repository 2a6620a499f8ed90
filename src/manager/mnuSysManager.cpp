#include "manager/mnuSysManager.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuSysManager>& instance()
{
    static QPointer<mnuSysManager> bar;
    return bar;
}
}

mnuSysManager* mnuSysManager::Get()
{
    if (!instance())
        instance() = new mnuSysManager();
    return instance();
}

mnuSysManager* mnuSysManager::Existing() { return instance(); }

mnuSysManager::mnuSysManager()
{
    setObjectName(QStringLiteral("mnuSysManager"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
