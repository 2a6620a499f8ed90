#pragma once
#include "platform/scene3d/Model3DText.h"

#include <QColor>
#include <QMatrix4x4>
#include <QString>
#include <QVector3D>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A small retained 3D scene: elements with a position, a uniform scale and an accumulated
// rotation, objects carrying shapes given as model text (Model3DText), and ordered groups.
//
// Conventions (right-handed, radians):
//  - Roll turns an element about its own Z axis, Yaw about its Y axis, both counter-clockwise
//    when looked at from the positive axis.
//  - Pitch turns about the element's X axis by the negative angle, so that a camera on the
//    circle (0, R sin t, R cos t) pitched by t keeps facing the X axis.
//  - An element's local transform is Translate(Position) * Rotation * Scale; a group's
//    transform applies to every member. The camera looks along its local -Z with +Y up.
//
// One element may be a member of several groups (a colour object is drawn by the scene's
// root group and gathered by a second group only to be scaled together), so elements are
// shared pointers and carry no parent link.
struct Vector3D {
    double X = 0, Y = 0, Z = 0;
    QVector3D ToQt() const { return QVector3D(float(X), float(Y), float(Z)); }
    friend bool operator==(const Vector3D&, const Vector3D&) = default;
};

class Element3D {
public:
    Element3D() = default;
    Element3D(const Element3D& other);
    Element3D& operator=(const Element3D& other);
    virtual ~Element3D() = default;
    virtual bool IsGroup() const { return false; }

    Vector3D Position() const { return position; }
    void SetPosition(const Vector3D& p);
    void SetPositionX(double x);
    double Scale() const { return scale; }
    void SetScale(double s);
    bool Visible() const { return visible; }
    void SetVisible(bool v) { visible = v; }
    // Drawn with its flat colours, without lighting; inherited by a group's members.
    bool NullShader() const { return nullShader; }
    void SetNullShader(bool on);
    bool RenderBackFaces() const { return backFaces; }
    void SetRenderBackFaces(bool on) { backFaces = on; }

    void Roll(double radians);
    void Pitch(double radians);
    void Yaw(double radians);
    // The accumulated rotation, row-major 3 x 3.
    const std::array<double, 9>& Rotation() const { return turned ? *turned : Unturned; }
    void ResetRotation();

    QMatrix4x4 LocalMatrix() const;
    // Bumped on every change that moves or reshapes what the element draws (not on visibility).
    uint64_t Version() const { return version; }

protected:
    void touch();

private:
    void rotate(const std::array<double, 9>& r);
    Vector3D position;
    double scale = 1;
    bool visible = true;
    bool nullShader = false;
    bool backFaces = false;
    // The rotation when it is not the identity (most elements are never turned: thousands of
    // cells and colour objects).
    static constexpr std::array<double, 9> Unturned{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::unique_ptr<std::array<double, 9>> turned;
    uint64_t version = 0;
};

class Object3D : public Element3D {
public:
    // Adds one shape read from model text at the end (-1) or before index at. Malformed text
    // adds an empty shape (nothing drawn) and returns false; the reason is in LastError().
    bool AddShapeFromString(const QString& text, int at = -1);
    // The same for text held as Latin-1 bytes.
    bool AddShapeFromLatin1(QLatin1StringView text, int at = -1);
    // Adds a shape already read (shapes are never changed once made, so objects may share one).
    void AddShape(std::shared_ptr<const Model3DShape> shape, int at = -1);
    int ShapeCount() const { return int(shapes.size()); }
    int Shape() const { return shape; }
    void SetShape(int index);
    // The shape drawn now, or nullptr when the index names none.
    const Model3DShape* CurrentShape() const;
    const Model3DShape* ShapeAt(int index) const;
    const QString& LastError() const { return lastError; }

private:
    std::vector<std::shared_ptr<const Model3DShape>> shapes;
    int shape = 0;
    QString lastError;
};

class Group3D : public Element3D {
public:
    bool IsGroup() const override { return true; }
    int Count() const { return int(items.size()); }
    std::shared_ptr<Element3D> Item(int index) const;
    Element3D* RawItem(int index) const { return items[size_t(index)].get(); }
    void Append(std::shared_ptr<Element3D> e);
    void Remove(int index);
    void Clear();
    // A no-op kept for callers written against a deferred scene: changes show at the next frame.
    void Update() {}
    uint64_t Revision() const { return revision; }

private:
    std::vector<std::shared_ptr<Element3D>> items;
    uint64_t revision = 0;
};

struct Light3D {
    Vector3D Position;
    int Brightness = 0;
    QColor LightColor = Qt::white;
};

// The 3D view's state apart from its drawing: root group, camera, field of view, lights,
// background, and the maths that maps scene points to the view's pixels and back.
class Space3D {
public:
    Space3D();

    Group3D& Objects() { return *objects; }
    const Group3D& Objects() const { return *objects; }
    const std::shared_ptr<Group3D>& ObjectsPtr() const { return objects; }
    Element3D& Camera() { return camera; }
    const Element3D& Camera() const { return camera; }

    int FieldOfView = 40;   // vertical, degrees
    int FloodLight = 45;    // ambient level, 0..100 (more brightens beyond the base colour)
    QColor FloodColor = Qt::white;
    Vector3D FloodDirection{0, 0, -1};
    QColor SkyColor = Qt::black;
    bool Wireframe = false;
    std::vector<Light3D> Lights;
    void AddLight(const Light3D& l) { Lights.push_back(l); }
    void RemoveLights() { Lights.clear(); }

    // The view's size in logical pixels (the widget keeps it current).
    void SetViewSize(int w, int h);
    int Width() const { return width; }
    int Height() const { return height; }

    // Redraw request; the widget installs the callback. Counted for tests.
    void Update();
    int UpdateCount() const { return updates; }
    std::function<void()> OnUpdate;

    static constexpr float NearPlane = 0.1f;
    static constexpr float FarPlane = 5000.f;
    QMatrix4x4 ViewMatrix() const;
    QMatrix4x4 ProjectionMatrix() const;
    // World matrix of the element at this index path in the root (for tests and picking).
    QMatrix4x4 WorldMatrixOfRootItem(int index) const;

    // A world point in logical pixels of the view (y down); false when behind the camera.
    bool Project(const QVector3D& world, QPointF& pixel) const;
    // The ray through a pixel: origin at the camera, unit direction.
    void RayAt(double x, double y, QVector3D& origin, QVector3D& direction) const;
    // The nearest visible object among the root's direct members whose bounding sphere the
    // ray through (x, y) meets; nullptr for none.
    Object3D* FindObject(double x, double y) const;
    // Centre and radius of an object's drawn shape in world space (root member at index).
    static bool WorldSphere(const Object3D& o, const QMatrix4x4& world, QVector3D& centre, float& radius);

private:
    std::shared_ptr<Group3D> objects;
    Element3D camera;
    int width = 800, height = 600;
    int updates = 0;
};

// Ray against sphere: the smaller non-negative distance along the unit direction, or -1.
float RaySphere(const QVector3D& origin, const QVector3D& direction, const QVector3D& centre, float radius);
