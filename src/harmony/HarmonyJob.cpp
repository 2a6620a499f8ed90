#include "harmony/HarmonyJob.h"

namespace HarmonyJob {

namespace {

void computeOne(const HarmonyJobInputs& in)
{
    using namespace ColourHarmonies;
    switch (in.type) {
    case 0:
        GetHueHarmonies(*in.input, in.steps, in.system);
        break;
    case 1:
        GetLightHarmonies(*in.input, in.lower, in.upper, in.steps, in.system);
        break;
    case 2:
        GetChromaHarmonies(*in.input, in.lower, in.upper, in.steps, in.system);
        break;
    case 3:
        GetGradientHarmonies(in.gradient ? *in.gradient : *in.input, *in.input, in.steps - 1, in.system,
                             in.reverse);
        break;
    default:
        break;
    }
}

}

void Compute(const HarmonyJobInputs& in)
{
    using namespace ColourHarmonies;
    if (!in.input)
        return;
    if (in.allTypes) {
        DoReals[0] = DoReals[1] = DoReals[2] = true;
        const double l0 = mMLC(*in.input, 0);
        const double l1 = mMLC(*in.input, 1);
        const double c0 = mMLC(*in.input, 2);
        const double c1 = mMLC(*in.input, 3);
        GetHueHarmonies(*in.input, in.steps, in.system);
        GetLightHarmonies(*in.input, l0, l1, in.steps, in.system);
        GetChromaHarmonies(*in.input, c0, c1, in.steps, in.system);
        if (in.type == 3)
            DoReals[3] = in.display == 4;
        if (in.type == 1 || in.type == 2 || in.type == 3)
            computeOne(in);
        return;
    }
    if (in.type >= 0 && in.type <= 3)
        DoReals[static_cast<size_t>(in.type)] = in.display == 4;
    computeOne(in);
}

}
