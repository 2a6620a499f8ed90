/*
 * Tests NextOptimumMix::Weights and Mix, which blend the values of three nearest matches into one
 * value per component, weighted by their differences. The helper m takes a squared difference and
 * stores its square root, so m(1), m(4) and m(9) carry differences 1, 2 and 3. Matches marked not
 * real stand for empty places.
 */
#include "nearest/NextOptimumMix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NextOptimumMix;

namespace {
Match m(double squared, std::array<double, 4> v, bool real = true)
{
    return Match{std::sqrt(squared), v, real};
}
}

TEST(NextOptimumMix, WeightsFromThreeDifferences)
{
    // The shares add up to 1 and shrink as the difference grows; equal differences share equally.
    const auto w = Weights({m(1, {}), m(4, {}), m(9, {})});
    EXPECT_NEAR(w[0], 5.0 / 12, 1e-15);
    EXPECT_NEAR(w[1], 4.0 / 12, 1e-15);
    EXPECT_NEAR(w[2], 3.0 / 12, 1e-15);
    const auto eq = Weights({m(4, {}), m(4, {}), m(4, {})});
    for (double x : eq) EXPECT_NEAR(x, 1.0 / 3, 1e-15);
}

TEST(NextOptimumMix, MixesAndTruncates)
{
    // First case, cyan: 10·5/12 + 20·4/12 + 30·3/12 = 220/12 = 18.33, kept as 18; yellow in the
    // second gives 94/12 = 7.83, kept as 7.
    struct Case { const char* row; std::array<Match, 3> matches; int count; std::array<int32_t, 4> expected; } cases[] = {
        {"CMYK chart", {m(1, {10, 20, 30, 40}), m(4, {20, 30, 40, 50}), m(9, {30, 40, 50, 60})}, 4, {18, 28, 38, 48}},
        {"yellow 7.83 truncated", {m(1, {10, 20, 7, 40}), m(4, {20, 30, 8, 50}), m(9, {30, 40, 9, 60})}, 4, {18, 28, 7, 48}},
        {"RGB chart", {m(1, {200, 100, 50}), m(4, {210, 90, 40}), m(9, {190, 120, 70})}, 3, {200, 101, 51, 0}},
        // Empty places carry no colour and do not pull the mix toward black.
        {"one real match", {m(4, {10, 20, 30, 40}), m(100000, {0, 0, 0, -1}, false), m(100000, {0, 0, 0, -1}, false)}, 4, {10, 20, 30, 40}},
        {"two real matches", {m(1, {10, 20, 30, 40}), m(9, {50, 60, 70, 80}), m(100000, {}, false)}, 4, {20, 30, 40, 50}},
    };
    // With a count of 3 only three components are mixed, and the fourth stays 0; RGB red is
    // 2410/12 = 200.8, kept as 200.
    for (const auto& c : cases) EXPECT_EQ(Mix(c.matches, c.count), c.expected) << c.row;
}

TEST(NextOptimumMix, ThreeExactMatchesCountAlike)
{
    // No shares exist when every difference is 0; the mix is that of three equal differences.
    const std::array<Match, 3> exact{m(0, {10, 20, 30}), m(0, {20, 30, 40}), m(0, {30, 40, 50})};
    // Differences of 0 would leave no share; the expectation is that they weigh like any three
    // equal differences.
    const std::array<Match, 3> equal{m(4, {10, 20, 30}), m(4, {20, 30, 40}), m(4, {30, 40, 50})};
    EXPECT_EQ(Weights(exact), Weights(equal));
    EXPECT_EQ(Mix(exact, 3), Mix(equal, 3));
}

TEST(NextOptimumMix, NoRealMatchMixesNothing)
{
    // With no real match every weight is 0 rather than an equal third.
    const auto w = Weights({m(100000, {}, false), m(100000, {}, false), m(100000, {}, false)});
    EXPECT_EQ(w, (std::array<double, 3>{0, 0, 0}));
}
