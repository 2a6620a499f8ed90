/*
 * Builds the registry row of the colour mood tool and adds it to the tool registry. The window's
 * constructor passes the same Row() to its base class, so the registry entry and the open window
 * share title, help page, faces and shortcut.
 */
#include "mood/ui/MoodTool.h"

#include "mood/ui/mnuDeviviViri.h"
#include "mood/ui/wndColourMood.h"
#include "platform/shell/ToolRows.h"

namespace MoodTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 6;
    row.key = QStringLiteral("mood");
    row.title = QStringLiteral("Farbstimmung");
    row.helpPage = QStringLiteral("colourmood.htm");
    row.tooltip = QStringLiteral("Eigene Farbkombinationen anlegen und abspeichern");
    row.faces = {QStringLiteral("tool61"), QStringLiteral("tool62"), QStringLiteral("tool63")};
    row.shortcut = QStringLiteral("Ctrl+7");
    row.waitCursor = true;
    ToolRows::BindWindow<wndColourMood>(row);
    ToolRows::BindMenuBar<mnuDeviviViri>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
