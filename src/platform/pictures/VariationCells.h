#pragma once
#include <QColor>
#include <QPoint>

#include <cmath>

// The cell layout of the colour variation field and the code colours of its hit map.
// The picture "variations" is drawn from it here, and the variation canvas decodes the
// colours it reads back; both sides keep to these rules.
//
// Field pixels, origin top left, y down. Around the centre (228, 228) lie five rings;
// ring k has its cell points on the circle of radius 15 + 40k, cell j of a ring of n at
// the angle 360 j / n, counted counter-clockwise from the right. The L* column stands at
// x 525: the L* centre cell at y 228, cell k steps up at 228 - (15 + 40k), down at
// 228 + (15 + 40k).
//
// Code colours: the centre cell black; ring k at angle t has red 30 s with s the step of
// 11.25 degrees within t's quadrant, green 70 + 30k and blue 80 q with q the quadrant;
// an L* cell k steps up (255, 40k, 0), k steps down (255, 0, 40k), the L* centre cell
// (255, 0, 0); everything outside the cells white.
namespace VariationCells {

constexpr int Width = 557;
constexpr int Height = 456;
constexpr int CentreX = 228;
constexpr int CentreY = 228;
constexpr int LColumnX = 525;
constexpr int Rings = 5;
constexpr int LSteps = 5;

constexpr int RingRadius(int ring) { return 15 + 40 * ring; }
constexpr int CellsInRing(int ring) { return ring == 1 ? 8 : ring == 2 ? 16 : 32; }
// The cell's angle in units of 11.25 degrees (0 to 31).
constexpr int AngleUnits(int ring, int cell) { return cell * (32 / CellsInRing(ring)); }
constexpr double AngleDegrees(int ring, int cell) { return AngleUnits(ring, cell) * 11.25; }

inline QPoint RingPoint(int ring, int cell)
{
    const double t = AngleDegrees(ring, cell) * M_PI / 180.0;
    const double r = RingRadius(ring);
    return {int(std::lround(CentreX + r * std::cos(t))), int(std::lround(CentreY - r * std::sin(t)))};
}

// steps -5 (bottom) to 5 (top); 0 is the L* centre cell.
constexpr int LCellY(int steps)
{
    return steps == 0 ? CentreY : steps > 0 ? CentreY - RingRadius(steps) : CentreY + RingRadius(-steps);
}

inline QColor CentreCode() { return QColor(0, 0, 0); }
inline QColor OutsideCode() { return QColor(255, 255, 255); }
inline QColor RingCode(int ring, int cell)
{
    const int u = AngleUnits(ring, cell);
    return QColor(30 * (u % 8), 70 + 30 * ring, 80 * (u / 8));
}
inline QColor LCode(int steps)
{
    return steps >= 0 ? QColor(255, 40 * steps, 0) : QColor(255, 0, -40 * steps);
}

}
