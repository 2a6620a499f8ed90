/*
 * Describes the "Farbwerte" tool to the shell and registers it. Row() gives its place, key, title,
 * help page, tooltip, faces, shortcut and the window and menu bar types bound to it. Register()
 * adds that row and installs the hook through which other tools show a system colour in this
 * window.
 */
#include "tools/values/ValuesTool.h"

#include "platform/shell/ToolRows.h"
#include "tools/values/mnuColval.h"
#include "tools/values/wndColourValues.h"

namespace ValuesTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 0;
    row.key = QStringLiteral("values");
    row.title = QStringLiteral("Farbwerte");
    row.helpPage = QStringLiteral("colourvalues.htm");
    row.tooltip = QStringLiteral("Korrekte Farbwerte für Bildschirm und Druck (RGB, CMYK, Hex, Lab,...)");
    row.faces = {QStringLiteral("tool11"), QStringLiteral("tool12"), QStringLiteral("tool13")};
    row.shortcut = QStringLiteral("Ctrl+1");
    // Opening this tool shows the wait cursor.
    row.waitCursor = true;
    ToolRows::BindWindow<wndColourValues>(row);
    ToolRows::BindMenuBar<mnuColval>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
    // Other tools reach this window through this hook. It fetches the single window, brings it to
    // the front and passes on ShowSystemColour's answer, which is false when the popup cannot take
    // the system file.
    port().ShowColour = [](const QString& file, int colour) {
        wndColourValues* w = wndColourValues::Get();
        w->show();
        w->raise();
        w->activateWindow();
        return w->ShowSystemColour(file, colour);
    };
}

}
