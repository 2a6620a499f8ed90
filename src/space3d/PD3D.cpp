/*
 * Builds the model text of boxes, spheres, tetrahedra and lines by filling colour, radius and
 * point placeholders in fixed templates, then inserting a transform block right after the header.
 * ColourText and PointText write the numbers. ReadColour and Recoloured let a shape parsed once be
 * given other colours, matching what parsing text written for those colours would give. MakeObject
 * wraps finished text in a new scene object, and the shape classes' GetObject methods call it,
 * with back faces for solids and without for lines.
 */
#include "space3d/PD3D.h"
#include "platform/text/NumberText.h"

#include <array>
#include <charconv>

namespace {

const QString BoxTemplate = PD3D::Header
    + QStringLiteral("Container ( Box ( 0 0 1 1 0 0 0 1 0 -.5 -.5 -.5 ) Container ( AttributeSet ( ) DiffuseColor ( #Clr ) ) )");
const QString SphereTemplate = PD3D::Header
    + QStringLiteral("Container ( Ellipsoid (  0 0 #Rad #Rad 0 0 0 #Rad 0 0 0 0 0 1 0 1 ) AttributeSet ( ) DiffuseColor ( #Clr ) )");
const QString TetraFaces[4] = {
    QStringLiteral("Container ( Polygon ( 3 -0.31 -0.31 -0.31 0.81 0 0 0 0.81 0 ) Container ( AttributeSet ( ) DiffuseColor ( #Clr ) ) )"),
    QStringLiteral("Container ( Polygon ( 3 -0.31 -0.31 -0.31 0 0.81 0 0 0 0.81 ) Container ( AttributeSet ( ) DiffuseColor ( #Clr ) ) )"),
    QStringLiteral("Container ( Polygon ( 3 -0.31 -0.31 -0.31 0 0 0.81 0.81 0 0 ) Container ( AttributeSet ( ) DiffuseColor ( #Clr ) ) )"),
    QStringLiteral("Container ( Polygon ( 3 0 0.81 0 0 0 0.81 0.81 0 0 ) Container ( AttributeSet ( ) DiffuseColor ( #Clr ) ) )")};
const QString LineTemplate = PD3D::Header
    + QStringLiteral("Container ( Line ( #Start #End ) AttributeSet ( ) DiffuseColor ( #Clr ) )");
const QString LineInterpolatedTemplate = PD3D::Header
    + QStringLiteral("Container (Line ( #Start #End ) Container ( VertexAttributeSetList ( 2 Exclude 0 ) Container ( "
                     "AttributeSet ( ) DiffuseColor ( #clr1 )) Container (AttributeSet ( ) DiffuseColor ( #clr2 ) ) ) ");

// Each of the four faces follows the header after a carriage return. The #Clr in every face is
// replaced later in a single replace call.
QString TetraTemplate()
{
    QString t = PD3D::Header;
    for (const QString& f : TetraFaces)
        t += u'\r' + f;
    return t;
}

// SetColor keeps the text before the first colour and writes the colour and the template's closing.
QString Recolour(const QString& text, const QColor& c, const QString& closing)
{
    // Only the first DiffuseColor is found, and everything from there on is rewritten, so the
    // closing passed in must match what followed #Clr in the template. Text with no DiffuseColor
    // is returned unchanged.
    const qsizetype at = text.indexOf(QLatin1String("DiffuseColor"));
    if (at < 0)
        return text;
    return text.left(at) + QStringLiteral("DiffuseColor ( ") + PD3D::ColourText(c) + closing;
}

}

namespace PD3D {

QString ColourText(const QColor& c, int k)
{
    // Each channel is multiplied by k before it is divided by 255. With k 1, a channel of 255
    // gives 1 and a channel of 0 gives 0; with k 20, a channel of 255 gives 20.
    const QRgb v = c.rgb();
    return NumberText::Str(double(k * qRed(v)) / 255.0) + u' ' + NumberText::Str(double(k * qGreen(v)) / 255.0) + u' '
           + NumberText::Str(double(k * qBlue(v)) / 255.0);
}

QVector3D ReadColour(const QColor& c)
{
    // The reader turns each number of the text into a double, then into a float.
    static const std::array<float, 256> levels = [] {
        // The table is built once. Each level i is written with the same writer ColourText uses
        // and then parsed back, so l[i] holds the value the reader obtains for that channel text.
        std::array<float, 256> l{};
        for (int i = 0; i < 256; ++i) {
            const QByteArray text = NumberText::Str(double(i) / 255.0).toLatin1();
            double v = 0;
            std::from_chars(text.constData(), text.constData() + text.size(), v);
            l[size_t(i)] = float(v);
        }
        return l;
    }();
    const QRgb v = c.rgb();
    return QVector3D(levels[size_t(qRed(v))], levels[size_t(qGreen(v))], levels[size_t(qBlue(v))]);
}

std::shared_ptr<const Model3DShape> Recoloured(const Model3DShape& shape, const QColor& c)
{
    // The colour comes from ReadColour rather than from the QColor's own floating values, so it
    // matches a shape parsed from text written with ColourText(c).
    const QVector3D colour = ReadColour(c);
    // The copy shares the shape's corners.
    auto out = std::make_shared<Model3DShape>(shape);
    out->Recolour(colour);
    return out;
}

QString PointText(const Vector3D& v)
{
    return NumberText::Str(v.X) + u' ' + NumberText::Str(v.Y) + u' ' + NumberText::Str(v.Z);
}

QString SetTransforms(const QString& shape, double scale, int axis, double angle, const std::optional<Vector3D>& translation)
{
    // The same scale is written for all three axes.
    const QString s = NumberText::Str(scale);
    const QString scaleText = QStringLiteral("Scale ( ") + s + u' ' + s + u' ' + s + QStringLiteral(" ) ");
    const QString axisText = axis == 0   ? QStringLiteral("RotateAboutAxis ( 0 0 0 1 0 0")
                             : axis == 1 ? QStringLiteral("RotateAboutAxis ( 0 0 0 0 1 0")
                                         : QStringLiteral("RotateAboutAxis ( 0 0 0 0 0 1");
    const QString rotateText = axisText + u' ' + NumberText::Str(angle) + QStringLiteral(" ) ");
    const QString translateText = QStringLiteral("Translate ( ") + PointText(translation.value_or(Vector3D{})) + QStringLiteral(" ) ");
    QString out = shape;
    // The block is inserted directly after the first Header, so scale, rotation and translation
    // stand before the shape. Text without the header is returned with no transforms.
    const qsizetype at = out.indexOf(Header);
    if (at >= 0)
        out.insert(at + Header.size(), scaleText + rotateText + translateText);
    return out;
}

std::shared_ptr<Object3D> MakeObject(const QString& text, bool backFaces)
{
    auto o = std::make_shared<Object3D>();
    o->AddShapeFromString(text, -1);
    if (backFaces)
        o->SetRenderBackFaces(true);
    return o;
}

std::shared_ptr<Object3D> MakeObject(const QString& text, bool backFaces, const Vector3D& position, const Vector3D& rotation)
{
    auto o = std::make_shared<Object3D>();
    o->AddShapeFromString(text, -1);
    // Turns are applied in the order yaw, roll, pitch, and only then is the object placed at
    // position.
    o->Yaw(rotation.X);
    o->Roll(rotation.Y);
    o->Pitch(rotation.Z);
    o->SetPosition(position);
    if (backFaces)
        o->SetRenderBackFaces(true);
    return o;
}

}

