/*
 * Registers the colour-harmony tool and connects it to other tools. Row describes the tool to the
 * registry and binds its window and menu bar. Register adds that row, installs fillSeries as the
 * 3D space's source of harmony series, and fills the port's two entries. fillSeries reads the open
 * window's session, so the 3D overlay gets series only while a harmony window exists.
 */
#include "harmony/ui/HarmonyTool.h"

#include "colour/EasyColor.h"
#include "harmony/ColourHarmonies.h"
#include "harmony/ui/mnuHarmonies.h"
#include "harmony/ui/wndColourHarmony.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolRows.h"
#include "space3d/Harmonies3D.h"

namespace HarmonyTool {

namespace {

// The 3D colour space reads the first three series of the open harmony window for its
// overlay; without one there is none.
bool fillSeries(int type, Harmonies3D::Series& series)
{
    // Both lists are emptied before any refusal, so a false result never leaves stale colours
    // behind.
    series.ideals.clear();
    series.reals.clear();
    wndColourHarmony* window = wndColourHarmony::Existing();
    if (!window || type < 0 || type > 2)
        return false;
    ColourHarmonies& harmonies = window->session.harmonies;
    auto convert = [](EasyColor& c) {
        Harmonies3D::HarmonyColour h;
        h.L = c.L;
        h.a = c.a;
        h.b = c.b;
        h.rgb = c.RGBColor();
        h.name = c.Name;
        return h;
    };
    for (EasyColor& c : harmonies.Ideals(type))
        series.ideals.push_back(convert(c));
    for (EasyColor& c : harmonies.Reals(type))
        series.reals.push_back(convert(c));
    // The real colours are cut or padded with default entries to the count of ideals, so the two
    // lists pair index by index.
    series.reals.resize(series.ideals.size());
    return !series.ideals.empty();
}

void link3D()
{
    Harmonies3D::Engine = fillSeries;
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
    row.sendPanel = [] { return wndColourHarmony::Get()->InputPanel(); };
    ToolRows::BindWindow<wndColourHarmony>(row);
    ToolRows::BindMenuBar<mnuHarmonies>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
    link3D();
    // A widget that is not a harmony window becomes null through qobject_cast and is returned
    // without being harmonized.
    port().Harmonize = [](const QString& file, int colour) -> QWidget* {
        auto* w = qobject_cast<wndColourHarmony*>(ToolRegistry::Open(QStringLiteral("harmony")));
        if (w)
            w->HarmonizeSystemColour(file, colour);
        return w;
    };
    // This only clears the flag of a window that already exists; no window is opened for it.
    port().End3D = [] {
        if (wndColourHarmony* w = wndColourHarmony::Existing())
            w->session.harmonies._3DStarted = false;
    };
}

}
