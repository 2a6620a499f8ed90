#pragma once
#include "space3d/colorVector.h"

#include <QString>
#include <vector>

namespace CSFiles3D {

// Reads a colour-system file straight into scene points, one per whole record in file order,
// each with its display colour in the current working space and its hue and chroma with the
// fraction dropped. An empty path leaves points as they are; a file that cannot be read leaves
// them empty. A record cut short by the end of the file is dropped.
void _3D_ReadSystemToMemory(const QString& path, std::vector<colorVector>& points);

}
