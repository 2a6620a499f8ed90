/*
 * Builds the "profile" tool row, bound to the RGB setup window with its help page, and adds it to
 * the tool registry.
 */
#include "profile/ProfileTool.h"

#include "platform/shell/ToolRows.h"
#include "profile/wndRGBSetup.h"

namespace ProfileTool {

ToolRow Row()
{
    ToolRow row;
    row.key = QStringLiteral("profile");
    row.title = QStringLiteral("RGB Einstellungen");
    row.helpPage = QStringLiteral("rgbsettings.htm");
    ToolRows::BindWindow<wndRGBSetup>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
