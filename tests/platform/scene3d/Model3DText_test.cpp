/*
 * Tests Model3DText::Parse on texts from the PD3D shape writers, on hand-written texts and on the
 * shipped model files. The recoloured shapes must match the parse of texts written in each colour,
 * and they must share their geometry. Malformed text must be refused with a German reason and
 * leave the shape empty. The last three tests use the shared Globals3D::Models() state: loading
 * errors, the cylinder's cells and the life of its text. The two that load from a temporary folder
 * end by clearing the texts or errors they set.
 */
#include "platform/scene3d/Model3DText.h"
#include "space3d/Globals3D.h"
#include "space3d/Space3DScene.h"
#include "space3d/PD3D.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QString>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// Records a test failure, showing the error and the first 200 characters of the text, when Parse
// refuses the text. The shape is returned either way.
Model3DShape Parsed(const QString& text)
{
    Model3DShape s;
    QString error;
    EXPECT_TRUE(Model3DText::Parse(text, s, &error)) << qPrintable(error) << "\n" << qPrintable(text.left(200));
    return s;
}

// Uses a distance below eps, 1e-4 by default, instead of exact equality for positions and colours
// that went through float transforms.
bool Near(const QVector3D& a, const QVector3D& b, float eps = 1e-4f) { return (a - b).length() < eps; }

// Compares position, colour and opacity exactly. Other vertex data, such as normals, is not
// compared.
bool Same(const Model3DVertex& a, const Model3DVertex& b)
{
    return a.position == b.position && a.colour == b.colour && a.opacity == b.opacity;
}

// Every number of two shapes equal.
bool Same(const Model3DShape& a, const Model3DShape& b)
{
    // The four-iterator std::equal also requires equal lengths, so a missing or extra vertex
    // fails.
    const auto sameVertices = [](const std::vector<Model3DVertex>& x, const std::vector<Model3DVertex>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const Model3DVertex& u, const Model3DVertex& v) { return Same(u, v); });
    };
    // Uses exact float equality throughout, because both shapes come from reading the same text
    // and should hold identical numbers.
    return sameVertices(a.Triangles(), b.Triangles())
        && sameVertices(a.lines, b.lines)
        && std::equal(a.ellipsoids.begin(), a.ellipsoids.end(), b.ellipsoids.begin(), b.ellipsoids.end(),
                      [](const Model3DEllipsoid& u, const Model3DEllipsoid& v) {
                          return u.transform == v.transform && u.colour == v.colour;
                      })
        && a.boundsCentre == b.boundsCentre && a.boundsRadius == b.boundsRadius && a.translucent == b.translucent;
}

}

