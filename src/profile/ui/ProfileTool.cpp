#include "profile/ui/ProfileTool.h"

#include "colour/RGBSpaceConstants.h"
#include "platform/shell/ToolRows.h"
#include "profile/iccTypes.h"
#include "profile/ui/wndRGBSetup.h"

namespace ProfileTool {

ToolRow Row()
{
    ToolRow row;
    row.key = QStringLiteral("profile");
    row.title = QStringLiteral("RGB Einstellungen");
    row.helpPage = QStringLiteral("rgbsettings.htm");
    ToolRows::BindWindow<wndRGBSetup>(row);
    // The profile file types, and the working space of the default display profile.
    row.startUp = [](const QString&) {
        iccTypes::_Initialize();
        RGBSpaceConstants::BuildDefaultProfile(false);
    };
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
