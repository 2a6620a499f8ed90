#pragma once
#include "space3d/colorVector.h"

#include <QString>
#include <vector>

// The colour system loaded into the 3D view: its points in file order, its display name, the
// shape every colour object shows (0 ball, 1 cube, 2 diamond), the selected row (-1 none)
// and the last index of Colours.
struct color3DSystem {
    std::vector<colorVector> Colours;
    QString Name;
    int32_t Shape = 0;
    int32_t Index = -1;
    int32_t Count = 0;
};
