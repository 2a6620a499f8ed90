/*
 * Colours a hue at fixed lightness and chroma through one shared colour record.
 */
#include "controls/HueRamp.h"

#include "colour/CompleteColor.h"

namespace HueRamp {

QColor HueColour(double hue)
{
    static CompleteColor record;
    record.SetTo(QStringLiteral("HLC"), hue, 60, 70, QString());
    return record.getRGBColor();
}

}
