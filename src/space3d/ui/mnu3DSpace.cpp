#include "space3d/ui/mnu3DSpace.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnu3DSpace>& instance()
{
    static QPointer<mnu3DSpace> bar;
    return bar;
}
}

mnu3DSpace* mnu3DSpace::Get()
{
    if (!instance())
        instance() = new mnu3DSpace();
    return instance();
}

mnu3DSpace* mnu3DSpace::Existing() { return instance(); }

mnu3DSpace::mnu3DSpace()
{
    setObjectName(QStringLiteral("mnu3DSpace"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
