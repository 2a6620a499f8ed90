#pragma once
#include <array>
#include <cstdint>

// The weighted mixture behind the optimum colour: each of the matches counts the
// more, the nearer it lies to the input colour.
namespace NextOptimumMix {

struct Match {
    double delta = 0;                  // colour difference (the root of the stored square)
    std::array<double, 4> values{};    // C, M, Y, K or R, G, B (index 3 unused)
    bool real = true;                  // false for a place the search left empty
};

// Weights of the three places. With three real matches: shares q(k) = d(k) / S
// (S = d(0) + d(1) + d(2)) and weights (q(j) + q(l)) / 2 of the other two places.
// Places without a match get weight 0 and the real ones share the whole weight,
// each (1 - q(k)) / (n - 1); a single match gets everything. When every real
// difference is 0 the real matches share equally.
std::array<double, 3> Weights(const std::array<Match, 3>& matches);

// Mixes the first `count` values (3 or 4) and truncates each toward zero.
std::array<int32_t, 4> Mix(const std::array<Match, 3>& matches, int count);

// Number of real matches.
int RealCount(const std::array<Match, 3>& matches);

}
