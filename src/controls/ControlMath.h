#pragma once
#include <QColor>
#include <Qt>
#include <cmath>
#include <cstdint>
#include <limits>

// Arithmetic shared by every common control.
namespace ControlMath {

// The one conversion of a real number to a 32-bit whole number used for every
// pixel position, size and stored whole value of the controls: the nearest
// whole number, an exact half going away from zero (2.5 -> 3, -2.5 -> -3),
// the same rounding as the number formatter. Results beyond the Int32 range
// saturate and NaN gives 0, so a degenerate geometry (a zero-width slider, a
// zero step count) never becomes undefined behaviour.
inline int32_t whole(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::round(x);
    if (r >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// A colour channel held inside 0..255 (the knob shadings step past 255).
inline int channel(double v)
{
    const int32_t c = whole(v);
    return c < 0 ? 0 : (c > 255 ? 255 : c);
}

inline QColor rgb(int r, int g, int b)
{
    return QColor(r < 0 ? 0 : (r > 255 ? 255 : r), g < 0 ? 0 : (g > 255 ? 255 : g),
                  b < 0 ? 0 : (b > 255 ? 255 : b));
}

// Shift, Control, Alt and Meta pressed alone: not keys to the controls, only
// modifiers of the next key.
inline bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// A colour written &hRRGGBB.
inline QColor hex(uint32_t v) { return QColor::fromRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

}
