#include "manager/ui/ManagerTool.h"

#include "manager/ui/mnuSysManager.h"
#include "manager/ui/wndGroupManager.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolRows.h"

namespace ManagerTool {

ToolRow Row()
{
    ToolRow row;
    row.key = QStringLiteral("manager");
    row.title = QStringLiteral("Farbsystem-Manager");
    row.helpPage = QStringLiteral("systemmanager.htm");
    row.loaderPicture = QStringLiteral("Iw_Sysmanager_D");
    row.loaderTarget = 3;
    ToolRows::BindWindow<wndGroupManager>(row);
    // While the manager is open the palette is hidden; closing the manager shows it again.
    const auto open = row.open;
    row.open = [open] {
        QWidget* w = open();
        // A manager that could not open (no library folder, a window that kept itself open)
        // leaves the palette where it is.
        if (w && w->isVisible() && ShellHooks::HidePalette)
            ShellHooks::HidePalette();
        return w;
    };
    ToolRows::BindMenuBar<mnuSysManager>(row);
    row.menuBarTakesTools = false;
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
