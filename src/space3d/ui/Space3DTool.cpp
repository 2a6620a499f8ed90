#include "space3d/ui/Space3DTool.h"

#include "platform/shell/ToolRows.h"
#include "space3d/Globals3D.h"
#include "systems/ui/SystemsUi.h"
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
    // The bounds cylinder is built once a run, on a worker while the window opens; the window
    // takes it when it is done. Built at once instead (by the harmony and range tools), it shows
    // its small progress window meanwhile (installed by Register).
    const auto open = row.open;
    const auto get = row.get;
    row.open = [open] {
        Globals3D::Models().StartBoundsCylinder();
        return open();
    };
    row.get = [get] {
        Globals3D::Models().StartBoundsCylinder();
        return get();
    };
    ToolRows::BindMenuBar<mnu3DSpace>(row);
    // The 3D models, and no bounds cylinder and no harmony overlay yet.
    row.startUp = [](const QString& root) {
        Globals3D::Models().Load3DModels(root);
        Globals3D::Models().StartOver();
    };
    return row;
}

void Register()
{
    Globals3D::Models().SetCylinderProgress(wnd3DInit::Progress);
    ToolRegistry::Add(Row());
    Port& p = port();
    p.ShowColour = [](const QString& file, int colour) {
        Globals3D::Models().BuildBoundsCylinder();
        return wnd3DColourSpace::Get()->ShowSystemColour(file, colour);
    };
    p.ShowRange = [](const QString& file, const QVector<int>& range) {
        Globals3D::Models().BuildBoundsCylinder();
        return wnd3DColourSpace::Get()->ShowSystemRange(file, range);
    };
    p.RangeChanged = [](const QString& file, const QVector<int>& range) {
        if (wnd3DColourSpace* w = wnd3DColourSpace::Existing())
            w->FollowRange(file, range);
    };
    p.ShowHarmonies = [](const QString& file, int colour, bool first) {
        // The first hand-over opens the window in front (and builds the bounds cylinder).
        wnd3DColourSpace* w = first ? qobject_cast<wnd3DColourSpace*>(ToolRegistry::Open(QStringLiteral("space3d")))
                                    : wnd3DColourSpace::Existing();
        if (w)
            w->ShowHarmoniesOf(file, colour, first);
    };
    p.UpdateHarmonies = [](int type) {
        if (wnd3DColourSpace* w = wnd3DColourSpace::Existing())
            w->UpdateHarmonies(type);
    };
    p.HarmoniesSystem = [] {
        wnd3DColourSpace* w = wnd3DColourSpace::Existing();
        return w ? w->HarmoniesSystemFile() : QString();
    };
    p.HarmoniesColour = [] {
        wnd3DColourSpace* w = wnd3DColourSpace::Existing();
        return w ? w->HarmoniesColour() : -1;
    };
}

}
