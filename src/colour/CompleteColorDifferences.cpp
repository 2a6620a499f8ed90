#include "colour/CompleteColor.h"

#include <cmath>

using namespace ColorMath;

// Y = 100 ((L* + 16) / 116)^3 for every L* (no linear part: L* 0 gives 0.2624).
double CompleteColor::getContrast()
{
    Contrast = (mL + 16) / 116;
    Contrast = Contrast * Contrast * Contrast * 100;
    return Contrast;
}

double CompleteColor::DINContrast(double Yref)
{
    const double Y = getContrast();
    const double sum = Y + Yref;
    if (sum == 0)
        return 0;
    return std::fabs((Y - Yref) / sum);
}
