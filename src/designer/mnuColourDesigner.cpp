#include "designer/mnuColourDesigner.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuColourDesigner>& instance()
{
    static QPointer<mnuColourDesigner> bar;
    return bar;
}
}

mnuColourDesigner* mnuColourDesigner::Get()
{
    if (!instance())
        instance() = new mnuColourDesigner();
    return instance();
}

mnuColourDesigner* mnuColourDesigner::Existing() { return instance(); }

mnuColourDesigner::mnuColourDesigner()
{
    setObjectName(QStringLiteral("mnuColourDesigner"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
