/*
 * Checks Element3D's rotation against reference row-major 3x3 matrices built in the anonymous
 * namespace. Each listed turn right-multiplies the expected matrix while the same turn is applied
 * to the element, and the results are compared byte for byte. Copies, assignment and the local 4x4
 * matrix are then held to the same expectation.
 */
#include "platform/scene3d/Scene3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Matrix = std::array<double, 9>;

// Row-major product: r[i*3+j] sums row i of a times column j of b, always adding the three terms
// in the same order, so the expected bits depend on this order.
Matrix Times(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[size_t(i * 3 + j)] = a[size_t(i * 3)] * b[size_t(j)] + a[size_t(i * 3 + 1)] * b[size_t(3 + j)]
                                   + a[size_t(i * 3 + 2)] * b[size_t(6 + j)];
    return r;
}

Matrix RollBy(double a) { return {std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1}; }
// The angle is negated, so PitchBy(a) turns the y-z plane the opposite way to a plain x rotation
// by a.
Matrix PitchBy(double a) { return {1, 0, 0, 0, std::cos(-a), -std::sin(-a), 0, std::sin(-a), std::cos(-a)}; }
Matrix YawBy(double a) { return {std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)}; }

// memcmp rather than ==, so -0.0 against 0.0, or any rounding difference, fails.
bool SameBits(const Matrix& a, const Matrix& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

}

// An element's rotation is the product of its turns, to the bit (signed zeros too), whether it
// was never turned, turned by nothing, turned back, reset or copied; its matrix follows it.
TEST(Scene3D, RotationAccumulatesItsTurnsToTheBit)
{
    struct Turn {
        char kind;
        double angle;
    };
    // Turns are 'r' roll, 'p' pitch, 'y' yaw and 'x' reset; rows cover no turn, zero and
    // negative-zero turns, a turn undone, two half turns and a reset midway.
    const std::vector<std::vector<Turn>> rows = {
        {},
        {{'r', 0}},
        {{'y', 0}, {'p', 0}, {'r', 0}},
        {{'p', -0.0}, {'y', -0.0}},
        {{'r', 0.3}},
        {{'r', 0.3}, {'r', -0.3}},
        {{'y', 1.1}, {'p', -0.4}, {'r', 2.5}, {'y', -1.1}},
        {{'p', M_PI}, {'p', M_PI}},
        {{'r', 0.2}, {'x', 0}, {'y', 0.7}},
    };
    for (size_t row = 0; row < rows.size(); ++row) {
        Element3D e;
        e.SetPosition({1, -2, 3});
        // Position (1, -2, 3) and scale 2.5 reappear in the local matrix checks: the 3x3 part is
        // expected times 2.5, the last column the position.
        e.SetScale(2.5);
        Matrix expected{1, 0, 0, 0, 1, 0, 0, 0, 1};
        const Matrix identity = expected;
        for (const Turn& t : rows[row]) {
            if (t.kind == 'x') {
                e.ResetRotation();
                expected = identity;
                continue;
            }
            const Matrix by = t.kind == 'r' ? RollBy(t.angle) : t.kind == 'p' ? PitchBy(t.angle) : YawBy(t.angle);
            // E.g. roll 0.3 then roll -0.3 gives cos²+sin² on the diagonal, which need not round
            // to exactly 1, so the element must multiply the same way.
            expected = Times(expected, by);
            if (t.kind == 'r')
                e.Roll(t.angle);
            else if (t.kind == 'p')
                e.Pitch(t.angle);
            else
                e.Yaw(t.angle);
        }
        EXPECT_TRUE(SameBits(e.Rotation(), expected)) << "row " << row;
        const Element3D copy(e);
        EXPECT_TRUE(SameBits(copy.Rotation(), expected)) << "copy of row " << row;
        Element3D assigned;
        assigned.Roll(0.9);
        // Assigning over an element already rolled by 0.9 must replace its rotation, not combine
        // with it.
        assigned = e;
        EXPECT_TRUE(SameBits(assigned.Rotation(), expected)) << "assigned row " << row;
        // The local matrix is float: each entry is the double converted to float, then times 2.5f,
        // compared exactly.
        const float s = 2.5f;
        const QMatrix4x4 m = e.LocalMatrix();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(m(i, j), float(expected[size_t(i * 3 + j)]) * s) << "row " << row;
        EXPECT_EQ(m(0, 3), 1.f);
        EXPECT_EQ(m(1, 3), -2.f);
        EXPECT_EQ(m(2, 3), 3.f);
    }
}
