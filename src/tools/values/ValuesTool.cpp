#include "platform/shell/ToolRows.h"
#include "tools/values/mnuColval.h"
#include "tools/values/wndColourValues.h"

namespace ValuesTool {

void Register()
{
    ToolRow row;
    row.index = 0;
    row.key = QStringLiteral("values");
    row.title = QStringLiteral("Farbwerte");
    row.tooltip = QStringLiteral("Korrekte Farbwerte für Bildschirm und Druck (RGB, CMYK, Hex, Lab,...)");
    row.faces = {QStringLiteral("tool11"), QStringLiteral("tool12"), QStringLiteral("tool13")};
    row.shortcut = QStringLiteral("Ctrl+1");
    row.waitCursor = true;
    ToolRows::BindWindow<wndColourValues>(row);
    ToolRows::BindMenuBar<mnuColval>(row);
    ToolRegistry::Add(row);
}

}
