/*
 * Converts a colour record between models and keeps the models in step. Each setter stores the
 * model it is given and derives the others along a fixed chain: L*a*b* and HLC by polar form;
 * L*a*b* to D50 XYZ, Bradford adaptation to the display white, then RGB; RGB through the tone
 * curve and matrix, adaptation back to D50, then L*a*b*. It then calls BuildColorStrings and marks
 * CMYK stale. Matrices, gamma and adaptation come from ColorEngineSetup when the call runs. CMYK
 * input is looked up in a table, with a plain CMY complement when no entry exists, and updateCMYKs
 * recomputes the percentages only when they are stale.
 */
#include "colour/CompleteColor.h"
#include "colour/BradfordCAT.h"
#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"

#include <algorithm>
#include <cmath>

using namespace ColorMath;

namespace {

// NaN fails the first test and gives 0; values above 255 give 255; all others round half away from
// zero, so 127.5 gives 128.
int channelInt(double v)
{
    if (!(v >= 0))
        return 0;
    if (v > 255)
        return 255;
    return static_cast<int>(std::lround(v));
}

// The plain power has no real result below 0; such channels keep their sign.
double powerCurve(double v, double exponent)
{
    return v < 0 ? -std::pow(-v, exponent) : std::pow(v, exponent);
}

int32_t percentage(float v)
{
    if (!(v == v))
        return 0;
    const double t = std::trunc(static_cast<double>(v));
    return static_cast<int32_t>(std::clamp(t, 0.0, 100.0));
}

} // namespace

// setL has already set needsRefresh, so the first updateCMYKs computes the black colour's
// percentages.
CompleteColor::CompleteColor()
{
    setL(0);
    a = 0;
    b = 0;
    lab2hlc();
    lab2rgb();
    BuildColorStrings();
}

CompleteColor::CompleteColor(const QString& kind, float value1, float value2, float value3)
{
    SetTo(kind, value1, value2, value3, QString());
}

// mText stays null, so every display string reads empty until BuildColorStrings runs.
CompleteColor::CompleteColor(bool) {}

void CompleteColor::setL(double v)
{
    mL = v;
    lab2hlc();
    lab2rgb();
    BuildColorStrings();
    needsRefresh = true;
}

// The names map to codes 0, 1 and 2. Any other name gives -1, which changes no value in the
// numeric overload.
void CompleteColor::SetTo(const QString& kind, double value1, double value2, double value3, const QString& label)
{
    if (kind.compare(QLatin1String("L*a*b*"), Qt::CaseInsensitive) == 0)
        SetTo(0, value1, value2, value3, label);
    else if (kind.compare(QLatin1String("HLC"), Qt::CaseInsensitive) == 0)
        SetTo(1, value1, value2, value3, label);
    else if (kind.compare(QLatin1String("RGB"), Qt::CaseInsensitive) == 0)
        SetTo(2, value1, value2, value3, label);
    else
        SetTo(-1, value1, value2, value3, label);
}

void CompleteColor::SetTo(int32_t kind, double value1, double value2, double value3, const QString& label)
{
    switch (kind) {
    case 0:
        mL = value1;
        a = value2;
        b = value3;
        lab2hlc();
        lab2rgb();
        break;
    // hlc2lab must run before lab2rgb, so RGB is derived from the new a* and b*.
    case 1:
        H = value1;
        mL = value2;
        C = value3;
        hlc2lab();
        lab2rgb();
        break;
    // Only the RGB path skips lab2rgb, so Red, Green and Blue stay exactly as given and x, y, z
    // stay relative to D50.
    case 2:
        Red = value1;
        Green = value2;
        Blue = value3;
        rgb2lab();
        lab2hlc();
        break;
    default:
        break;
    }
    BuildColorStrings();
    ColorLabel = label;
    needsRefresh = true;
}

// The argument is ignored. L*a*b* is kept and RGB is derived again, so RGB changes if the working
// space has changed.
void CompleteColor::SetNewProfile(const QString&)
{
    lab2hlc();
    lab2rgb();
    BuildColorStrings();
}

