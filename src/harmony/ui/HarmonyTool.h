#pragma once
#include "platform/shell/ToolRegistry.h"

#include <QString>

#include <functional>

class QWidget;

namespace HarmonyTool {

// The tool's registry row: what the palette, the Tools menu and the loader show of it, how it
// opens, and the title and help page its window takes.
ToolRow Row();
// Adds the row at start-up.
void Register();

// What other tools ask of this tool, filled by Register (in a build without the tool its
// entries stay empty and callers do nothing). Systems are named by their .bcs file, never by
// the row of some popup.
struct Port {
    // Opens the window with a colour (row) of the system of a .bcs file as its input, the
    // gradient's start chosen again, and computes every series of it; returns the window
    // (null when it could not open).
    std::function<QWidget*(const QString& systemFile, int colour)> Harmonize;
    // The 3D window closed: the harmony window hands nothing more to it until it is asked again.
    std::function<void()> End3D;
};
inline Port& port()
{
    static Port p;
    return p;
}

}
