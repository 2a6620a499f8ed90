#include "controls/HueRamp.h"

#ifdef TAVORIN_CONTROLS_HAVE_COMPLETECOLOR
#include "colour/CompleteColor.h"
#else
#include "controls/ControlMath.h"
#include <cmath>
#endif

namespace HueRamp {

#ifdef TAVORIN_CONTROLS_HAVE_COMPLETECOLOR
QColor HueColour(double hue)
{
    static CompleteColor record;
    record.SetTo(QStringLiteral("HLC"), hue, 60, 70, QString());
    return record.getRGBColor();
}
#else
// Stand-in until the colour engine's record is linked: L*C*h (D50) to sRGB
// through Bradford adaptation to D65.
QColor HueColour(double hue)
{
    const double L = 60, C = 70, hr = hue * M_PI / 180.0;
    const double a = C * std::cos(hr), b = C * std::sin(hr);
    const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    auto finv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
    const double X = 0.96422 * finv(fx), Y = finv(fy), Z = 0.82521 * finv(fz);
    const double Xd = 0.9555766 * X - 0.0230393 * Y + 0.0631636 * Z;
    const double Yd = -0.0282895 * X + 1.0099416 * Y + 0.0210077 * Z;
    const double Zd = 0.0122982 * X - 0.0204830 * Y + 1.3299098 * Z;
    const double lin[3] = {3.2404542 * Xd - 1.5371385 * Yd - 0.4985314 * Zd,
                           -0.9692660 * Xd + 1.8760108 * Yd + 0.0415560 * Zd,
                           0.0556434 * Xd - 0.2040259 * Yd + 1.0572252 * Zd};
    int c[3];
    for (int i = 0; i < 3; ++i) {
        double v = lin[i] <= 0.0031308 ? 12.92 * lin[i] : 1.055 * std::pow(lin[i], 1 / 2.4) - 0.055;
        c[i] = ControlMath::channel(v * 255);
    }
    return QColor(c[0], c[1], c[2]);
}
#endif

}
