/*
 * Turns the window's run inputs into calls on the engine. Compute either runs the active type
 * alone, setting that type's DoReals entry from the display first, or runs the complementary,
 * lightness and saturation series with real colours and default limits, then the active type again
 * with the window's own values. computeOne is the single place that picks the series from the type
 * number.
 */
#include "harmony/HarmonyJob.h"

namespace HarmonyJob {

namespace {

void computeOne(ColourHarmonies& h, const HarmonyJobInputs& in)
{
    switch (in.type) {
    case 0:
        h.GetHueHarmonies(*in.input, in.steps, in.system);
        break;
    case 1:
        h.GetLightHarmonies(*in.input, in.lower, in.upper, in.steps, in.system);
        break;
    case 2:
        h.GetChromaHarmonies(*in.input, in.lower, in.upper, in.steps, in.system);
        break;
    case 3:
        // Without an end colour the gradient runs from the input colour to itself. steps - 1 gives
        // the gradient steps colours, e.g. 6 steps give indices 0..5.
        h.GetGradientHarmonies(in.gradient ? *in.gradient : *in.input, *in.input, in.steps - 1, in.system,
                             in.reverse);
        break;
    default:
        break;
    }
}

}

void Compute(ColourHarmonies& h, const HarmonyJobInputs& in)
{
    // With no base colour nothing runs and the engine keeps its arrays.
    if (!in.input)
        return;
    if (in.allTypes) {
        h.DoReals[0] = h.DoReals[1] = h.DoReals[2] = true;
        const double l0 = ColourHarmonies::mMLC(*in.input, 0);
        const double l1 = ColourHarmonies::mMLC(*in.input, 1);
        const double c0 = ColourHarmonies::mMLC(*in.input, 2);
        const double c1 = ColourHarmonies::mMLC(*in.input, 3);
        h.GetHueHarmonies(*in.input, in.steps, in.system);
        h.GetLightHarmonies(*in.input, l0, l1, in.steps, in.system);
        h.GetChromaHarmonies(*in.input, c0, c1, in.steps, in.system);
        // Only a gradient's DoReals entry follows the display here; types 0..2 were set true
        // above.
        if (in.type == 3)
            h.DoReals[3] = in.display == 4;
        // Type 0 already ran with these inputs, so only 1..3 are redone with the window's limits.
        if (in.type == 1 || in.type == 2 || in.type == 3)
            computeOne(h, in);
        return;
    }
    // A type outside 0..3 leaves DoReals alone, and computeOne ignores it.
    if (in.type >= 0 && in.type <= 3)
        h.DoReals[static_cast<size_t>(in.type)] = in.display == 4;
    computeOne(h, in);
}

}
