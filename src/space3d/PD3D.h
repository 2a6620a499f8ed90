#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QColor>
#include <QString>
#include <QVector3D>
#include <memory>
#include <optional>

// Writers of the model text of the scene's shapes. Every text starts with Header; the
// transforms (uniform scale, a rotation about one coordinate axis, a translation) stand right
// behind it. Numbers are written in the plain form with "." (NumberText::Str).
namespace PD3D {

inline const QString Header = QStringLiteral("3DMetafile ( 1 6 Normal tableofcontents0> ) ");

// axis 0 is X, 1 is Y, any other value Z; angle in radians.
QString SetTransforms(const QString& shape, double scale, int axis, double angle, const std::optional<Vector3D>& translation);
// "r g b" of a colour's channels divided by 255, each multiplied by k first (k 20 brightens lines).
QString ColourText(const QColor& c, int k = 1);
QString PointText(const Vector3D& v);
// The colour the model reader reads back from ColourText(c) (k 1).
QVector3D ReadColour(const QColor& c);
// A copy of a one-colour shape (every vertex and ellipsoid the same colour) in another colour:
// the same shape as the one read from the same text written with that colour.
std::shared_ptr<const Model3DShape> Recoloured(const Model3DShape& shape, const QColor& c);

// A new object holding the text as its one shape.
std::shared_ptr<Object3D> MakeObject(const QString& text, bool backFaces);
// The same, turned by Yaw(rotation.X), Roll(rotation.Y), Pitch(rotation.Z) and placed at position.
std::shared_ptr<Object3D> MakeObject(const QString& text, bool backFaces, const Vector3D& position, const Vector3D& rotation);

}

// A cube of edge 1 centred on the origin.
class PDBox {
public:
    PDBox(const QColor& colour, double scale, int axis, double angle, const std::optional<Vector3D>& translation);
    static QString GetShapeString(const QColor& colour, double scale, int axis, double angle,
                                  const std::optional<Vector3D>& translation);
    void SetColor(const QColor& colour);
    std::shared_ptr<Object3D> GetObject() const { return PD3D::MakeObject(ShapeString, true); }
    std::shared_ptr<Object3D> GetObject(const Vector3D& p, const Vector3D& r) const { return PD3D::MakeObject(ShapeString, true, p, r); }
    QString ShapeString;
};

// A sphere about the origin; radius 0 is taken as 1.
class PDSphere {
public:
    PDSphere(double radius, const QColor& colour, double scale, int axis, double angle, const std::optional<Vector3D>& translation);
    static QString GetShapeString(double radius, const QColor& colour, double scale, int axis, double angle,
                                  const std::optional<Vector3D>& translation);
    void SetColor(const QColor& colour);
    std::shared_ptr<Object3D> GetObject() const { return PD3D::MakeObject(ShapeString, true); }
    std::shared_ptr<Object3D> GetObject(const Vector3D& p, const Vector3D& r) const { return PD3D::MakeObject(ShapeString, true, p, r); }
    QString ShapeString;
};

// Four triangles over (-0.31, -0.31, -0.31), (0.81, 0, 0), (0, 0.81, 0) and (0, 0, 0.81),
// joined by carriage returns.
class PDTetrahedron {
public:
    PDTetrahedron(const QColor& colour, double scale, int axis, double angle, const std::optional<Vector3D>& translation);
    static QString GetShapeString(const QColor& colour, double scale, int axis, double angle,
                                  const std::optional<Vector3D>& translation);
    std::shared_ptr<Object3D> GetObject() const { return PD3D::MakeObject(ShapeString, true); }
    std::shared_ptr<Object3D> GetObject(const Vector3D& p, const Vector3D& r) const { return PD3D::MakeObject(ShapeString, true, p, r); }
    QString ShapeString;
};

class PDLineSimple {
public:
    PDLineSimple(const Vector3D& start, const Vector3D& end, const QColor& colour, double scale, int axis, double angle,
                 const std::optional<Vector3D>& translation, bool bright);
    std::shared_ptr<Object3D> GetObject() const { return PD3D::MakeObject(ShapeString, false); }
    std::shared_ptr<Object3D> GetObject(const Vector3D& p, const Vector3D& r) const { return PD3D::MakeObject(ShapeString, false, p, r); }
    QString ShapeString;
};

// A line whose colour runs from the first colour at its start to the second at its end.
class PDLineInterpolated {
public:
    PDLineInterpolated(const Vector3D& start, const Vector3D& end, const QColor& first, const QColor& second, double scale,
                       int axis, double angle, const std::optional<Vector3D>& translation, bool bright);
    std::shared_ptr<Object3D> GetObject() const { return PD3D::MakeObject(ShapeString, false); }
    std::shared_ptr<Object3D> GetObject(const Vector3D& p, const Vector3D& r) const { return PD3D::MakeObject(ShapeString, false, p, r); }
    QString ShapeString;
};
