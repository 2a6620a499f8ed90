#pragma once
#include "colour/Matrix3x3.h"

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

// a where c holds, else b: the choices of the formulas below written as selections, so the
// compiler may take them without a jump where that is faster.
inline double Pick(bool c, double a, double b)
{
    return c ? a : b;
}

// atan(y / x) in radians for y, x >= 0 (0 where both are 0), inline and with one division: the argument is reduced to |t| <= 0.66 by pi/4 or pi/2 and a rational
// approximation of degree 4/5 in t^2 gives the rest; within one unit in the last place of
// the library's atan(y / x).
inline double ArcTanOfRatio(double y, double x)
{
    constexpr double tan3pi8 = 2.41421356237309504880, halfPi = 1.57079632679489661923;
    constexpr double quarterPi = 0.78539816339744830962, piTail = 6.123233995736765886130E-17;
    const bool mid = y > 0.66 * x, steep = y > tan3pi8 * x;
    const double num = Pick(steep, -x, Pick(mid, y - x, y));
    const double den = Pick(steep, y, Pick(mid, y + x, Pick(x > 0, x, 1.0)));
    const double base = Pick(steep, halfPi, Pick(mid, quarterPi, 0.0));
    const double tail = Pick(steep, piTail, Pick(mid, 0.5 * piTail, 0.0));
    const double t = num / den;
    const double z = t * t;
    const double p = (((-8.750608600031904122785E-1 * z - 1.615753718733365076637E1) * z - 7.500855792314704667340E1) * z
                         - 1.228866684490136173410E2) * z - 6.485021904942025371773E1;
    const double q = ((((z + 2.485846490142306297962E1) * z + 1.650270098316988542046E2) * z + 4.328810604912902668951E2) * z
                         + 4.853903996359136964868E2) * z + 1.945506571482613964425E2;
    return base + ((t * (z * p / q) + t) + tail);
}

// The hue of a colour, wherever it is kept (colour record, system colour): a colour whose
// a* and b* both show as 0.00 is neutral and has hue 0. The arc tangent of two rounding
// residues (pure white gives 347) would be noise.
inline double ColourHue(double a, double b)
{
    const bool neutral = std::abs(a) < 0.005 && std::abs(b) < 0.005;
    return neutral ? 0.0 : HueAngle(a, b);
}

