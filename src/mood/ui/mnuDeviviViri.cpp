#include "mood/ui/mnuDeviviViri.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuDeviviViri>& instance()
{
    static QPointer<mnuDeviviViri> bar;
    return bar;
}
}

mnuDeviviViri* mnuDeviviViri::Get()
{
    if (!instance())
        instance() = new mnuDeviviViri();
    return instance();
}

mnuDeviviViri* mnuDeviviViri::Existing() { return instance(); }

mnuDeviviViri::mnuDeviviViri()
{
    setObjectName(QStringLiteral("mnuDeviviViri"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