QColor CompleteColor::getRGBColor() const { return QColor(channelInt(Red), channelInt(Green), channelInt(Blue)); }

void CompleteColor::SetFromRGB(const QColor& colour)
{
    // QRgb holds 8-bit channels, so the record's RGB becomes whole numbers with an empty label.
    const QRgb v = colour.rgb();
    SetTo(2, qRed(v), qGreen(v), qBlue(v), QString());
}

void CompleteColor::CopyFrom(const CompleteColor& source)
{
    // Only L*a*b* is copied. RGB, XYZ and HLC are derived again under the current setup, so they
    // can differ from the source's values.
    mL = source.mL;
    a = source.a;
    b = source.b;
    lastDelta = source.lastDelta;
    // The CMYK of the copied colour goes with it, current or stale as it was there.
    Cyan = source.Cyan;
    Magenta = source.Magenta;
    Yellow = source.Yellow;
    Black = source.Black;
    hasCMYK = source.hasCMYK;
    needsRefresh = source.needsRefresh;
    lab2hlc();
    lab2rgb();
    BuildColorStrings();
    ColorLabel = source.ColorLabel;
}

// The bool constructor skips conversion, so the copy keeps the source's RGB, XYZ and HLC even if
// the working space has changed. Only the strings are rebuilt, with the current decimal separator.
CompleteColor CompleteColor::FireClone() const
{
    CompleteColor c(true);
    c.a = a;
    c.b = b;
    c.mL = mL;
    c.Red = Red;
    c.Green = Green;
    c.Blue = Blue;
    c.H = H;
    c.C = C;
    c.Cyan = Cyan;
    c.Magenta = Magenta;
    c.Yellow = Yellow;
    c.Black = Black;
    c.x = x;
    c.y = y;
    c.z = z;
    c.ColorLabel = ColorLabel;
    c.lastDelta = lastDelta;
    c.meRGB = meRGB;
    c.hasCMYK = hasCMYK;
    c.needsRefresh = needsRefresh;
    c.BuildColorStrings();
    return c;
}

// For example, H 90 and C 20 give a* ≈ 0 and b* = 20.
void CompleteColor::hlc2lab()
{
    a = C * std::cos(H * kHLCDegToRad);
    b = C * std::sin(H * kHLCDegToRad);
}

void CompleteColor::lab2hlc()
{
    H = ColorMath::ColourHue(a, b);
    C = std::sqrt(a * a + b * b);
}

namespace {

// XYZ relative to D50 to the display white, then to whole-number RGB. x, y, z come
// back relative to the display white.
inline void d50ToRGB(double& x, double& y, double& z, double& R, double& G, double& B)
{
    BradfordCAT::Apply(ColorEngineSetup::FromD50(), x, y, z, x, y, z);
    DisplayXYZToRGB(ColorEngineSetup::XYZ2RGB(), ColorEngineSetup::Gamma(), x, y, z, R, G, B);
}

// RGB 0..255 to XYZ relative to D50, negatives set to 0.
inline void rgbToD50(double R, double G, double B, double& x, double& y, double& z)
{
    double r = R / 255;
    double g = G / 255;
    double bl = B / 255;
    const double gamma = ColorEngineSetup::Gamma();
    // A negative gamma selects the sRGB piecewise curve. Otherwise a plain power applies: with
    // gamma 2.2, 0.5 becomes about 0.2176.
    if (gamma < 0) {
        r = sRGBgammaCorrection(r);
        g = sRGBgammaCorrection(g);
        bl = sRGBgammaCorrection(bl);
    } else {
        r = powerCurve(r, gamma);
        g = powerCurve(g, gamma);
        bl = powerCurve(bl, gamma);
    }
    const Matrix3x3& m = ColorEngineSetup::RGB2XYZ();
    x = m.a11 * r + m.a12 * g + m.a13 * bl;
    y = m.a21 * r + m.a22 * g + m.a23 * bl;
    z = m.a31 * r + m.a32 * g + m.a33 * bl;
    BradfordCAT::Apply(ColorEngineSetup::ToD50(), x, y, z, x, y, z);
    // Negative components after adaptation are raised to 0, so XYZToLab only receives values of
    // zero or more.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (z < 0)
        z = 0;
}

} // namespace

