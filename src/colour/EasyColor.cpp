/*
 * Named L*a*b* colours that are built from values or from a CompleteColor and rendered once to a
 * QColor. Rendering takes Lab (D50) to XYZ, adapts it to the profile's white with Bradford, then
 * applies the calibration's XYZ-to-RGB matrix and the profile's tone curve. Later calls return the
 * kept colour.
 */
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
    // The white is compared with exact equality. Only an identical white reuses the calibration's
    // prepared D50 adaptation; any other white gets an adaptation built from InputProfile's xy.
    if (InputProfile.xW == ColorEngineSetup::WhiteX() && InputProfile.yW == ColorEngineSetup::WhiteY())
        BradfordCAT::Apply(ColorEngineSetup::FromD50(), x, y, z, x, y, z);
    else
        BradfordCAT::Apply(BradfordCAT::FromD50(InputProfile.xW, InputProfile.yW), x, y, z, x, y, z);
    double r, g, bl;
    DisplayXYZToRGB(ColorEngineSetup::XYZ2RGB(), InputProfile.gamma, x, y, z, r, g, bl);
    // static_cast truncates toward zero, so a channel of 254.9 becomes 254.
    Red = static_cast<int32_t>(r);
    Green = static_cast<int32_t>(g);
    Blue = static_cast<int32_t>(bl);
    myColor = QColor(Red, Green, Blue);
    isRendered = true;
    return myColor;
}
