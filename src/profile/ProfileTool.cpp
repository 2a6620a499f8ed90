#include "platform/shell/ToolRows.h"
#include "profile/wndRGBSetup.h"

namespace ProfileTool {

void Register()
{
    ToolRow row;
    row.key = QStringLiteral("profile");
    row.title = QStringLiteral("RGB Einstellungen");
    ToolRows::BindWindow<wndRGBSetup>(row);
    ToolRegistry::Add(row);
}

}