TEST(Model3DText, ShapeWritersGiveTheTextsTheSceneReads)
{
    // Lengths of the literal templates (header included) before transforms and values.
    EXPECT_EQ(PD3D::Header.size(), 44);
    const QString sphere = PDSphere::GetShapeString(0, QColor(0xFF, 0, 0), 1, 0, 0, std::nullopt);
    EXPECT_TRUE(sphere.contains(QLatin1String("Ellipsoid (  0 0 1 1 0 0 0 1 0 0 0 0 0 1 0 1 )")));
    EXPECT_TRUE(sphere.contains(QLatin1String("DiffuseColor ( 1 0 0 ) )")));
    // The header is followed by the transforms in the order Scale, RotateAboutAxis, Translate, and
    // then by the Container.
    EXPECT_TRUE(sphere.startsWith(PD3D::Header + QStringLiteral("Scale ( 1 1 1 ) RotateAboutAxis ( 0 0 0 1 0 0 0 ) "
                                                                 "Translate ( 0 0 0 ) Container")));
    const Model3DShape ball = Parsed(sphere);
    ASSERT_EQ(ball.ellipsoids.size(), 1u);
    EXPECT_TRUE(Near(ball.ellipsoids[0].colour, QVector3D(1, 0, 0)));
    // A sphere written at scale 1 has a bounds radius of 1.
    EXPECT_NEAR(ball.boundsRadius, 1.f, 1e-5);

    // Rotation axes: 0 X, 1 Y, anything else Z.
    for (int axis : {2, -1, 7})
        EXPECT_TRUE(PDBox::GetShapeString(Qt::black, 1, axis, 0, std::nullopt).contains(QLatin1String("RotateAboutAxis ( 0 0 0 0 0 1 0 )")));
    // Axis 1 writes the Y axis as (0 1 0) in the rotation's arguments.
    EXPECT_TRUE(PDBox::GetShapeString(Qt::black, 1, 1, 0, std::nullopt).contains(QLatin1String("RotateAboutAxis ( 0 0 0 0 1 0 0 )")));

    // SetColor gives the constructor's text for the new colour, one colour attribute.
    PDBox box(Qt::black, 2, 1, 0.5, Vector3D{1, 2, 3});
    // SetColor rebuilds the whole ShapeString instead of appending to it, so the text equals a
    // fresh one and keeps a single DiffuseColor.
    box.SetColor(QColor(0xFF, 0x80, 0));
    EXPECT_EQ(box.ShapeString, PDBox::GetShapeString(QColor(0xFF, 0x80, 0), 2, 1, 0.5, Vector3D{1, 2, 3}));
    EXPECT_EQ(box.ShapeString.count(QLatin1String("DiffuseColor")), 1);
    const Model3DShape cube = Parsed(box.ShapeString);
    // The box has six faces of two triangles each, so 12 triangles.
    ASSERT_EQ(cube.TriangleCount(), 12u);
    // The channel 0x80 is read back as 128/255, about 0.502.
    EXPECT_TRUE(Near(cube.Corner(0).colour, QVector3D(1, 128.f / 255, 0)));
    // The transform nearest the geometry applies first: moved to (1, 2, 3), turned, then scaled.
    QMatrix4x4 m;
    m.scale(2);
    m.rotate(float(qRadiansToDegrees(0.5)), 0, 1, 0);
    // The matrix is built scale-then-rotate, so map() rotates the point first and then scales it.
    // This matches reading Scale, RotateAboutAxis, Translate from the outside in.
    EXPECT_TRUE(Near(cube.boundsCentre, m.map(QVector3D(1, 2, 3))));

    // The tetrahedron keeps its four carriage returns and gives four triangles.
    const QString tetra = PDTetrahedron::GetShapeString(Qt::white, 1, 0, 0, std::nullopt);
    // The carriage returns stay in the text and the parser still reads all four triangles.
    EXPECT_EQ(tetra.count(u'\r'), 4);
    EXPECT_EQ(Parsed(tetra).TriangleCount(), 4u);

    // Lines: one colour, and a colour per vertex; k = 20 brightens.
    const PDLineSimple simple(Vector3D{0, 0, 0}, Vector3D{1, 2, 3}, QColor(0xFF, 0x80, 0), 1, 0, 0, std::nullopt, true);
    // Worked numbers: 0xFF/255 × 20 = 20 and 0x80/255 × 20 = 128/255 × 20 ≈ 10.03922.
    EXPECT_TRUE(simple.ShapeString.contains(QLatin1String("DiffuseColor ( 20 10.03922 0 )")));
    const PDLineInterpolated two(Vector3D{0, 0, 0}, Vector3D{4, 5, 6}, Qt::red, Qt::blue, 1, 0, 0, std::nullopt, false);
    // The interpolated line's text ends with a trailing space, and Parse must accept it.
    EXPECT_TRUE(two.ShapeString.endsWith(u' '));
    const Model3DShape line = Parsed(two.ShapeString);
    // One segment gives two line vertices, and each end keeps its own colour: red at the start,
    // blue at (4, 5, 6).
    ASSERT_EQ(line.lines.size(), 2u);
    EXPECT_TRUE(Near(line.lines[0].colour, QVector3D(1, 0, 0)));
    EXPECT_TRUE(Near(line.lines[1].colour, QVector3D(0, 0, 1)));
    EXPECT_TRUE(Near(line.lines[1].position, QVector3D(4, 5, 6)));
}