void CompleteColor::LabToRGB(double L, double a, double b, double& R, double& G, double& B)
{
    double x, y, z;
    LabToXYZ(L, a, b, x, y, z);
    d50ToRGB(x, y, z, R, G, B);
}

// Unlike LabToRGB, each channel is limited to 0..255 and rounded through channelInt.
QColor CompleteColor::LabToColor(double L, double a, double b)
{
    double R, G, B;
    LabToRGB(L, a, b, R, G, B);
    return QColor(channelInt(R), channelInt(G), channelInt(B));
}

void CompleteColor::RGBToLab(double R, double G, double B, double& L, double& a, double& b)
{
    double x, y, z;
    rgbToD50(R, G, B, x, y, z);
    XYZToLab(x, y, z, L, a, b);
}

void CompleteColor::lab2xyz() { LabToXYZ(mL, a, b, x, y, z); }
void CompleteColor::xyz2rgb() { d50ToRGB(x, y, z, Red, Green, Blue); }
void CompleteColor::rgb2xyz() { rgbToD50(Red, Green, Blue, x, y, z); }
void CompleteColor::xyz2lab() { XYZToLab(x, y, z, mL, a, b); }

void CompleteColor::lab2rgb()
{
    lab2xyz();
    xyz2rgb();
}

void CompleteColor::rgb2lab()
{
    rgb2xyz();
    xyz2lab();
}

// The percentages must be set before CMYK2Lab reads them. needsRefresh is set last because
// BuildColorStrings does not change it; stale false keeps the given percentages until another
// setter runs.
void CompleteColor::CMYKSetTo(float cyan, float magenta, float yellow, float black, bool stale)
{
    Cyan = percentage(cyan);
    Magenta = percentage(magenta);
    Yellow = percentage(yellow);
    Black = percentage(black);
    CMYK2Lab();
    lab2hlc();
    lab2rgb();
    hasCMYK = true;
    BuildColorStrings();
    needsRefresh = stale;
}

void CompleteColor::CMYK2Lab() { CMYK2LabTVR(); }

void CompleteColor::CMYK2LabTVR()
{
    // A table value of 0 selects the main table and any other value the auxiliary one. A negative
    // or too-large position uses the fallback.
    const auto pos = ColorEngineSetup::LabPositionTVR(Cyan, Magenta, Yellow, Black);
    const std::vector<CMYKToLabColor>& table = pos.table == 0 ? CSFiles::CMYK2LabValues : CSFiles::CMYK2LabValuesAux;
    if (pos.position < 0 || static_cast<size_t>(pos.position) >= table.size()) {
        // No table entry: the colour comes from the plain CMY complement instead of
        // keeping whatever colour was there before.
        PredictRGBs();
        rgb2lab();
        return;
    }
    const CMYKToLabColor& e = table[static_cast<size_t>(pos.position)];
    mL = e.L;
    a = e.a;
    b = e.b;
}

// Black is added to every ink before the complement is taken. For example, Cyan 20 and Black 10
// give c = 0.297, so Red = round(0.703 × 255) = 179. With no ink, -0.003 clamps to 0 and the
// channel is 255.
void CompleteColor::PredictRGBs()
{
    const double k = Black / 100.0;
    const double c = (Cyan / 100.0 + k) - 0.003;
    const double m = (Magenta / 100.0 + k) - 0.003;
    const double yy = (Yellow / 100.0 + k) - 0.003;
    const auto comp = [](double f) { return std::round((1 - std::clamp(f, 0.0, 1.0)) * 255); };
    Red = comp(c);
    Green = comp(m);
    Blue = comp(yy);
}

// The flag is cleared before Lab2CMYK runs, and the strings are rebuilt afterwards so the CMYK
// text reflects the new percentages and hasCMYK.
void CompleteColor::updateCMYKs()
{
    if (!needsRefresh)
        return;
    needsRefresh = false;
    ColorEngineSetup::Lab2CMYK(*this, false);
    BuildColorStrings();
}
