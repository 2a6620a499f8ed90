#include "profile/ToneCurve.h"

#include "profile/iccTag_tTRC.h"

#include <cmath>

namespace ToneCurve {

namespace {

// A negative base has a real power only under a whole-number exponent; under a fractional
// one the curve gives 0 there.
double power(double base, double g)
{
    if (base < 0 && std::trunc(g) != g)
        return 0;
    return std::pow(base, g);
}

}

double Evaluate(int type, const std::array<double, 7>& p, double x)
{
    const double g = p[0], a = p[1], b = p[2], c = p[3], d = p[4], e = p[5], f = p[6];
    switch (type) {
    case 0:
        return power(x, g);
    case 1:
        return x < -b / a ? 0 : power(a * x + b, g);
    case 2:
        return x < -b / a ? c : power(a * x + b, g) + c;
    case 3:
        return x < d ? c * x : power(a * x + b, g);
    case 4:
        return x < d ? c * x + f : power(a * x + b, g) + e;
    default:
        return 0;
    }
}

double SRGB(double x)
{
    return x < 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

double EvaluateTag(const iccTag_tTRC& curve, double x)
{
    if (curve.isType("curv")) {
        const qsizetype n = curve.samples.size();
        if (n < 2)
            return power(x, curve.gammaX);
        const double pos = std::clamp(x, 0.0, 1.0) * static_cast<double>(n - 1);
        const qsizetype i = std::min<qsizetype>(static_cast<qsizetype>(pos), n - 2);
        const double t = pos - static_cast<double>(i);
        return (curve.samples[i] * (1 - t) + curve.samples[i + 1] * t) / 65535.0;
    }
    return Evaluate(curve.gammaType, curve.gParameters, x);
}

double NearestGamma(const iccTag_tTRC& curve)
{
    std::array<double, 63> xs{}, ys{};
    for (int i = 0; i < 63; ++i) {
        xs[i] = (i + 1) / 64.0;
        ys[i] = EvaluateTag(curve, xs[i]);
    }
    auto cost = [&](double g) {
        double s = 0;
        for (int i = 0; i < 63; ++i) {
            const double d = std::pow(xs[i], g) - ys[i];
            s += d * d;
        }
        return s;
    };
    // The cost is convex in g over this range for any monotone curve; golden section.
    double lo = 0.1, hi = 3.0;
    const double r = (std::sqrt(5.0) - 1) / 2;
    double a = hi - r * (hi - lo), b = lo + r * (hi - lo);
    double fa = cost(a), fb = cost(b);
    while (hi - lo > 1e-6) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - r * (hi - lo);
            fa = cost(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + r * (hi - lo);
            fb = cost(b);
        }
    }
    return (lo + hi) / 2;
}

Choice Choose(const iccTag_tTRC& curve)
{
    Choice c;
    if (curve.gammaX >= 0) {
        c.gamma = curve.gammaX;
        return c;
    }
    if (curve.isType("para") && curve.gammaType == 0) {
        c.gamma = curve.gParameters[0];
        return c;
    }
    // A function type the program does not know gives no curve to compare: its type is kept
    // with the zero parameters the tag handed on, and the working space takes the sRGB curve.
    if (curve.isType("para") && iccTag_tTRC::parameterCount(curve.gammaType) == 0) {
        c.kind = Kind::SRGBCurve;
        c.type = curve.gammaType;
        c.parameters = curve.gParameters;
        return c;
    }
    // The sRGB curve when the curve stays within 0.002 of it everywhere: fixed-point
    // parameters and 16-bit samples of sRGB come much closer than that.
    double worst = 0;
    for (int i = 0; i <= 256; ++i) {
        const double x = i / 256.0;
        worst = std::max(worst, std::fabs(EvaluateTag(curve, x) - SRGB(x)));
    }
    if (worst < 0.002) {
        c.kind = Kind::SRGBCurve;
        c.type = curve.gammaType;
        c.parameters = curve.gParameters;
        return c;
    }
    c.kind = Kind::NearestGamma;
    c.gamma = NearestGamma(curve);
    return c;
}

}
