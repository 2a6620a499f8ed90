#pragma once

// A published 3x3 matrix; the digits of a field name are row and column.
// The odd declaration order (a32 fourth) is kept; every reader goes by name.
struct Matrix3x3 {
    double a11 = 0, a12 = 0, a13 = 0, a32 = 0, a21 = 0, a22 = 0, a23 = 0, a31 = 0, a33 = 0;
};
