#pragma once
#include "platform/shell/ToolRegistry.h"

namespace DifferenceTools {

// The registry rows of the two tools of this folder: what the palette, the Tools menu and the
// loader show of them, how they open, and the title and help page their windows take.
ToolRow EasyMatchingRow();
ToolRow DifferenceRow();
// Adds both rows at start-up.
void Register();

}
