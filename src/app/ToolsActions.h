#pragma once
#include <QString>

// Opens a tool by its palette number, from the palette's buttons and the Tools menu alike:
// 0 colour values, 1 colour variation, 2 easy matching, 3 colour difference, 4 barrier-free
// colours, 5 nearest colours, 6 colour mood, 7 3D colour space, 8 colour range, 9 colour
// harmony, 10 colour designer, 11 PDF test files, 12 help. The tools are the rows of the
// tool registry; numbers without a row open nothing.
namespace ToolsActions {

// Fills the registry: every tool folder's rows and the shell's own help row.
void RegisterTools();

void ToolAction(int tool);

// True, after setting the wait cursor, when no open window's title contains the text.
bool SetCursor(const QString& title);

// Enables every tool item of the Tools menu and the other application items.
void EnableToolsMenu();

// Title of each tool (the text after " • " in its window's title), and the palette texts.
QString ToolTitle(int tool);
QString ToolCaption(int tool);

}
