/*
 * Implements the field maths declared in the header. The cell points come from dotted token
 * strings split into x and y columns. A hit-map code colour decodes into a cell kind, with its
 * ring and angle or its L* steps. A cell, a centre and the step widths then give the variation,
 * its polar values and whether it lies in range. The only stored state is the two token strings
 * and the table of step widths, each made on first use.
 */
#include "tools/variation/VariationGrid.h"

#include "platform/text/NumberText.h"

#include <cmath>

namespace VariationGrid {

namespace {
// The program's degree factor, kept as written so that values match to the last digit.
constexpr double kDegrees = 0.01745329251994;
}

const QString& AbTokens()
{
    // Built once on the first call and shared by every later caller.
    static const QString t = QStringLiteral(
        "295390.109049.076076.400262.407347.374325.347407.325374.270439.262400.427310.390295.310427.186439.194400."
        "109407.131374.049347.082325.017270.056262.146427.161390.029310.066295.017186.056194.049109.082131.131082."
        "186017.194056.029146.066161.146029.161066.270017.262056.347049.325082.374131.439186.400194.310029.295066."
        "427146.390161.407109.360254.340303.303340.254360.353280.280353.202360.153340.116303.096254.176353.103280."
        "096202.116153.153116.202096.103176.176103.254096.303116.340153.360202.280103.353176.439270.316264.264316."
        "228228.228443.228403.228363.228323.228283.380380.352352.323323.267267.295295.192316.140264.013228.053228."
        "093228.133228.173228.076380.104352.133323.189267.161295.140192.192140.228013.228053.228093.228133.228173."
        "104104.133133.189189.161161.264140.316192.443228.403228.363228.323228.283228.380076.352104.323133.267189."
        "295161");
    return t;
}

const QString& LTokens()
{
    static const QString t =
        QStringLiteral("525443.525013.525228.525403.525363.525323.525283.525053.525093.525133.525173");
    return t;
}

// An empty or token-free string gives two empty lists, and x and y always grow together.
Points ParsePoints(const QString& tokens)
{
    Points p;
    for (QStringView token : QStringView(tokens).split(u'.')) {
        bool okx = false, oky = false;
        // Both numbers are read only from a six-character token. A shorter or longer token, or one
        // with a non-digit, leaves okx or oky false and is dropped. For example "123045" gives x
        // 123 and y 45.
        const int x = token.size() == 6 ? token.left(3).toInt(&okx) : 0;
        const int y = token.size() == 6 ? token.mid(3).toInt(&oky) : 0;
        if (!okx || !oky)
            continue;
        p.x.push_back(x);
        p.y.push_back(y);
    }
    return p;
}

// Reads the cell from the red, green and blue of the code; a colour that fails any check returns
// the default Cell, which is Outside.
Cell Decode(QRgb code)
{
    const int r = qRed(code), g = qGreen(code), b = qBlue(code);
    Cell c;
    // Pure black is the centre cell.
    if (r == 0 && g == 0 && b == 0) {
        c.kind = CellKind::Centre;
        return c;
    }
    // Red 255 marks the L* column, where pure white is background. Green counts steps up and blue
    // steps down, each a multiple of 40 up to 200, with at most one of them non-zero. Green 80
    // with blue 0 gives 2; green 0 with blue 120 gives -3.
    if (r == 255) {
        if (g == 255 && b == 255)
            return c;
        if (g % 40 || b % 40 || g > 200 || b > 200 || (g && b))
            return c;
        c.kind = CellKind::Lightness;
        c.lightSteps = g / 40 - b / 40;
        return c;
    }
    // A ring cell: the step within the quadrant, the ring, the quadrant.
    if (r % 30 || r / 30 > 7 || g < 100 || (g - 100) % 30 || b % 80 || b / 80 > 3)
        return c;
    // Red counts 11.25-degree steps within a quadrant (0 to 7), blue the quadrant (0 to 3), and
    // green the ring from 100 in strides of 30. Red 60, green 130, blue 80 gives ring 2, units 2 +
    // 8 = 10 and angle 2 * 11.25 + 90 = 112.5.
    const int ring = (g - 100) / 30 + 1;
    const int units = r / 30 + 8 * (b / 80);
    // Inner rings hold fewer cells. Ring 1 takes units in multiples of 4 (8 cells) and ring 2
    // multiples of 2 (16 cells); rings 3 to 5 take every unit (32 each), which with the centre
    // makes 121. The example's units 10 pass for ring 2 but not for ring 1.
    if (ring > 5 || units % (32 / (ring == 1 ? 8 : ring == 2 ? 16 : 32)))
        return c;
    c.kind = CellKind::Ring;
    c.ring = ring;
    c.angle = (r / 30.0) * 11.25 + (b / 80.0) * 90;
    return c;
}

// Starts from the centre and moves only the axes the cell varies. A ring cell moves a* and b* by
// its ring times their widths, along the cosine and sine of its angle; an L* cell moves L* by its
// signed steps times the L* width.
Lab Variation(const Cell& cell, const Lab& centre, const Steps& steps)
{
    Lab v = centre;
    switch (cell.kind) {
    case CellKind::Ring: {
        const double t = cell.angle * kDegrees;
        v.a = centre.a + cell.ring * steps.a * std::cos(t);
        v.b = centre.b + cell.ring * steps.b * std::sin(t);
        break;
    }
    case CellKind::Lightness: {
        // The up and down parts add to lightSteps * steps.L, so -3 steps with width 5 moves L*
        // down 15.
        const double up = cell.lightSteps > 0 ? cell.lightSteps : 0;
        const double down = cell.lightSteps < 0 ? -cell.lightSteps : 0;
        v.L = centre.L + up * steps.L - down * steps.L;
        break;
    }
    default:
        break;
    }
    return v;
}

Polar PolarOf(const Cell& cell, const Steps& steps)
{
    Polar p;
    if (cell.kind == CellKind::Ring) {
        p.angle = cell.angle;
        // Ring 3 with an a* width of 5 and a b* width of 2 gives da 15 and db 6.
        p.da = cell.ring * steps.a;
        p.db = cell.ring * steps.b;
    } else if (cell.kind == CellKind::Lightness) {
        const double up = cell.lightSteps > 0 ? cell.lightSteps : 0;
        const double down = cell.lightSteps < 0 ? -cell.lightSteps : 0;
        p.da = p.db = up * steps.L - down * steps.L;
    }
    return p;
}

bool InRange(const Lab& lab)
{
    return lab.a >= -127 && lab.a <= 127 && lab.b >= -127 && lab.b <= 127 && lab.L >= 0 && lab.L <= 100;
}

double StepWidth(int index)
{
    static const double widths[StepCount] = {0.1, 0.25, 0.5, 1, 2, 3, 5, 10, 20};
    // Indices out of range clamp to the ends: -1 reads 0.1 and 12 reads 20.
    return widths[index < 0 ? 0 : index >= StepCount ? StepCount - 1 : index];
}

AxisLabels Labels(const Steps& steps)
{
    AxisLabels out;
    // Eleven labels per axis, one per cell from -5 to +5 steps. The b* list is negated so its
    // first label belongs to the top row: with width 3, a* starts at -15.0 and b* at 15.0.
    for (int k = -5; k <= 5; ++k) {
        out.A << NumberText::Format(k * steps.a, u"-###.0");
        out.B << NumberText::Format(-k * steps.b, u"-###.0");
        out.L << NumberText::Format(k * steps.L, u"-###.0");
    }
    return out;
}

}
