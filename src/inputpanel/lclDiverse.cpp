/*
 * One value for the whole run, held in a function-local static.
 */
#include "inputpanel/lclDiverse.h"

namespace lclDiverse {

namespace {
int& average()
{
    static int side = 1;
    return side;
}
}

int pipetteAverage() { return average(); }

void SetPipetteAverage(int side) { average() = side; }

}
