#include "tools/values/mnuColval.h"
#include "platform/dialogs/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuColval>& instance()
{
    static QPointer<mnuColval> bar;
    return bar;
}
}

mnuColval* mnuColval::Get()
{
    if (!instance())
        instance() = new mnuColval();
    return instance();
}

mnuColval* mnuColval::Existing() { return instance(); }

mnuColval::mnuColval()
{
    setObjectName(QStringLiteral("mnuColval"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
