#include "harmony/ui/HarmonyTool.h"

#include "colour/EasyColor.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ColourHarmonies.h"
#include "harmony/Harmony3DLink.h"
#include "harmony/ui/mnuHarmonies.h"
#include "harmony/ui/wndColourHarmony.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolRows.h"
#include "space3d/Globals3D.h"
#include "space3d/Harmonies3D.h"

#include <QComboBox>

namespace HarmonyTool {

namespace {

// The 3D colour space reads the first three series of the engine for its overlay.
bool fillSeries(int type, Harmonies3D::Series& series)
{
    if (type < 0 || type > 2)
        return false;
    auto convert = [](EasyColor& c) {
        Harmonies3D::HarmonyColour h;
        h.L = c.L;
        h.a = c.a;
        h.b = c.b;
        h.rgb = c.RGBColor();
        h.name = c.Name;
        return h;
    };
    series.ideals.clear();
    series.reals.clear();
    for (EasyColor& c : ColourHarmonies::Ideals(type))
        series.ideals.push_back(convert(c));
    for (EasyColor& c : ColourHarmonies::Reals(type))
        series.reals.push_back(convert(c));
    series.reals.resize(series.ideals.size());
    return !series.ideals.empty();
}

// The hand-over into the 3D window, reached by the registry and by control and method names:
// the bounds cylinder and the scene flags the first time, then the system and colour of the
// harmony, the overlay built and shown, and its scene-part button pressed without its event.
void showHarmonies(int system, int colour, bool first)
{
    if (first)
        Globals3D::BuildBoundsCylinder();
    QWidget* space = first ? ToolRegistry::Open(QStringLiteral("space3d")) : ToolRegistry::Existing(QStringLiteral("space3d"));
    if (!space)
        return;
    if (auto* popup = space->findChild<QComboBox*>(QStringLiteral("pmSystems")))
        if (popup->currentIndex() != system)
            popup->setCurrentIndex(system);
    if (auto* list = space->findChild<registeredListBox*>(QStringLiteral("lstColors")))
        list->setListIndex(colour);
    // The overlay now shows this system colour's harmonies: later changes of steps, limits and
    // variations follow it there.
    Globals3D::harmoniesSys = system;
    Globals3D::harmoniesCol = colour;
    if (first)
        QMetaObject::invokeMethod(space, "SetFLAGS");
    QMetaObject::invokeMethod(space, "DisplayHarmonies3D", Q_ARG(bool, false));
    if (auto* part = space->findChild<iButton*>(QStringLiteral("showhides2")))
        part->PressSticky(false);
}

void link3D()
{
    Harmonies3D::Engine = fillSeries;
    Harmony3DLink::ShownSystem = [] { return Globals3D::harmoniesSys; };
    Harmony3DLink::ShownColour = [] { return Globals3D::harmoniesCol; };
    Harmony3DLink::UpdateHarmonies = [](int type) {
        if (QWidget* space = ToolRegistry::Existing(QStringLiteral("space3d")))
            QMetaObject::invokeMethod(space, "UpdateHarmonies", Q_ARG(int, type));
    };
    Harmony3DLink::ShowHarmonies = showHarmonies;
}

}

ToolRow Row()
{
    ToolRow row;
    row.index = 9;
    row.key = QStringLiteral("harmony");
    row.title = QStringLiteral("Farbharmonie");
    row.helpPage = QStringLiteral("colourharmony_complementary.htm");
    row.tooltip = QStringLiteral("Überzeugende Farbharmonien (Komplementärfarben, Farbvariationen)");
    row.faces = {QStringLiteral("tool91"), QStringLiteral("tool92"), QStringLiteral("tool93")};
    row.shortcut = QStringLiteral("Ctrl+H");
    row.loaderTarget = 1;
    row.sendSlot = 1;
    row.sendPanel = QStringLiteral("inputColor");
    ToolRows::BindWindow<wndColourHarmony>(row);
    ToolRows::BindMenuBar<mnuHarmonies>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
    link3D();
}

}