// The colour objects of a system are made from one reading of each shape, recoloured: the same
// shapes as read from each colour's own text, for every channel level.
TEST(Model3DText, RecolouredShapesAreTheShapesOfTheirTexts)
{
    // Local comparison. It checks ellipsoid counts separately because it uses three-iterator
    // std::equal, and unlike Same it does not compare translucency.
    const auto same = [](const Model3DShape& a, const Model3DShape& b) {
        const auto vertices = [](const std::vector<Model3DVertex>& x, const std::vector<Model3DVertex>& y) {
            return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const Model3DVertex& p, const Model3DVertex& q) {
                return p.position == q.position && p.colour == q.colour && p.opacity == q.opacity;
            });
        };
        return vertices(a.Triangles(), b.Triangles()) && vertices(a.lines, b.lines)
               && a.ellipsoids.size() == b.ellipsoids.size()
               && std::equal(a.ellipsoids.begin(), a.ellipsoids.end(), b.ellipsoids.begin(),
                             [](const Model3DEllipsoid& p, const Model3DEllipsoid& q) {
                                 return p.transform == q.transform && p.colour == q.colour;
                             })
               && a.boundsCentre == b.boundsCentre && a.boundsRadius == b.boundsRadius;
    };
    const Model3DShape ball = Parsed(PDSphere(0.7, Qt::black, 1, 0, 0, std::nullopt).ShapeString);
    const Model3DShape cube = Parsed(PDBox(Qt::black, 1, 0, 0, std::nullopt).ShapeString);
    const Model3DShape diamond = Parsed(PDTetrahedron(Qt::black, 1, 0, 0, std::nullopt).ShapeString);
    // The loop sweeps red and green through every value 0 to 255. The blue channel, (i × 37) mod
    // 256, also takes each value once, because 37 is odd and so coprime to 256.
    for (int i = 0; i < 256; ++i) {
        const QColor c(i, 255 - i, (i * 37) % 256);
        PDSphere ballText(0.7, Qt::black, 1, 0, 0, std::nullopt);
        ballText.SetColor(c);
        PDBox cubeText(Qt::black, 1, 0, 0, std::nullopt);
        cubeText.SetColor(c);
        // Recoloured returns a pointer to a new shape, which must equal the parse of the text
        // written in colour c.
        ASSERT_TRUE(same(*PD3D::Recoloured(ball, c), Parsed(ballText.ShapeString))) << i;
        ASSERT_TRUE(same(*PD3D::Recoloured(cube, c), Parsed(cubeText.ShapeString))) << i;
        // The tetrahedron's text is written directly with c instead of through SetColor.
        ASSERT_TRUE(same(*PD3D::Recoloured(diamond, c), Parsed(PDTetrahedron(c, 1, 0, 0, std::nullopt).ShapeString))) << i;
    }
    // A recoloured copy holds no corners of its own: thousands of colour markers share them.
    const auto red = PD3D::Recoloured(cube, Qt::red);
    // Equal constData pointers show that the points and corners storage is shared with the source
    // shape, not copied.
    EXPECT_EQ(red->points.constData(), cube.points.constData());
    EXPECT_EQ(red->corners.constData(), cube.corners.constData());
}