PDBox::PDBox(const QColor& colour, double scale, int axis, double angle, const std::optional<Vector3D>& translation)
    : ShapeString(GetShapeString(colour, scale, axis, angle, translation))
{
}

QString PDBox::GetShapeString(const QColor& colour, double scale, int axis, double angle, const std::optional<Vector3D>& translation)
{
    QString t = BoxTemplate;
    t.replace(QLatin1String("#Clr"), PD3D::ColourText(colour));
    return PD3D::SetTransforms(t, scale, axis, angle, translation);
}

// The closing restores the box template's three parentheses after the colour. The transform block
// was inserted before the shape, so it survives the recolouring.
void PDBox::SetColor(const QColor& colour) { ShapeString = Recolour(ShapeString, colour, QStringLiteral(" ) ) )")); }

PDSphere::PDSphere(double radius, const QColor& colour, double scale, int axis, double angle,
                   const std::optional<Vector3D>& translation)
    : ShapeString(GetShapeString(radius, colour, scale, axis, angle, translation))
{
}

QString PDSphere::GetShapeString(double radius, const QColor& colour, double scale, int axis, double angle,
                                 const std::optional<Vector3D>& translation)
{
    // A zero radius becomes 1. QString::replace changes every #Rad, so all radius slots of the
    // ellipsoid get the same value.
    if (radius == 0)
        radius = 1.0;
    QString t = SphereTemplate;
    t.replace(QLatin1String("#Rad"), NumberText::Str(radius));
    t.replace(QLatin1String("#Clr"), PD3D::ColourText(colour));
    return PD3D::SetTransforms(t, scale, axis, angle, translation);
}

// The sphere template has two closing parentheses after its colour, so this closing differs from
// the box's.
void PDSphere::SetColor(const QColor& colour) { ShapeString = Recolour(ShapeString, colour, QStringLiteral(" ) )")); }

PDTetrahedron::PDTetrahedron(const QColor& colour, double scale, int axis, double angle,
                             const std::optional<Vector3D>& translation)
    : ShapeString(GetShapeString(colour, scale, axis, angle, translation))
{
}

QString PDTetrahedron::GetShapeString(const QColor& colour, double scale, int axis, double angle,
                                      const std::optional<Vector3D>& translation)
{
    QString t = TetraTemplate();
    t.replace(QLatin1String("#Clr"), PD3D::ColourText(colour));
    return PD3D::SetTransforms(t, scale, axis, angle, translation);
}

PDLineSimple::PDLineSimple(const Vector3D& start, const Vector3D& end, const QColor& colour, double scale, int axis,
                           double angle, const std::optional<Vector3D>& translation, bool bright)
{
    QString t = LineTemplate;
    t.replace(QLatin1String("#Start"), PD3D::PointText(start));
    t.replace(QLatin1String("#End"), PD3D::PointText(end));
    // With bright set, each channel is written multiplied by 20 instead of 1.
    t.replace(QLatin1String("#Clr"), PD3D::ColourText(colour, bright ? 20 : 1));
    ShapeString = PD3D::SetTransforms(t, scale, axis, angle, translation);
}

PDLineInterpolated::PDLineInterpolated(const Vector3D& start, const Vector3D& end, const QColor& first, const QColor& second,
                                       double scale, int axis, double angle, const std::optional<Vector3D>& translation,
                                       bool bright)
{
    QString t = LineInterpolatedTemplate;
    t.replace(QLatin1String("#Start"), PD3D::PointText(start));
    t.replace(QLatin1String("#End"), PD3D::PointText(end));
    // The first colour fills the start vertex's attribute set and the second fills the end's;
    // bright multiplies both by 20.
    t.replace(QLatin1String("#clr1"), PD3D::ColourText(first, bright ? 20 : 1));
    t.replace(QLatin1String("#clr2"), PD3D::ColourText(second, bright ? 20 : 1));
    ShapeString = PD3D::SetTransforms(t, scale, axis, angle, translation);
}
