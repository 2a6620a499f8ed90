/*
 * Fills the tool registry and opens tools by palette number. Each row's open hook runs directly,
 * behind a loader window, or under a wait cursor, as the row asks. SetCursor judges whether a tool
 * is already open by window titles, and the wait cursor it sets is taken down on the next turn of
 * the event loop. ToolAction finds no row until RegisterTools has run.
 */
#include "app/ToolsActions.h"
#include "app/ToolRegistrations.h"
#include "app/mnuTools.h"
#include "app/wndLoader.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/ToolRegistry.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace ToolsActions {

namespace {
// The wait cursor set for a tool that is not open yet ends once its window has been shown,
// also when the window does not reset it itself.
void endWaitCursorSoon()
{
    QTimer::singleShot(0, qApp, [] {
        // Pops every override cursor pushed so far, not only the last, so several stacked
        // SetCursor calls all end here.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
}

void registerHelp()
{
    ToolRow help;
    // Palette number 12; its open hook shows the help index and returns no window, so there is
    // nothing to wait for.
    help.index = 12;
    help.key = QStringLiteral("help");
    help.title = QStringLiteral("Hilfe");
    help.tooltip = QStringLiteral("Das umfassende Hilfesystem");
    help.faces = {QStringLiteral("toold1"), QStringLiteral("toold2"), QStringLiteral("toold3")};
    help.open = [] {
        AppRelated::ShowHelp(QStringLiteral("index.htm"));
        return static_cast<QWidget*>(nullptr);
    };
    ToolRegistry::Add(help);
}
}

void RegisterTools()
{
    RegisterAllToolFolders();
    registerHelp();
}

QString ToolTitle(int tool)
{
    const ToolRow* row = ToolRegistry::ByIndex(tool);
    return row ? row->title : QString();
}

QString ToolCaption(int tool) { return ToolTitle(tool); }

bool SetCursor(const QString& title)
{
    bool found = false;
    // The match is partial and case-insensitive: with title "Hilfe", a visible window titled
    // "TAVORIN • Hilfe" counts as open.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!found && w->isVisible() && w->windowTitle().contains(title, Qt::CaseInsensitive))
            found = true;
    }
    if (found)
        return false;
    // Each call pushes one more override cursor; endWaitCursorSoon pops them all.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

void ToolAction(int tool)
{
    const ToolRow* row = ToolRegistry::ByIndex(tool);
    if (!row || !row->open)
        return;
    // When the tool's window is found, SetCursor sets no cursor and open() runs without the
    // loader; the cursor is reset either way.
    if (!row->loaderPicture.isEmpty()) {
        // Not open yet: the loader window shows while the tool is built behind it.
        if (SetCursor(row->title))
            new wndLoader(row->loaderTarget, Pictures::Make(row->loaderPicture), row->loaderDuration);
        else
            row->open();
        endWaitCursorSoon();
        return;
    }
    // Rows without waitCursor neither set nor reset a cursor here.
    if (row->waitCursor)
        SetCursor(row->title);
    row->open();
    if (row->waitCursor)
        endWaitCursorSoon();
}

void EnableToolsMenu()
{
    mnuTools* m = mnuTools::Get();
    for (int i = 0; i < m->CurrentToolsCount(); ++i)
        if (QAction* a = m->CurrentTools(i))
            a->setEnabled(true);
    // The five fixed items besides the indexed tool items; Get() builds the menus if they do not
    // exist yet.
    for (QAction* a : {m->ToolsAbout(), m->ToolsCalibration(), m->ToolsSysManager(), m->ToolsHelpMenu(), m->FileQuit()})
        a->setEnabled(true);
}

}
