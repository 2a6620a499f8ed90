// Writes the 3D model texts of data/3DModels:
//   3DCoordinates.txt  a* and b* axes in the L* 50 plane with ticks every 20 units of a*/b*,
//                      the chroma-100 circle, and coloured ends (+a* red, -a* green,
//                      +b* yellow, -b* blue). The neutral lines use "DiffuseColor (.8 .8 .8)" and
//                      "DiffuseColor (1 1 1)" so that the program can recolour them for the
//                      background.
//   3DLightAx.txt      the lightness axis from L* 0 (dark) to L* 100 (white) with a tick cross
//                      every 10 L*.
//   3DCylinder.txt     4608 pieces separated by "#", in the order the program builds the cells:
//                      lightness band (outer loop), hue sector, chroma band from the outside in.
//                      Each piece is one ring sector of six quadrilaterals, "@" opening a
//                      polygon and "$" its colour, coloured from the cell's L*a*b* centre and
//                      drawn at 35 % opacity.
// Scene units: X = 0.5 a*, Y = 0.5 b*, Z = 0.64 L* - 16. Numbers in the plain form with ".".
// Usage: tavorin_models3d <data/3DModels folder>
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/RGBSpaceConstants.h"
#include "platform/text/NumberText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>

namespace {

constexpr double Pi = 3.141592653589793;
const QString Header = QStringLiteral("3DMetafile ( 1 6 Normal tableofcontents0> )\n");

QString N(double v)
{
    // Three decimals keep the files small and the same on every machine.
    return NumberText::Str(std::round(v * 1e3) / 1e3);
}

QString P(double x, double y, double z) { return N(x) + u' ' + N(y) + u' ' + N(z); }

QString Line(double x0, double y0, double z0, double x1, double y1, double z1, const QString& colour)
{
    return QStringLiteral("Container ( Line ( ") + P(x0, y0, z0) + u' ' + P(x1, y1, z1) + QStringLiteral(" ) AttributeSet ( ) ")
           + colour + QStringLiteral(" )\n");
}

QString TwoColourLine(double x0, double y0, double z0, double x1, double y1, double z1, const QString& c0, const QString& c1)
{
    return QStringLiteral("Container ( Line ( ") + P(x0, y0, z0) + u' ' + P(x1, y1, z1)
           + QStringLiteral(" ) Container ( VertexAttributeSetList ( 2 Exclude 0 ) Container ( AttributeSet ( ) DiffuseColor ( ") + c0
           + QStringLiteral(" ) ) Container ( AttributeSet ( ) DiffuseColor ( ") + c1 + QStringLiteral(" ) ) ) )\n");
}

const QString Grey = QStringLiteral("DiffuseColor (.8 .8 .8)");
const QString White = QStringLiteral("DiffuseColor (1 1 1)");

QString Coordinates()
{
    QString t = Header;
    const double z = 0.64 * 50 - 16;
    t += Line(-64, 0, z, 64, 0, z, White);
    t += Line(0, -64, z, 0, 64, z, White);
    // Coloured ends beyond chroma 100.
    t += Line(50, 0, z, 64, 0, z, QStringLiteral("DiffuseColor ( 0.9 0.15 0.15 )"));
    t += Line(-64, 0, z, -50, 0, z, QStringLiteral("DiffuseColor ( 0.15 0.75 0.3 )"));
    t += Line(0, 50, z, 0, 64, z, QStringLiteral("DiffuseColor ( 0.95 0.85 0.1 )"));
    t += Line(0, -64, z, 0, -50, z, QStringLiteral("DiffuseColor ( 0.2 0.35 0.95 )"));
    for (int k = -60; k <= 60; k += 10) {
        if (k == 0)
            continue;
        t += Line(k, -1.5, z, k, 1.5, z, Grey);
        t += Line(-1.5, k, z, 1.5, k, z, Grey);
    }
    const int segments = 72;
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * Pi * i / segments, a1 = 2 * Pi * (i + 1) / segments;
        t += Line(50 * std::cos(a0), 50 * std::sin(a0), z, 50 * std::cos(a1), 50 * std::sin(a1), z, Grey);
    }
    return t;
}

QString LightAxis()
{
    QString t = Header;
    t += TwoColourLine(0, 0, -16, 0, 0, 48, QStringLiteral("0.2 0.2 0.2"), QStringLiteral("1 1 1"));
    for (int L = 10; L <= 90; L += 10) {
        const double z = 0.64 * L - 16;
        t += Line(-1, 0, z, 1, 0, z, Grey);
        t += Line(0, -1, z, 0, 1, z, Grey);
    }
    return t;
}

QString Cylinder()
{
    CompleteColor colour;
    QString t;
    t.reserve(8 * 1024 * 1024);
    int piece = 0;
    for (int level = 0; level <= 56; level += 8) {
        for (int hue = 0; hue <= 350; hue += 10) {
            for (int radius = 64; radius >= 4; radius -= 4) {
                const double z0 = level - 16, z1 = level - 8;
                const double r0 = radius - 4, r1 = radius;
                const double h0 = hue * Pi / 180, h1 = (hue + 10) * Pi / 180;
                // The cell's L*a*b* centre: middle of its lightness band, hue sector and radii.
                const double L = (z0 + z1) / 2 / 0.64 + 25, C = (r0 + r1), H = (hue + 5) * Pi / 180;
                colour.SetTo(QStringLiteral("L*a*b*"), L, C * std::cos(H), C * std::sin(H), QString());
                const QColor rgb = colour.getRGBColor();
                const QString c = N(rgb.red() / 255.0) + u' ' + N(rgb.green() / 255.0) + u' ' + N(rgb.blue() / 255.0);
                const auto at = [](double r, double h, double z) { return P(r * std::cos(h), r * std::sin(h), z); };
                const QString quads[6][4] = {
                    {at(r1, h0, z0), at(r1, h1, z0), at(r1, h1, z1), at(r1, h0, z1)},   // outside
                    {at(r0, h0, z0), at(r0, h0, z1), at(r0, h1, z1), at(r0, h1, z0)},   // inside
                    {at(r0, h0, z0), at(r0, h1, z0), at(r1, h1, z0), at(r1, h0, z0)},   // bottom
                    {at(r0, h0, z1), at(r1, h0, z1), at(r1, h1, z1), at(r0, h1, z1)},   // top
                    {at(r0, h0, z0), at(r1, h0, z0), at(r1, h0, z1), at(r0, h0, z1)},   // first side
                    {at(r0, h1, z0), at(r0, h1, z1), at(r1, h1, z1), at(r1, h1, z0)}};  // second side
                if (piece > 0)
                    t += u'#';
                t += QStringLiteral("\nTransparencyColor ( .35 .35 .35 )\n");
                for (const auto& q : quads)
                    t += u'@' + q[0] + u' ' + q[1] + u' ' + q[2] + u' ' + q[3] + QStringLiteral(") $") + c + QStringLiteral("))\n");
                ++piece;
            }
        }
    }
    return t;
}

bool Write(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toLatin1()) < 0 || !f.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavorin_models3d <data/3DModels folder>\n");
        return 2;
    }
    RGBSpaceConstants::BuildDefaultProfile(true);
    ColorEngineSetup::SetCalibrationCore();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    const bool ok = Write(out.filePath(QStringLiteral("3DCoordinates.txt")), Coordinates())
                    && Write(out.filePath(QStringLiteral("3DLightAx.txt")), LightAxis())
                    && Write(out.filePath(QStringLiteral("3DCylinder.txt")), Cylinder());
    return ok ? 0 : 1;
}
