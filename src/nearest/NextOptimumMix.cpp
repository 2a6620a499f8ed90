/*
 * Turns up to three matches into weights that favour the nearer ones, then blends their colour
 * values with them. Mix calls Weights, which counts real matches with RealCount, and whenever a
 * match is real the weights add up to 1.
 */
#include "nearest/NextOptimumMix.h"

#include <cmath>
#include <limits>

namespace NextOptimumMix {

int RealCount(const std::array<Match, 3>& m)
{
    return int(m[0].real) + int(m[1].real) + int(m[2].real);
}

std::array<double, 3> Weights(const std::array<Match, 3>& m)
{
    std::array<double, 3> w{0, 0, 0};
    const int n = RealCount(m);
    if (n == 0) return w;

    double S = 0;
    for (int k = 0; k < 3; ++k)
        if (m[k].real) S = S + m[k].delta;

    if (!(S > 0) || !std::isfinite(S)) {
        // Exact matches only (or unusable differences): no share is defined.
        for (int k = 0; k < 3; ++k)
            if (m[k].real) w[k] = 1.0 / n;
        return w;
    }
    if (n == 1) {
        for (int k = 0; k < 3; ++k)
            if (m[k].real) w[k] = 1.0;
        return w;
    }

    std::array<double, 3> q{0, 0, 0};
    for (int k = 0; k < 3; ++k)
        if (m[k].real) q[k] = m[k].delta / S;

    if (n == 3) {
        // Deltas 1, 2, 3: S = 6, q = 1/6, 2/6, 3/6, weights 5/12, 4/12, 3/12.
        w[0] = (q[1] + q[2]) / 2;
        w[1] = (q[0] + q[2]) / 2;
        w[2] = (q[0] + q[1]) / 2;
        return w;
    }
    // Two matches: each takes the other's share, (1 - q) / (n - 1) with n = 2.
    for (int k = 0; k < 3; ++k)
        if (m[k].real) w[k] = 1.0 - q[k];
    // Deltas 1 and 3 give q = 0.25 and 0.75, weights 0.75 and 0.25.
    return w;
}

std::array<int32_t, 4> Mix(const std::array<Match, 3>& m, int count)
{
    const auto w = Weights(m);
    std::array<int32_t, 4> out{0, 0, 0, 0};
    for (int j = 0; j < count && j < 4; ++j) {
        const double x = (m[0].values[j] * w[0] + m[1].values[j] * w[1]) + m[2].values[j] * w[2];
        // NaN gives 0 and out-of-range values clamp to the int32 ends; 12.9 becomes 12, -3.7
        // becomes -3.
        if (std::isnan(x)) out[j] = 0;
        else if (x >= 2147483647.0) out[j] = std::numeric_limits<int32_t>::max();
        else if (x <= -2147483648.0) out[j] = std::numeric_limits<int32_t>::min();
        else out[j] = static_cast<int32_t>(x);  // the fraction is dropped, not rounded
    }
    return out;
}

}
