/*
 * Keeps the shared Tools and Help menus and the help item as guarded pointers, so a deleted menu
 * reads as null. The help item's trigger goes through whichever handler the active window set
 * last.
 */
#include "platform/shell/SharedMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace SharedMenus {

namespace {
QPointer<QMenu> g_tools;
QPointer<QMenu> g_help;
QPointer<QAction> g_thisHelp;
std::function<void()> g_helpHandler;
}

void Set(QMenu* tools, QMenu* help, QAction* helpItem)
{
    g_tools = tools;
    g_help = help;
    if (g_thisHelp)
        QObject::disconnect(g_thisHelp, nullptr, nullptr, nullptr);
    g_thisHelp = helpItem;
    if (helpItem)
        QObject::connect(helpItem, &QAction::triggered, helpItem, [] {
            if (g_helpHandler)
                g_helpHandler();
        });
}

QMenu* Tools() { return g_tools; }
QMenu* Help() { return g_help; }
QAction* thisHelp() { return g_thisHelp; }

void AppendTo(QMenuBar* bar, bool tools, bool help)
{
    if (!bar)
        return;
    const auto append = [bar](QMenu* m) {
        // Checking the bar's actions keeps a kept bar, appended to again when its window reopens,
        // from showing a menu twice.
        if (m && !bar->actions().contains(m->menuAction()))
            bar->addMenu(m);
    };
    if (tools)
        append(g_tools);
    if (help)
        append(g_help);
}

void SetActiveHelp(const QString& text, std::function<void()> handler)
{
    if (g_thisHelp)
        g_thisHelp->setText(text);
    g_helpHandler = std::move(handler);
}

}

namespace ShellHooks {
std::function<void()> ShowPalette;
std::function<void()> HidePalette;
std::function<void()> RaisePalette;
std::function<void(int)> ToolAction;
}
