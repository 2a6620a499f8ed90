#include "space3d/ui/Space3DTool.h"

#include "platform/shell/ToolRows.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/mnu3DSpace.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/wnd3DInit.h"

namespace Space3DTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 7;
    row.key = QStringLiteral("space3d");
    row.title = QStringLiteral("3D Farbraum");
    row.helpPage = QStringLiteral("3dcolourspace.htm");
    row.tooltip = QStringLiteral("Navigieren Sie durch Farbsysteme in 3D");
    row.faces = {QStringLiteral("tool71"), QStringLiteral("tool72"), QStringLiteral("tool73")};
    row.shortcut = QStringLiteral("Ctrl+8");
    row.waitCursor = true;
    ToolRows::BindWindow<wnd3DColourSpace>(row);
    // The bounds cylinder is built once, before the window first shows, behind its small
    // progress window (installed by Register).
    const auto open = row.open;
    const auto get = row.get;
    row.open = [open] {
        Globals3D::BuildBoundsCylinder();
        return open();
    };
    row.get = [get] {
        Globals3D::BuildBoundsCylinder();
        return get();
    };
    ToolRows::BindMenuBar<mnu3DSpace>(row);
    return row;
}

void Register()
{
    Globals3D::CylinderProgress = wnd3DInit::Progress;
    ToolRegistry::Add(Row());
}

}
