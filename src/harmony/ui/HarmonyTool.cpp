#include "harmony/ui/mnuHarmonies.h"
#include "harmony/ui/wndColourHarmony.h"
#include "platform/shell/ToolRows.h"

namespace HarmonyTool {

void Register()
{
    ToolRow row;
    row.index = 9;
    row.key = QStringLiteral("harmony");
    row.title = QStringLiteral("Farbharmonie");
    row.tooltip = QStringLiteral("Überzeugende Farbharmonien (Komplementärfarben, Farbvariationen)");
    row.faces = {QStringLiteral("tool91"), QStringLiteral("tool92"), QStringLiteral("tool93")};
    row.shortcut = QStringLiteral("Ctrl+H");
    row.loaderTarget = 1;
    row.sendSlot = 1;
    row.sendPanel = QStringLiteral("inputColor");
    ToolRows::BindWindow<wndColourHarmony>(row);
    ToolRows::BindMenuBar<mnuHarmonies>(row);
    ToolRegistry::Add(row);
}

}
