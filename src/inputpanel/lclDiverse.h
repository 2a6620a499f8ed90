#pragma once

// The setting every colour input panel's eyedropper shares during the run (not saved).
namespace lclDiverse {

// Side in pixels of the square of screen pixels the eyedropper averages: 1 at start-up, then
// the size last chosen in any panel. Only a panel's averaging slider and start-up change it.
int pipetteAverage();
void SetPipetteAverage(int side);

}
