#include "colour/EasyColor.h"
#include "colour/BradfordCAT.h"
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/RGBSpaceConstants.h"

using namespace ColorMath;

EasyColor::EasyColor() : Name(QStringLiteral("K")) {}

EasyColor::EasyColor(double L_, double a_, double b_, const QString& name) : L(L_), a(a_), b(b_), Name(name) {}

EasyColor::EasyColor(const CompleteColor& source) : L(source.L()), a(source.a), b(source.b), Name(source.ColorLabel)
{
}

QColor EasyColor::RGBColor()
{
    if (isRendered)
        return myColor;
    // The white and the tone curve come from the profile in force at the first call;
    // the matrix is the calibration's.
    InputProfile = RGBSpaceConstants::RenderingProfile();
    double x, y, z;
    LabToXYZ(L, a, b, x, y, z);
    if (InputProfile.xW == ColorEngineSetup::x_White && InputProfile.yW == ColorEngineSetup::y_White)
        BradfordCAT::Apply(ColorEngineSetup::CatFromD50, x, y, z, x, y, z);
    else
        BradfordCAT::Apply(BradfordCAT::FromD50(InputProfile.xW, InputProfile.yW), x, y, z, x, y, z);
    const Matrix3x3& m = ColorEngineSetup::xyz2rgb_3x3;
    double r = m.a11 * x + m.a12 * y + m.a13 * z;
    double g = m.a21 * x + m.a22 * y + m.a23 * z;
    double bl = m.a31 * x + m.a32 * y + m.a33 * z;
    if (r < 0)
        r = 0;
    if (g < 0)
        g = 0;
    if (bl < 0)
        bl = 0;
    const double gamma = InputProfile.gamma;
    if (gamma < 0) {
        r = sRGBgammaReverse(r);
        g = sRGBgammaReverse(g);
        bl = sRGBgammaReverse(bl);
    } else {
        r = straightGammaReverse(r, gamma);
        g = straightGammaReverse(g, gamma);
        bl = straightGammaReverse(bl, gamma);
    }
    Red = static_cast<int32_t>(ToChannel(r));
    Green = static_cast<int32_t>(ToChannel(g));
    Blue = static_cast<int32_t>(ToChannel(bl));
    myColor = QColor(Red, Green, Blue);
    isRendered = true;
    return myColor;
}
