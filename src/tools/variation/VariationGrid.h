#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The maths of the colour variation field, without pictures or widgets: the cell points,
// the decoding of the hit map's code colours, the variation a cell stands for, the
// allowed range, the step widths and the unit labels of the axes.
//
// Colours are CIE L*a*b* (D50). a* grows to the right of the field, b* upwards, L* up the
// column at its right.
namespace VariationGrid {

struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

struct Steps {
    double L = 0;
    double a = 3;
    double b = 3;
};

// The cell points in table order, as the program holds them: six-digit tokens (x then
// y, three digits each) joined by ".". 121 points of the a*/b* plane (the centre and
// the five rings), 11 of the L* column.
const QString& AbTokens();
const QString& LTokens();
constexpr int AbCellCount = 121;
constexpr int LCellCount = 11;
constexpr int CellCount = AbCellCount + LCellCount;

struct Points {
    std::vector<int> x;
    std::vector<int> y;
};
// Tokens that are not six digits are skipped.
Points ParsePoints(const QString& tokens);

enum class CellKind { Outside, Centre, Ring, Lightness };

// What a code colour of the hit map stands for. A colour that is no code of the field
// counts as outside the cells.
struct Cell {
    CellKind kind = CellKind::Outside;
    int ring = 0;             // ring cells: 1 to 5
    double angle = 0;         // ring cells: degrees, 0 to 348.75
    int lightSteps = 0;       // L* cells: -5 to 5, steps up from the L* centre cell
};
Cell Decode(QRgb code);

// The variation a cell stands for around the centre with the given widths. Outside the
// cells and in the centre cell it is the centre itself.
Lab Variation(const Cell& cell, const Lab& centre, const Steps& steps);

// The polar values of a cell for the hover: angle in degrees and the a* and b* distances
// of a ring cell; 0 and the L* offset twice for an L* cell; zeros otherwise.
struct Polar {
    double angle = 0;
    double da = 0;
    double db = 0;
};
Polar PolarOf(const Cell& cell, const Steps& steps);

// L* 0 to 100 and a*, b* -127 to 127, bounds included.
bool InRange(const Lab& lab);

// The nine step widths, smallest first; the axes start at index 6 (width 5).
constexpr int StepCount = 9;
constexpr int StartStepIndex = 6;
double StepWidth(int index);

// The unit labels of a Reset, eleven each, "-###.0": a* and L* from -5 to +5 steps,
// b* from +5 (top) to -5 steps.
struct AxisLabels {
    QStringList L;
    QStringList A;
    QStringList B;
};
AxisLabels Labels(const Steps& steps);

}
