#include "harmony/ui/mnuHarmonies.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<mnuHarmonies>& instance()
{
    static QPointer<mnuHarmonies> bar;
    return bar;
}
}

mnuHarmonies* mnuHarmonies::Get()
{
    if (!instance())
        instance() = new mnuHarmonies();
    return instance();
}

mnuHarmonies* mnuHarmonies::Existing() { return instance(); }

mnuHarmonies::mnuHarmonies()
{
    setObjectName(QStringLiteral("mnuHarmonies"));
    QMenu* file = addMenu(QStringLiteral("Ablage"));
    QAction* close = file->addAction(QStringLiteral("Fenster schließen"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
}