// Every corner keeps the colour and opacity it was read with, however they change from
// polygon to polygon and from corner to corner.
TEST(Model3DText, CornersKeepTheirColoursAndOpacities)
{
    // The first container's TransparencyColor .35 covers its nested quad and triangle: nine
    // corners at opacity 0.35. The next red triangle has opacity 1. Then comes a triangle coloured
    // per vertex through VertexAttributeSetList, then a blue triangle.
    const QString text = QStringLiteral(
        "3DMetafile ( 1 6 Stream tableofcontents13> )\r"
        "Container ( TransparencyColor ( .35 .35 .35 ) Container ( Polygon ( 4 0 0 0 1 0 0 1 1 0 0 1 0 ) AttributeSet ( ) DiffuseColor ( 1 0 0 ) ) "
        "Container ( Polygon ( 3 0 0 1 1 0 1 1 1 1 ) AttributeSet ( ) DiffuseColor ( 1 0 0 ) ) )\r"
        "Container ( Polygon ( 3 0 0 2 1 0 2 1 1 2 ) AttributeSet ( ) DiffuseColor ( 1 0 0 ) )\r"
        "Container ( Polygon ( 3 0 0 3 1 0 3 1 1 3 ) Container ( VertexAttributeSetList ( 3 Exclude 0 ) "
        "Container ( AttributeSet ( ) DiffuseColor ( 0 1 0 ) ) Container ( AttributeSet ( ) DiffuseColor ( 0 1 0 ) ) "
        "Container ( AttributeSet ( ) DiffuseColor ( 0 0 1 ) ) ) )\r"
        "Container ( Polygon ( 3 0 0 4 1 0 4 1 1 4 ) AttributeSet ( ) DiffuseColor ( 0 0 1 ) )");
    const Model3DShape shape = Parsed(text);
    const QVector3D red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    const struct {
        QVector3D colour;
        float opacity;
    } expected[] = {{red, 0.35f}, {red, 0.35f}, {red, 0.35f}, {red, 0.35f}, {red, 0.35f}, {red, 0.35f},
                    {red, 0.35f}, {red, 0.35f}, {red, 0.35f}, {red, 1}, {red, 1}, {red, 1},
                    {green, 1}, {green, 1}, {blue, 1}, {blue, 1}, {blue, 1}, {blue, 1}};
    // Triangles() expands the quad into two triangles: 6 + 4 × 3 = 18 corners, in the order of the
    // text.
    const std::vector<Model3DVertex> corners = shape.Triangles();
    ASSERT_EQ(corners.size(), std::size(expected));
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i].colour, expected[i].colour) << "corner " << i;
        EXPECT_FLOAT_EQ(corners[i].opacity, expected[i].opacity) << "corner " << i;
        // Position(i) must agree with the position in the expanded corner list for every index.
        EXPECT_EQ(corners[i].position, shape.Position(i)) << "corner " << i;
    }
    // One run per change, not per corner; a position shared by two faces held once; the
    // normals are those of the corners.
    EXPECT_EQ(shape.paints.size(), 4u);
    // The 4 quad corners plus 3 corners for each of the 4 distinct triangles give 16 points.
    EXPECT_EQ(shape.points.size(), 16);
    // The shape is translucent because some corners have opacity below 1.
    EXPECT_TRUE(shape.translucent);
    // Triangle 4 has corners (0,0,3), (1,0,3) and (1,1,3). The cross product of (1,0,0) and
    // (1,1,0) is (0,0,1).
    EXPECT_EQ(shape.TriangleNormal(4), QVector3D(0, 0, 1));
}

TEST(Model3DText, MarkerCubeHasItsChequerAndTransforms)
{
    const QString text = Globals3D::MarkerCubeText();
    // 345 pieces after splitting on '\r' means the text holds 344 carriage returns.
    EXPECT_EQ(text.split(u'\r').size(), 345);
    const Model3DShape cube = Parsed(text);
    // Six faces of 50 squares, two triangles each.
    EXPECT_EQ(cube.TriangleCount(), 6u * 50 * 2);
    // Side 1.4 centred on the origin: every corner lies within 0.7 of it on each axis.
    for (const auto& v : cube.Triangles()) {
        // The limit 0.7001 instead of 0.7 allows for float rounding in the transforms.
        EXPECT_LE(std::abs(v.position.x()), 0.7001f);
        EXPECT_LE(std::abs(v.position.y()), 0.7001f);
        EXPECT_LE(std::abs(v.position.z()), 0.7001f);
    }
    EXPECT_TRUE(Near(cube.Corner(0).colour, QVector3D(0.7f, 0.1f, 0.1f)));
}

TEST(Model3DText, CylinderPiecesExpandTheirMarks)
{
    // CylinderPieceText expands the piece's marks into a full text. The next checks require the
    // header followed by a four-corner polygon at the start and 1)) at the end.
    const QByteArray piece = "\r@0 0 0 1 0 0 1 1 0 0 1 0) $0.5 0.25 1)) \xA0";
    const QByteArray text = Globals3D::CylinderPieceText(piece);
    EXPECT_TRUE(text.startsWith("3DMetafile ( 1 6 Stream tableofcontents13> )\rContainer ( Polygon ( 4 0 0 0"));
    EXPECT_TRUE(text.endsWith("1))"));
    const Model3DShape quad = Parsed(QString::fromLatin1(text));
    ASSERT_EQ(quad.TriangleCount(), 2u);
    EXPECT_TRUE(Near(quad.Corner(0).colour, QVector3D(0.5f, 0.25f, 1)));
    // The four checked values fit h × 128 + l × 16 + (15 − c). For example, 35 × 128 + 7 × 16 + 15
    // = 4607.
    EXPECT_EQ(Globals3D::CylinderPieceIndex(0, 0, 15), 0);
    EXPECT_EQ(Globals3D::CylinderPieceIndex(0, 0, 0), 15);
    EXPECT_EQ(Globals3D::CylinderPieceIndex(1, 0, 15), 16);
    EXPECT_EQ(Globals3D::CylinderPieceIndex(35, 7, 0), 4607);
}

