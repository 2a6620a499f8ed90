#pragma once
#include "platform/shell/ToolRegistry.h"

namespace DesignerTool {

// The tool's registry row: what the palette, the Tools menu and the loader show of it, how it
// opens, and the title and help page its window takes.
ToolRow Row();
// Adds the row at start-up.
void Register();

}
