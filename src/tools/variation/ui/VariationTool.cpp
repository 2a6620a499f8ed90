/*
 * Describes the colour variation tool as a row for the tool registry: its key, German title and
 * tooltip, help page, three button faces, shortcut and send slot. Its window and menu bar are
 * bound by type.
 */
#include "tools/variation/ui/VariationTool.h"

#include "platform/shell/ToolRows.h"
#include "tools/variation/ui/mnuColVariation.h"
#include "tools/variation/ui/wndColourVariation.h"

namespace VariationTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 1;
    row.key = QStringLiteral("variation");
    row.title = QStringLiteral("Farbvariation");
    row.helpPage = QStringLiteral("colourvariation.htm");
    row.tooltip = QStringLiteral("Variation einer Vorgabefarbe");
    row.faces = {QStringLiteral("tool21"), QStringLiteral("tool22"), QStringLiteral("tool23")};
    row.shortcut = QStringLiteral("Ctrl+2");
    row.sendSlot = 2;
    // The input panel is looked up when a colour is sent, not when the row is built.
    row.sendPanel = [] { return wndColourVariation::Get()->InputPanel(); };
    ToolRows::BindWindow<wndColourVariation>(row);
    ToolRows::BindMenuBar<mnuColVariation>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