TEST(Model3DText, MalformedTextIsRefusedWithAReason)
{
    // Each row pairs a malformed text with a part of its German reason. Later rows reach errors
    // deeper into the parse.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "beginnt nicht mit"},
        {"Container ( Line ( 0 0 0 1 1 1 ) )", "beginnt nicht mit"},
        {"3DMetafile ( 1 6 Normal toc0> ", "ist nicht geschlossen"},
        {"3DMetafile ( 1 6 Normal toc0> ) Polygon ( 4 0 0 0 1 0 0 1 1 0 )", "polygon braucht 13 Zahlen, gefunden 10"},
        {"3DMetafile ( 1 6 Normal toc0> ) Polygon ( 2 0 0 0 1 0 0 )", "mindestens 3 Ecken"},
        {"3DMetafile ( 1 6 Normal toc0> ) Line ( 0 0 0 1 1 x )", "„x“ ist keine Zahl"},
        {"3DMetafile ( 1 6 Normal toc0> ) Line ( 0 0 0 1 1 nan )", "ist keine Zahl"},
        {"3DMetafile ( 1 6 Normal toc0> ) Line ( 0 0 0 1 1 1e999 )", "ist keine Zahl"},
        {"3DMetafile ( 1 6 Normal toc0> ) Teapot ( 1 )", "unbekanntes Objekt „Teapot“"},
        {"3DMetafile ( 1 6 Normal toc0> ) Line ( 0 0 0 1 1 1 ) )", "ohne passendes"},
        {"3DMetafile ( 1 6 Normal toc0> ) Line ( 0 0 0 ( 1 1 1 )", "unerwartetes „(“"},
        {"3DMetafile ( 1 6 Normal toc0> ) Line ( 0 0 0 1 1", "ist nicht geschlossen"},
        {"3DMetafile ( 1 6 Normal toc0> ) Container Line ( 0 0 0 1 1 1 )", "nach „Container“ fehlt „(“"},
        {"3DMetafile ( 1 6 Normal toc0> ) GeneralPolygon ( 2 4 0 0 0 1 0 0 1 1 0 0 1 0 )", "Kontur 2"},
        {"3DMetafile ( 1 6 Normal toc0> ) DiffuseColor ( 1 1 )", "diffusecolor braucht 3 Zahlen"},
        {"3DMetafile ( 1 6 Normal toc0> )\r\r#comment\rBox ( 1 2 3 )", "Zeile 4: box braucht 12 Zahlen"},
    };
    for (const auto& row : cases) {
        Model3DShape s;
        // The vertex is pushed first so that s.Empty() after a refusal shows the earlier content
        // was cleared.
        s.lines.push_back({});
        QString error;
        EXPECT_FALSE(Model3DText::Parse(QString::fromUtf8(row.text), s, &error)) << row.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(row.reason))) << row.text << " -> " << qPrintable(error);
        EXPECT_TRUE(s.Empty()) << row.text;
    }
    // Deep nesting is refused, not recursed into without end.
    QString deep = QStringLiteral("3DMetafile ( 1 6 Normal toc0> ) ");
    // 5000 nested containers must end in the nesting error instead of unbounded recursion.
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("Container ( ");
    Model3DShape s;
    QString error;
    EXPECT_FALSE(Model3DText::Parse(deep, s, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("zu tief verschachtelt")));

    // An object whose text is malformed holds an empty shape: nothing drawn, nothing picked.
    Object3D o;
    // The failed text still leaves one shape on the object, and that shape is empty.
    EXPECT_FALSE(o.AddShapeFromString(QStringLiteral("3DMetafile ( ) Box ( 1 )")));
    EXPECT_EQ(o.ShapeCount(), 1);
    EXPECT_TRUE(o.CurrentShape()->Empty());
    // The object keeps the reason for the failure in LastError.
    EXPECT_FALSE(o.LastError().isEmpty());
}

