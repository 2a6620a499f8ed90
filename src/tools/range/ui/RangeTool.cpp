/*
 * Describes the range tool to the registry and fills its port, so that other tools can open the
 * window on a given system file.
 */
#include "tools/range/ui/RangeTool.h"

#include "platform/shell/ToolRows.h"
#include "tools/range/ui/mnuColRange.h"
#include "tools/range/ui/wndColourRange.h"

namespace RangeTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 8;
    row.key = QStringLiteral("range");
    row.title = QStringLiteral("Farbbereich");
    row.helpPage = QStringLiteral("colourrange.htm");
    row.tooltip = QStringLiteral("Bereiche innerhalb von Farbsystemen definieren und speichern");
    row.faces = {QStringLiteral("tool81"), QStringLiteral("tool82"), QStringLiteral("tool83")};
    row.shortcut = QStringLiteral("Ctrl+9");
    row.waitCursor = true;
    ToolRows::BindWindow<wndColourRange>(row);
    ToolRows::BindMenuBar<mnuColRange>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
    // The window is shown and raised first and then asked to take the file; the result is the one
    // ChooseSystem returns.
    port().RangeSystem = [](const QString& file) {
        wndColourRange* w = wndColourRange::Get();
        w->show();
        w->raise();
        return w->ChooseSystem(file);
    };
}

}
