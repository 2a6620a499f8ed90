#pragma once
#include "harmony/ColourHarmonies.h"

// What the harmony window hands the engine for one run.
struct HarmonyJobInputs {
    int type = 0;           // the active harmony type
    int display = 0;        // the value display; 4 shows real colours
    int steps = 6;          // the step slider's value: colours of a series
    double lower = 0;       // the window's limits of a lightness or saturation series
    double upper = 100;
    const CompleteColor* input = nullptr;    // base colour, start of the gradient
    const CompleteColor* gradient = nullptr; // end of the gradient
    const ColourHarmonies::Colours* system = nullptr;
    bool reverse = false;   // gradient hue direction: true turns upwards
    bool allTypes = false;  // types 0..2 with default limits (the 3D hand-over)
};

namespace HarmonyJob {

// Runs the series in `harmonies`. One type: its DoReals entry follows the display, the window's limits
// are used, and the gradient gets steps - 1 (so it has `steps` colours). All types: the
// complementary, lightness and saturation series with real colours and the limits of
// mMLC; the active type is then computed once more with the window's own limits and
// display, so the list never shows results of another system or other limits than the
// window does.
void Compute(ColourHarmonies& harmonies, const HarmonyJobInputs& in);

}