TEST(Model3DText, OpenContainersCloseAtTheEndAndTransformsAccumulate)
{
    // Transforms apply nearest first: the point (1, 0, 0) is scaled by 2, then moved by 1.
    const Model3DShape s = Parsed(QStringLiteral("3DMetafile ( 1 6 Normal toc0> ) Translate ( 1 0 0 ) Scale ( 2 2 2 ) "
                                                 "Container ( Line ( 1 0 0 0 0 0 ) AttributeSet ( ) DiffuseColor ( 0 1 0 ) "));
    ASSERT_EQ(s.lines.size(), 2u);
    // Worked numbers: the start (1,0,0) is scaled to (2,0,0) and then moved to (3,0,0). The end
    // (0,0,0) stays at the origin under scaling and then moves to (1,0,0).
    EXPECT_TRUE(Near(s.lines[0].position, QVector3D(3, 0, 0)));
    EXPECT_TRUE(Near(s.lines[1].position, QVector3D(1, 0, 0)));
    // The AttributeSet after the Line in the unclosed container colours the line green.
    EXPECT_TRUE(Near(s.lines[0].colour, QVector3D(0, 1, 0)));
    // A quarter turn about X takes +Y to +Z.
    const Model3DShape r = Parsed(QStringLiteral("3DMetafile ( 1 6 Normal toc0> ) RotateAboutAxis ( 0 0 0 1 0 0 1.570796326794897 ) "
                                                 "Line ( 0 1 0 0 0 0 )"));
    // A quarter turn of π/2 about X takes (0,1,0) to (0,0,1).
    EXPECT_TRUE(Near(r.lines[0].position, QVector3D(0, 0, 1)));
}

