#pragma once
#include "platform/shell/ToolRegistry.h"

#include <QString>

#include <functional>

namespace RangeTool {

// The tool's registry row: what the palette, the Tools menu and the loader show of it, how it
// opens, and the title and help page its window takes.
ToolRow Row();
// Adds the row at start-up.
void Register();

// What other tools ask of this tool, filled by Register (in a build without the tool its
// entries stay empty and callers do nothing). Systems are named by their .bcs file, never by
// the row of some popup.
struct Port {
    // Opens the window and ranges the system of a .bcs file; false when it does not list it.
    std::function<bool(const QString& systemFile)> RangeSystem;
};
inline Port& port()
{
    static Port p;
    return p;
}

}
