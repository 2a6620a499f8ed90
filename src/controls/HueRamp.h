#pragma once
#include <QColor>

namespace HueRamp {
// The colour at hue h (degrees), L* 60 and C* 70, as the colour record gives it
// in the current RGB working space.
QColor HueColour(double hue);
}