TEST(Model3DText, ShippedModelFilesParse)
{
    const QString folder = QStringLiteral(TAVORIN_SOURCE_DIR "/data/3DModels/");
    for (const char* name : {"3DCoordinates.txt", "3DLightAx.txt"}) {
        QFile f(folder + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const Model3DShape s = Parsed(QString::fromLatin1(f.readAll()));
        EXPECT_FALSE(s.Empty()) << name;
    }
    QFile f(folder + QStringLiteral("3DCylinder.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The cylinder file is split on '#' into per-cell pieces. There must be at least CellCount
    // pieces, because every cell index below is looked up among them.
    const QList<QByteArray> pieces = f.readAll().split('#');
    ASSERT_GE(pieces.size(), Globals3D::CellCount);
    // Every cell is a closed ring sector of six quadrilaterals lying inside its own band.
    for (int l = 0; l < Globals3D::LightBands; ++l)
        for (int h = 0; h < Globals3D::HueSectors; ++h)
            for (int c = 0; c < Globals3D::ChromaBands; ++c) {
                const int p = Globals3D::CylinderPieceIndex(h, l, c);
                Model3DShape s;
                QString error;
                const QByteArray text = Globals3D::CylinderPieceText(pieces[p]);
                // The byte view goes through the Latin-1 parse path. The QString parse below must
                // give the same shape.
                ASSERT_TRUE(Model3DText::Parse(QLatin1StringView(text), s, &error)) << p << qPrintable(error);
                ASSERT_EQ(s.TriangleCount(), 12u) << p;
                // Its corners stand at the eight corners of the sector, each held once.
                ASSERT_LE(s.points.size(), 8) << p;
                // The text read as bytes gives the shape the same text read as UTF-16 gives.
                Model3DShape wide;
                ASSERT_TRUE(Model3DText::Parse(QString::fromLatin1(text), wide));
                ASSERT_TRUE(Same(s, wide)) << p;
                for (const auto& v : s.Triangles()) {
                    // Each cell lies between radius 4c and 4c + 4 and between height 8l − 16 and
                    // 8l − 8. For example, c = 2 and l = 3 give radius 8 to 12 and height 8 to 16,
                    // each with a 1e-3 tolerance.
                    const float radius = std::hypot(v.position.x(), v.position.y());
                    ASSERT_GE(radius, 4.f * c - 1e-3f);
                    ASSERT_LE(radius, 4.f * c + 4 + 1e-3f);
                    ASSERT_GE(v.position.z(), 8.f * l - 16 - 1e-3f);
                    ASSERT_LE(v.position.z(), 8.f * l - 8 + 1e-3f);
                }
            }
}

// Damaged or missing model files are named, with the reason in German, for the 3D window to tell.
TEST(Model3DText, DamagedModelFilesAreNamed)
{
    // The temporary folder holds only a broken 3DCoordinates.txt, so the other two model files are
    // missing.
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/3DModels");
    QFile broken(dir.path() + "/3DModels/3DCoordinates.txt");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("3DMetafile ( 1 6 Normal toc0> ) Teapot ( 1 )");
    broken.close();
    // Models() is shared, so errors left by earlier tests are cleared before loading.
    Globals3D::Models().ClearModelErrors();
    Globals3D::Models().Load3DModels(dir.path());
    // A host whose methods do nothing, enough for the scene to be built.
    struct NoHost : Space3DHost {
        int ListIndex() const override { return -1; }
        void SetListIndex(int) override {}
        void SetTimer(Space3DTimer, bool) override {}
        bool TimerActive(Space3DTimer) const override { return false; }
        void FlyButton(bool) override {}
    } host;
    Space3DScene scene(host);
    // The errors are checked after Load3DModels and Init3DSpace have both run.
    Globals3D::Init3DSpace(scene);
    EXPECT_TRUE(Globals3D::Models().ModelErrors().contains("3DCylinder.txt: fehlt oder ist nicht lesbar"));
    EXPECT_TRUE(Globals3D::Models().ModelErrors().contains("3DLightAx.txt: fehlt oder ist nicht lesbar"));
    // The error carries the file name, the line number and the reason.
    EXPECT_TRUE(Globals3D::Models().ModelErrors().contains("3DCoordinates.txt: Zeile 1: unbekanntes Objekt „Teapot“"))
        << Globals3D::Models().ModelErrors().join(u'\n').toStdString();
    // Clears the shared errors and the coordinates text loaded from the broken file.
    Globals3D::Models().ClearModelErrors();
    Globals3D::Models().SetCoordinatesText({});
}

// The cylinder's text is let go once its cells are built and read again from its file for a
// build after a start-over; a text put in its place by hand is kept.
TEST(Model3DText, CylinderTextIsHeldOnlyForTheBuild)
{
    // Only the cylinder file is copied, so loading the folder reports the others as missing.
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/3DModels");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVORIN_SOURCE_DIR "/data/3DModels/3DCylinder.txt"),
                            dir.path() + "/3DModels/3DCylinder.txt"));
    // Counts the cells for which BoundsCell returns a non-null pointer, over all hue, light and
    // chroma indices.
    const auto cells = [] {
        int n = 0;
        for (int h = 0; h < Globals3D::HueSectors; ++h)
            for (int l = 0; l < Globals3D::LightBands; ++l)
                for (int c = 0; c < Globals3D::ChromaBands; ++c)
                    n += Globals3D::Models().BoundsCell(h, l, c) != nullptr;
        return n;
    };
    Globals3D::Models().Load3DModels(dir.path());
    Globals3D::Models().ClearModelErrors(); // the folder holds the cylinder alone
    // Copies the bytes now, because the build releases the held text.
    const QByteArray read(Globals3D::Models().k_3DCylinder().constData(), Globals3D::Models().k_3DCylinder().size());
    ASSERT_FALSE(read.isEmpty());
    // Two builds: the second comes after StartOver, when the text has been released, so it must
    // read the file again.
    for (int build = 0; build < 2; ++build) {
        Globals3D::Models().StartOver();
        Globals3D::Models().BuildBoundsCylinder();
        EXPECT_EQ(cells(), Globals3D::CellCount) << build;
        // After each build the held text is empty again.
        EXPECT_TRUE(Globals3D::Models().k_3DCylinder().isEmpty()) << build;
    }
    EXPECT_TRUE(Globals3D::Models().ModelErrors().isEmpty()) << Globals3D::Models().ModelErrors().join(u'\n').toStdString();
    // A text set by hand must survive the build, unlike the one read from the file.
    Globals3D::Models().SetCylinderText(read);
    Globals3D::Models().StartOver();
    Globals3D::Models().BuildBoundsCylinder();
    EXPECT_EQ(cells(), Globals3D::CellCount);
    EXPECT_EQ(Globals3D::Models().k_3DCylinder(), read);
    // Clears the hand-set text and starts over.
    Globals3D::Models().SetCylinderText({});
    Globals3D::Models().StartOver();
}
