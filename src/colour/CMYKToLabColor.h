#pragma once

// One L*a*b* (D50) entry of a CMYK conversion table.
struct CMYKToLabColor {
    double L = 0;
    double a = 0;
    double b = 0;

    CMYKToLabColor() = default;
    CMYKToLabColor(double L_, double a_, double b_) : L(L_), a(a_), b(b_) {}
};
