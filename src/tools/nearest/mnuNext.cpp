#include "tools/nearest/mnuNext.h"
#include "platform/dialogs/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuNext>& instance()
{
    static QPointer<mnuNext> bar;
    return bar;
}
}

mnuNext* mnuNext::Get()
{
    if (!instance())
        instance() = new mnuNext();
    return instance();
}

mnuNext* mnuNext::Existing() { return instance(); }

mnuNext::mnuNext()
{
    setObjectName(QStringLiteral("mnuNext"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
