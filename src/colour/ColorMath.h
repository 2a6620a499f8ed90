#pragma once
#include <cmath>

// The numeric core of the colour conversions, shared by CompleteColor and EasyColor.
// L*a*b* is relative to D50 (x 0.3457, y 0.35854). Constants are kept exactly as the
// program has always used them; several are deliberately not the exact values.
namespace ColorMath {

// Degrees to radians of the HLC-to-L*a*b* step only (not pi/180).
inline constexpr double kHLCDegToRad = 0.0174532925;
// Radians to degrees of every hue angle (not 180/pi).
inline constexpr double kRadToDeg = 57.2957795130823;
// Degrees to radians of the colour differences (not pi/180).
inline constexpr double kDiffDegToRad = 0.01745329252;

inline constexpr double kD50X = 0.9641880961677916; // 0.3457 / 0.35854
inline constexpr double kD50Z = 0.8249009873375354; // (1 - 0.3457 - 0.35854) / 0.35854

inline constexpr double kEpsilon = 0.008856451679035631; // 216 / 24389
inline constexpr double kKappa = 903.2962962962963;      // 24389 / 27

// Hue angle in degrees, 0 to 360, from the one-argument arc tangent placed in its
// quadrant. Tests on 0 are exact; a = b = 0 gives 0.
inline double HueAngle(double a, double b)
{
    if (a > 0 && b > 0)
        return std::atan(b / a) * kRadToDeg;
    if (a > 0 && b < 0)
        return std::atan(b / a) * kRadToDeg + 360;
    if (a == 0 && b > 0)
        return 90;
    if (a == 0 && b < 0)
        return 270;
    if (a < 0)
        return std::atan(b / a) * kRadToDeg + 180;
    return 0;
}

// CIE forward function of a white-relative X, Y or Z (a power 1/3, not cbrt).
inline double fxyzlab(double t)
{
    if (t > kEpsilon)
        return std::pow(t, 0.3333333333333333);
    return (kKappa * t + 16) / 116;
}

inline double flabxz(double f)
{
    const double t = (f * f) * f;
    if (t > kEpsilon)
        return t;
    return (116 * f - 16) / kKappa;
}

inline double flaby(double L)
{
    if (L > kEpsilon * kKappa) {
        const double f = (L + 16) / 116;
        return f * f * f;
    }
    return L / kKappa;
}

// L*a*b* to XYZ relative to D50, negatives set to 0.
inline void LabToXYZ(double L, double a, double b, double& x, double& y, double& z)
{
    const double yr = flaby(L);
    double fy;
    if (yr > kEpsilon)
        fy = (L + 16) / 116;
    else
        fy = (kKappa * yr + 16) / 116;
    const double fx = a / 500 + fy;
    const double fz = fy - b / 200;
    const double xr = flabxz(fx);
    const double zr = flabxz(fz);
    x = xr * kD50X;
    y = yr * 1;
    z = zr * kD50Z;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (z < 0)
        z = 0;
}

// XYZ relative to D50 to L*a*b*; L* is bounded below by 0.
inline void XYZToLab(double x, double y, double z, double& L, double& a, double& b)
{
    const double fx = fxyzlab(x / kD50X);
    const double fy = fxyzlab(y / 1);
    const double fz = fxyzlab(z / kD50Z);
    L = 116 * fy - 16;
    a = 500 * (fx - fy);
    b = 200 * (fy - fz);
    if (L < 0)
        L = 0;
}

inline double sRGBgammaCorrection(double v)
{
    if (v > 0.04045)
        return std::pow((v + 0.055) / 1.055, 2.4);
    return v / 12.92;
}

inline double sRGBgammaReverse(double v)
{
    if (v > 0.0031308)
        return 1.055 * std::pow(v, 0.4166666666666667) - 0.055;
    return 12.92 * v;
}

inline double straightGamma(double v, double gamma) { return std::pow(v, gamma); }
inline double straightGammaReverse(double v, double gamma) { return std::pow(v, 1 / gamma); }

// A channel 0 to 1 to a whole number 0 to 255: round half away from zero, then
// bound. NaN gives 0.
inline double ToChannel(double v)
{
    double r = std::round(v * 255);
    if (!(r >= 0))
        r = 0;
    if (r > 255)
        r = 255;
    return r;
}

// Squared CIE 1994-type difference: lightness counts half (kL = 2), SC = 1 + 0.045 Cw,
// SH = 1 + 0.015 Cw, with one weighting chroma Cw. No square root.
inline double DeltaE94Squared(double L1, double a1, double b1, double C1, double L2, double a2, double b2,
                              double C2, double Cw)
{
    const double dL = L1 - L2;
    const double dC = C1 - C2;
    const double da = a1 - a2;
    const double db = b1 - b2;
    const double dH = std::sqrt(std::fabs(da * da + db * db - dC * dC));
    const double tL = dL / 2;
    const double tC = dC / (1 + 0.045 * Cw);
    const double tH = dH / (1 + 0.015 * Cw);
    return (tL * tL + tC * tC) + tH * tH;
}

} // namespace ColorMath
