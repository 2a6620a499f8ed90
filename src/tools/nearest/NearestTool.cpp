/*
 * Describes the nearest-colours tool to the tool registry. Row() fills a ToolRow with the tool's
 * index, key, title, help page, tooltip, three face images and Ctrl+6 shortcut, then binds the
 * wndNextColours window and the mnuNext menu bar to it. Register() adds that row.
 */
#include "tools/nearest/NearestTool.h"

#include "platform/shell/ToolRows.h"
#include "tools/nearest/mnuNext.h"
#include "tools/nearest/wndNextColours.h"

namespace NearestTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 5;
    row.key = QStringLiteral("nearest");
    row.title = QStringLiteral("Nächste Farben");
    row.helpPage = QStringLiteral("nextcolours.htm");
    row.tooltip = QStringLiteral("Welche Farbtöne aus einem oder mehreren Vergleichs-Farbsystem(en) entsprechen einer Vorgabefarbe?");
    row.faces = {QStringLiteral("tool51"), QStringLiteral("tool52"), QStringLiteral("tool53")};
    row.shortcut = QStringLiteral("Ctrl+6");
    row.loaderTarget = 0;
    row.sendSlot = 0;
    // A colour sent to this tool goes to the input panel of the window that wndNextColours::Get()
    // returns.
    row.sendPanel = [] { return wndNextColours::Get()->InputPanel(); };
    ToolRows::BindWindow<wndNextColours>(row);
    ToolRows::BindMenuBar<mnuNext>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