// HueAngle from the inline arc tangent: the same quadrants, each angle within
// a few units in the last place of HueAngle's (on the b axis 90 and 270 within 1e-13).
inline double HueAngleInline(double a, double b)
{
    const double deg = ArcTanOfRatio(std::fabs(b), std::fabs(a)) * kRadToDeg;
    const double offset = Pick(a < 0, 180.0, Pick(b < 0, 360.0, 0.0));
    return offset + Pick((a >= 0 && b < 0) || (a < 0 && b > 0), -deg, deg);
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

// XYZ relative to the display white through the matrix m to whole-number RGB:
// negatives set to 0, the tone curve undone (gamma < 0: the sRGB curve), rounded.
inline void DisplayXYZToRGB(const Matrix3x3& m, double gamma, double x, double y, double z, double& R, double& G,
                            double& B)
{
    double r = m.a11 * x + m.a12 * y + m.a13 * z;
    double g = m.a21 * x + m.a22 * y + m.a23 * z;
    double bl = m.a31 * x + m.a32 * y + m.a33 * z;
    if (r < 0)
        r = 0;
    if (g < 0)
        g = 0;
    if (bl < 0)
        bl = 0;
    if (gamma < 0) {
        r = sRGBgammaReverse(r);
        g = sRGBgammaReverse(g);
        bl = sRGBgammaReverse(bl);
    } else {
        r = straightGammaReverse(r, gamma);
        g = straightGammaReverse(g, gamma);
        bl = straightGammaReverse(bl, gamma);
    }
    R = ToChannel(r);
    G = ToChannel(g);
    B = ToChannel(bl);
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

// CIE 1976 difference.
inline double DeltaEHunter(double L1, double a1, double b1, double L2, double a2, double b2)
{
    const double dL = L1 - L2;
    const double da = a1 - a2;
    const double db = b1 - b2;
    return std::sqrt(dL * dL + da * da + db * db);
}

// CMC l:c with c = 1; colour 1 (L1, C1, H1 in degrees) is the reference and weights:
// SL = 0.511 below L* 16, else 0.040975 L / (1 + 0.01765 L);
// SC = 0.0638 C / (1 + 0.0131 C) + 0.638; T by the hue band 164..345 (both included);
// F = sqrt(C^4 / (C^4 + 1900)); SH = SC (F T + 1 - F).
inline double DeltaECMC(double L1, double a1, double b1, double C1, double H1, double L2, double a2, double b2,
                        double C2, int l)
{
    const double dC = C1 - C2;
    const double da = a1 - a2;
    const double db = b1 - b2;
    const double dH = std::sqrt(std::fabs(da * da + db * db - dC * dC));
    const double dL = L1 - L2;
    const double SL = L1 < 16 ? 0.511 : 0.040975 * L1 / (1 + 0.01765 * L1);
    const double SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638;
    double T;
    if (H1 >= 164 && H1 <= 345)
        T = 0.56 + std::fabs(0.2 * std::cos((H1 + 168) * kDiffDegToRad));
    else
        T = 0.36 + std::fabs(0.4 * std::cos((H1 + 35) * kDiffDegToRad));
    const double C4 = C1 * C1 * C1 * C1;
    const double F = std::sqrt(C4 / (C4 + 1900));
    const double SH = SC * ((F * T + 1) - F);
    const double tl = (dL / static_cast<double>(l)) / SL;
    const double tc = dC / SC;
    const double th = dH / SH;
    return std::sqrt((tl * tl + tc * tc) + th * th);
}

// CIEDE2000 (kL = kC = kH = 1) as this program has always computed it: degrees to
// radians by 0.01745329252, and the mean hue only ever gets 180 added (0 <= h' < 540),
// which leaves T unchanged and moves the rotation term by less than 1e-4 degrees.
// C1 and C2 are the colours' chromas. Symmetric in the two colours.
//
// Computed without library trigonometry (the exponential aside), within 1e-10 of
// the formula as written: the hue angles come from the inline arc tangent; the four cosines
// of T come from one sine and cosine of the mean hue by the angle sum formulas, and those
// from the unit hue vectors (a colour without chroma has hue 0, the vector (1, 0)): the
// mean hue is the bisector of the shorter arc between the hues, the direction of the sum
// of the vectors when the hues lie within 90 degrees, else of the difference turned by a
// right angle, signed to point the way of the mean hue. The hue difference 2 sin(dh/2) is
// the chord between the vectors; the rotation term's sine is its series.
inline double DeltaECIE2000(double L1, double a1, double b1, double C1, double L2, double a2, double b2, double C2)
{
    // What the rounded degree factor adds per degree to the exact one.
    constexpr double kExcess = kDiffDegToRad - 0.017453292519943295769;
    constexpr double pow25_7 = 6103515625.0;
    const double Lbar = (L1 + L2) / 2;
    const double Cbar = (C1 + C2) / 2;
    const double Cbar7 = Cbar * Cbar * Cbar * Cbar * Cbar * Cbar * Cbar;
    const double G = (1 - std::sqrt(Cbar7 / (Cbar7 + pow25_7))) / 2;
    const double a1p = a1 * (1 + G);
    const double a2p = a2 * (1 + G);
    const double C1p = std::sqrt(a1p * a1p + b1 * b1);
    const double C2p = std::sqrt(a2p * a2p + b2 * b2);
    const double Cbarp = (C1p + C2p) / 2;
    const double h1p = HueAngleInline(a1p, b1);
    const double h2p = HueAngleInline(a2p, b2);
    const double dh = h2p - h1p;
    const bool apart = std::fabs(dh) > 180;
    const double hbar = (h1p + h2p) / 2 + Pick(apart, 180.0, 0.0);
    const double dhp = dh + Pick(apart, Pick(h1p < h2p, -360.0, 360.0), 0.0);

    const double r1 = Pick(C1p > 0, 1 / Pick(C1p > 0, C1p, 1.0), 0.0);
    const double r2 = Pick(C2p > 0, 1 / Pick(C2p > 0, C2p, 1.0), 0.0);
    const double u1x = Pick(C1p > 0, a1p * r1, 1.0), u1y = b1 * r1;
    const double u2x = Pick(C2p > 0, a2p * r2, 1.0), u2y = b2 * r2;
    const double ex = u1x + u2x, ey = u1y + u2y, dx = u1x - u2x, dy = u1y - u2y;
    const double e2 = ex * ex + ey * ey, d2 = dx * dx + dy * dy;
    // The better conditioned of the two directions; the difference turned by a right angle
    // points along the mean hue or against it: the mean hue's nearest multiple of 90 degrees
    // tells which (the two candidates lie 180 degrees apart, the right one within 45).
    const bool near = e2 > d2;
    const double vx = Pick(near, ex, -dy), vy = Pick(near, ey, dx);
    const int quarter = int(hbar * (1.0 / 90) + 0.5) & 3;
    const double wx = quarter == 0 ? 1.0 : quarter == 2 ? -1.0 : 0.0;
    const double wy = quarter == 1 ? 1.0 : quarter == 3 ? -1.0 : 0.0;
    const double inv = Pick(vx * wx + vy * wy < 0, -1.0, 1.0) / std::sqrt(Pick(near, e2, d2));
    // Turned by the small angle that the rounded degree factor adds, so the terms stay those
    // of the written formula.
    const double turn = hbar * kExcess;
    const double c1 = vx * inv - vy * inv * turn;
    const double s1 = vy * inv + vx * inv * turn;
    const double c2 = c1 * c1 - s1 * s1, s2 = 2 * s1 * c1;
    const double c3 = c2 * c1 - s2 * s1, s3 = s2 * c1 + c2 * s1;
    const double c4 = c2 * c2 - s2 * s2, s4 = 2 * s2 * c2;
    constexpr double cos30 = 0.86602540378443865, sin30 = 0.5;
    constexpr double cos6 = 0.99452189536827333, sin6 = 0.10452846326765347;
    constexpr double cos63 = 0.45399049973954680, sin63 = 0.89100652418836786;
    const double T = 1 - 0.17 * (c1 * cos30 + s1 * sin30) + 0.24 * c2 + 0.32 * (c3 * cos6 - s3 * sin6)
        - 0.20 * (c4 * cos63 + s4 * sin63);

    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;
    // The chord is 2 sin(dh/2); the written formula's half-angle factor k / 2 with the rounded
    // k turns that sine by its angle times cos(dh/2) = |sum of the vectors| / 2. Zero where a
    // colour has no chroma.
    const double chord = std::sqrt(d2);
    const double dHp = std::sqrt(C1p * C2p) * (Pick(dhp < 0, -chord, chord) + dhp * kExcess * std::sqrt(e2) / 2);
    const double Lm50 = (Lbar - 50) * (Lbar - 50);
    const double SL = 1 + 0.015 * Lm50 / std::sqrt(20 + Lm50);
    const double SC = 1 + 0.045 * Cbarp;
    const double SH = 1 + 0.015 * Cbarp * T;
    const double hd = hbar - 275;
    const double dTheta = 30 * std::exp(-(hd * hd) * 0.0016);
    const double Cbarp7 = Cbarp * Cbarp * Cbarp * Cbarp * Cbarp * Cbarp * Cbarp;
    const double RC = std::sqrt(Cbarp7 / (Cbarp7 + pow25_7));
    // The rotation angle lies between 0 and 30 degrees (1.05 in radians); its sine is the
    // series up to the 17th power, whose next term is below 3e-17.
    const double rot = dTheta * 0.03490658504;
    const double q = rot * rot;
    const double sinRot = rot * (1 - q * (1.0 / 6) * (1 - q * (1.0 / 20) * (1 - q * (1.0 / 42) * (1 - q * (1.0 / 72)
        * (1 - q * (1.0 / 110) * (1 - q * (1.0 / 156) * (1 - q * (1.0 / 210) * (1 - q * (1.0 / 272)))))))));
    const double RT = -2 * RC * sinRot;
    const double x = dLp / SL;
    const double y = dCp / SC;
    const double z = dHp / SH;
    return std::sqrt((x * x + y * y) + z * z + RT * y * z);
}

} // namespace ColorMath
