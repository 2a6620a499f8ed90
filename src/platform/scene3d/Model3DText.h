#pragma once
#include <QMatrix4x4>
#include <QString>
#include <QLatin1StringView>
#include <QList>
#include <QStringView>
#include <QVector3D>
#include <cstdint>
#include <vector>

// The subset of 3D Metafile text the scene's shapes are written in:
//   3DMetafile ( 1 6 Normal|Stream <toc word> )      header, required first
//   Container ( <geometry> <attributes or containers> )
//   Polygon ( n  x y z ... )                          n >= 3 corners, convex
//   GeneralPolygon ( contours  n x y z ... ... )      the first contour is drawn
//   Triangle ( x y z  x y z  x y z )
//   Box ( orientation major minor origin )            12 numbers
//   Ellipsoid ( orientation major minor centre [uMin uMax vMin vMax] )
//   Line ( x y z  x y z )
//   AttributeSet ( )  DiffuseColor ( r g b )          colour of the container's geometry
//   TransparencyColor ( r g b )                       opacity (1 opaque), their mean is used
//   VertexAttributeSetList ( n Exclude k i... )       followed by n attribute containers,
//                                                     one colour per vertex
//   Scale ( x y z )  Translate ( x y z )  RotateAboutAxis ( ox oy oz dx dy dz radians )
//   '#' starts a comment up to the end of the line.
// Transforms accumulate through a level of the text and apply to the geometry after them,
// the nearest one first; a container keeps the transforms made inside it to itself.
// Containers left open at the end of the text are closed there (as 3DMF readers do).
// Colours above 1 (brightened lines) are kept; the renderer clamps them.

struct Model3DVertex {
    QVector3D position;
    QVector3D colour;
    float opacity = 1;
};

struct Model3DEllipsoid {
    QMatrix4x4 transform;   // maps the unit sphere onto the ellipsoid
    QVector3D colour;
};

// The colour and opacity of the triangle corners from corner `first` on, up to the next paint.
struct Model3DPaint {
    uint32_t first = 0;
    QVector3D colour;
    float opacity = 1;
};

struct Model3DShape {
    // The triangles' corners, three per triangle, counter-clockwise, each as the number of its
    // position among `points`: a position that neighbouring faces share is held once. Held
    // apart from their colours so that copies of a shape given other colours share them
    // (thousands of colour markers of one form), and their colours held as runs: most shapes
    // have one colour or a few.
    QList<QVector3D> points;
    QList<quint32> corners;
    std::vector<Model3DPaint> paints;       // by first corner, the first at 0
    std::vector<Model3DVertex> lines;       // two per segment
    std::vector<Model3DEllipsoid> ellipsoids;
    QVector3D boundsCentre;
    float boundsRadius = 0;
    bool translucent = false;   // some triangle is drawn with opacity below 1
    bool Empty() const { return corners.empty() && lines.empty() && ellipsoids.empty(); }

    size_t TriangleCount() const { return size_t(corners.size()) / 3; }
    QVector3D Position(size_t i) const { return points[qsizetype(corners[qsizetype(i)])]; }
    // Corner i (of 3 * TriangleCount()) with its colour and opacity.
    Model3DVertex Corner(size_t i) const;
    // The face normal of triangle t, from its corners.
    QVector3D TriangleNormal(size_t t) const;
    // All the corners with their colours, three per triangle.
    std::vector<Model3DVertex> Triangles() const;
    // Adds a corner at the end (of a triangle made of three such calls).
    void AddCorner(const Model3DVertex& v);
    // Gives every triangle and line, and every ellipsoid this colour (the opacities stay).
    void Recolour(const QVector3D& colour);
};

namespace Model3DText {

// Reads one shape. On malformed text returns false, leaves shape empty and says why in
// *error ("line 3: Polygon needs 12 numbers, found 9").
bool Parse(QStringView text, Model3DShape& shape, QString* error = nullptr);
// The same for text held as Latin-1 bytes (a model file as stored).
bool Parse(QLatin1StringView text, Model3DShape& shape, QString* error = nullptr);

}
