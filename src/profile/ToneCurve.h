#pragma once
#include <QList>
#include <array>
#include <cstdint>

class iccTag_tTRC;

// The ICC parametric curve functions and what the working space can keep of a
// profile's tone curve: the working-space string holds either one simple gamma or the
// sRGB curve.
namespace ToneCurve {

// The ICC parametric function of a type (0-4) with g, a, b, c, d, e, f; a type
// above 4 gives 0. A threshold -b/a that is not a number counts as not reached.
double Evaluate(int type, const std::array<double, 7>& p, double x);

// The exact sRGB curve.
double SRGB(double x);

enum class Kind {
    SimpleGamma, // a gamma the string stores as it stands
    SRGBCurve,   // the sRGB curve, stored as -1
    NearestGamma // no simple gamma and not sRGB: the nearest simple gamma stands in
};

struct Choice {
    Kind kind = Kind::SimpleGamma;
    double gamma = 1;                 // SimpleGamma, NearestGamma
    int type = 0;                     // SRGBCurve: the curve's own type and parameters
    std::array<double, 7> parameters{};
};

// What the working space keeps of a complete tone-curve tag.
Choice Choose(const iccTag_tTRC& curve);

// The value of the tag's curve at x (samples interpolated linearly).
double EvaluateTag(const iccTag_tTRC& curve, double x);

// The gamma g in 0.1..3 whose x^g lies nearest to the curve (least squares over
// 64 inputs), to within 1e-5.
double NearestGamma(const iccTag_tTRC& curve);

}
