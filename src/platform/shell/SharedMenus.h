#pragma once
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// The application's Tools and Help menus are one pair of menu objects shown in the menu bars
// of the tool windows, so that their items and handlers are the application's everywhere.
// The shell registers them at start-up; windows append them to their own menu bars.
namespace SharedMenus {

void Set(QMenu* tools, QMenu* help, QAction* thisHelp);
QMenu* Tools();
QMenu* Help();

// Appends the shared menus to a menu bar; appending a menu the bar already shows does nothing.
void AppendTo(QMenuBar* bar, bool tools, bool help);

// The Help menu's first item is the help of the active window: each tool window sets its text
// when it becomes active ("Farbwerte Hilfe") and the page it opens.
void SetActiveHelp(const QString& text, std::function<void()> handler);
QAction* thisHelp();

}

// Calls from lower layers into the shell, installed by the shell at start-up.
namespace ShellHooks {
// Shows the tool palette again (the colour-system manager and the designer do, when they close).
extern std::function<void()> ShowPalette;
// Hides the tool palette (while the colour-system manager is open).
extern std::function<void()> HidePalette;
// Brings the tool palette (when shown) above the other windows without activating it.
extern std::function<void()> RaisePalette;
// Opens a tool by its number, as the palette's buttons do.
extern std::function<void(int)> ToolAction;
}
