/*
 * Describes the barrier-free colours tool as one ToolRow (position, key, title, help page,
 * tooltip, faces, shortcut and send slot) and binds its window and menu bar types to it. Register
 * hands that row to ToolRegistry, and the window's constructor calls Row as well.
 */
#include "tools/barrierfree/ui/BarrierfreeTool.h"

#include "platform/shell/ToolRows.h"
#include "tools/barrierfree/ui/mnuDINColors.h"
#include "tools/barrierfree/ui/wndBarrierfreeColours.h"

namespace BarrierfreeTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 4;
    row.key = QStringLiteral("barrierfree");
    row.title = QStringLiteral("Barrierefreie Farben");
    row.helpPage = QStringLiteral("barrierfreecolours.htm");
    row.tooltip = QStringLiteral("Barrierefreie Farben gemäß DIN 32975");
    row.faces = {QStringLiteral("toolf1"), QStringLiteral("toolf2"), QStringLiteral("toolf3")};
    row.shortcut = QStringLiteral("Ctrl+5");
    row.sendSlot = 3;
    // The panel is looked up only when a send happens, through the window's Get, not while the row
    // is built.
    row.sendPanel = [] { return wndBarrierfreeColours::Get()->InputPanel(); };
    ToolRows::BindWindow<wndBarrierfreeColours>(row);
    ToolRows::BindMenuBar<mnuDINColors>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
