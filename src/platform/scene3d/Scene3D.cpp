/*
 * Implements scene elements with a position, a uniform scale and an optional stored rotation;
 * objects holding several parsed shapes and showing one of them; groups of shared elements; and
 * the space that holds the camera and the root group and maps between world and pixels. Element
 * setters bump version and group changes bump revision, so users can compare counters to notice
 * changes. Picking casts a ray through a pixel and tests it against the bounding spheres of the
 * root group's objects.
 */
#include "platform/scene3d/Scene3D.h"

#include <QtMath>
#include <cmath>
#include <cstring>

namespace {

// Row-major 3×3 product: r[i][j] = Σk a[i][k]·b[k][j].
std::array<double, 9> Multiply(const std::array<double, 9>& a, const std::array<double, 9>& b)
{
    std::array<double, 9> r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[size_t(i * 3 + j)] = a[size_t(i * 3)] * b[size_t(j)] + a[size_t(i * 3 + 1)] * b[size_t(3 + j)]
                                   + a[size_t(i * 3 + 2)] * b[size_t(6 + j)];
    return r;
}

}

void Element3D::touch() { ++version; }

void Element3D::SetPosition(const Vector3D& p)
{
    position = p;
    touch();
}

void Element3D::SetPositionX(double x)
{
    position.X = x;
    touch();
}

void Element3D::SetScale(double s)
{
    scale = s;
    touch();
}

void Element3D::SetNullShader(bool on)
{
    nullShader = on;
    touch();
}

// The rotation is copied deeply, so a copy turning later does not affect the original; the version
// is kept.
Element3D::Element3D(const Element3D& other)
    : position(other.position), scale(other.scale), visible(other.visible), nullShader(other.nullShader),
      backFaces(other.backFaces), version(other.version)
{
    if (other.turned)
        turned = std::make_unique<std::array<double, 9>>(*other.turned);
}

Element3D& Element3D::operator=(const Element3D& other)
{
    if (this != &other) {
        position = other.position;
        scale = other.scale;
        visible = other.visible;
        nullShader = other.nullShader;
        backFaces = other.backFaces;
        turned = other.turned ? std::make_unique<std::array<double, 9>>(*other.turned) : nullptr;
        version = other.version;
    }
    return *this;
}

void Element3D::rotate(const std::array<double, 9>& r)
{
    // The new turn is multiplied on the right, so it acts in the element's own frame. Storage is
    // dropped when the product equals Unturned bit for bit.
    const std::array<double, 9> product = Multiply(Rotation(), r);
    // Held only when it differs from the identity in any bit (a signed zero included).
    if (std::memcmp(product.data(), Unturned.data(), sizeof product) == 0)
        turned.reset();
    else if (turned)
        *turned = product;
    else
        turned = std::make_unique<std::array<double, 9>>(product);
    touch();
}

void Element3D::Roll(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    // Row-major rotations: Roll turns about z, Pitch about x with the angle negated, and Yaw about
    // y.
    rotate({c, -s, 0, s, c, 0, 0, 0, 1});
}

void Element3D::Pitch(double a)
{
    const double c = std::cos(-a), s = std::sin(-a);
    rotate({1, 0, 0, 0, c, -s, 0, s, c});
}

void Element3D::Yaw(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    rotate({c, 0, s, 0, 1, 0, -s, 0, c});
}

void Element3D::ResetRotation()
{
    turned.reset();
    touch();
}

QMatrix4x4 Element3D::LocalMatrix() const
{
    const auto& r = Rotation();
    const float s = float(scale);
    // Row-major values: the rotation scaled by s fills the upper 3×3 and the position fills the
    // last column, so a local point p maps to s·R·p + position.
    return QMatrix4x4(float(r[0]) * s, float(r[1]) * s, float(r[2]) * s, float(position.X),
                      float(r[3]) * s, float(r[4]) * s, float(r[5]) * s, float(position.Y),
                      float(r[6]) * s, float(r[7]) * s, float(r[8]) * s, float(position.Z),
                      0, 0, 0, 1);
}

bool Object3D::AddShapeFromString(const QString& text, int at)
{
    auto parsed = std::make_shared<Model3DShape>();
    // The shape is added even when parsing fails, then empty, so shape indices keep the caller's
    // order; lastError gets the reason or is cleared.
    const bool ok = Model3DText::Parse(text, *parsed, &lastError);
    AddShape(std::move(parsed), at);
    return ok;
}

bool Object3D::AddShapeFromLatin1(QLatin1StringView text, int at)
{
    auto parsed = std::make_shared<Model3DShape>();
    const bool ok = Model3DText::Parse(text, *parsed, &lastError);
    AddShape(std::move(parsed), at);
    return ok;
}

void Object3D::AddShape(std::shared_ptr<const Model3DShape> shape, int at)
{
    // An index outside 0..size, such as -1, appends.
    if (at < 0 || at > int(shapes.size()))
        shapes.push_back(std::move(shape));
    else
        shapes.insert(shapes.begin() + at, std::move(shape));
    touch();
}

void Object3D::SetShape(int index)
{
    // Any index is accepted; one out of range makes CurrentShape return null. An unchanged index
    // leaves the version alone.
    if (index == shape)
        return;
    shape = index;
    touch();
}

const Model3DShape* Object3D::ShapeAt(int index) const
{
    return index >= 0 && index < int(shapes.size()) ? shapes[size_t(index)].get() : nullptr;
}

const Model3DShape* Object3D::CurrentShape() const { return ShapeAt(shape); }

std::shared_ptr<Element3D> Group3D::Item(int index) const
{
    return index >= 0 && index < int(items.size()) ? items[size_t(index)] : nullptr;
}

void Group3D::Append(std::shared_ptr<Element3D> e)
{
    // A null element is ignored and the revision stays the same.
    if (!e)
        return;
    items.push_back(std::move(e));
    ++revision;
}

void Group3D::Remove(int index)
{
    if (index < 0 || index >= int(items.size()))
        return;
    items.erase(items.begin() + index);
    ++revision;
}

void Group3D::Clear()
{
    items.clear();
    ++revision;
}

Space3D::Space3D() : objects(std::make_shared<Group3D>()) {}

void Space3D::SetViewSize(int w, int h)
{
    // At least 1, so the aspect ratio and the pixel mappings never divide by zero.
    width = std::max(1, w);
    height = std::max(1, h);
}

void Space3D::Update()
{
    ++updates;
    if (OnUpdate)
        OnUpdate();
}

QMatrix4x4 Space3D::ViewMatrix() const { return camera.LocalMatrix().inverted(); }

QMatrix4x4 Space3D::ProjectionMatrix() const
{
    QMatrix4x4 p;
    // The vertical field of view is kept within 1..179 degrees, where perspective stays finite.
    const int fov = std::clamp(FieldOfView, 1, 179);
    p.perspective(float(fov), float(width) / float(height), NearPlane, FarPlane);
    return p;
}

QMatrix4x4 Space3D::WorldMatrixOfRootItem(int index) const
{
    const auto item = objects->Item(index);
    return item ? objects->LocalMatrix() * item->LocalMatrix() : QMatrix4x4();
}

// clip w ≤ 0 means the point is not in front of the camera. NDC x from −1 to 1 maps to pixels 0 to
// width, and y is flipped so +1 is the top row: NDC (0,0) is the view's centre.
bool Space3D::Project(const QVector3D& world, QPointF& pixel) const
{
    const QVector4D clip = ProjectionMatrix() * ViewMatrix() * QVector4D(world, 1);
    if (clip.w() <= 0)
        return false;
    const float x = clip.x() / clip.w(), y = clip.y() / clip.w();
    pixel = QPointF((x + 1) * 0.5 * width, (1 - y) * 0.5 * height);
    return true;
}

// Undoes the pixel mapping into NDC, then unprojects points on the near (z = −1) and far (z = 1)
// planes; the ray starts on the near plane.
void Space3D::RayAt(double x, double y, QVector3D& origin, QVector3D& direction) const
{
    const QMatrix4x4 inv = (ProjectionMatrix() * ViewMatrix()).inverted();
    const float nx = float(2 * x / width - 1), ny = float(1 - 2 * y / height);
    const QVector4D a = inv * QVector4D(nx, ny, -1, 1);
    const QVector4D b = inv * QVector4D(nx, ny, 1, 1);
    origin = a.toVector3DAffine();
    direction = (b.toVector3DAffine() - origin).normalized();
}

// Needs a unit direction, so the quadratic is t² + 2bt + c = 0. Returns the nearer non-negative
// root, the far one when the origin is inside, or -1 on a miss. Origin (0,0,−5), direction (0,0,1)
// and a unit sphere at 0 give b = −5, c = 24, disc = 1 and t = 4.
float RaySphere(const QVector3D& origin, const QVector3D& direction, const QVector3D& centre, float radius)
{
    const QVector3D oc = origin - centre;
    const float b = QVector3D::dotProduct(oc, direction);
    const float c = QVector3D::dotProduct(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0)
        return -1;
    const float root = std::sqrt(disc);
    float t = -b - root;
    if (t < 0)
        t = -b + root;
    return t < 0 ? -1 : t;
}

bool Space3D::WorldSphere(const Object3D& o, const QMatrix4x4& world, QVector3D& centre, float& radius)
{
    const Model3DShape* s = o.CurrentShape();
    if (!s || s->Empty())
        return false;
    centre = world.map(s->boundsCentre);
    // Scaling by the longest column keeps the sphere around the shape under scaled or stretched
    // transforms.
    const float reach = std::max({world.column(0).toVector3D().length(), world.column(1).toVector3D().length(),
                                  world.column(2).toVector3D().length()});
    radius = s->boundsRadius * reach;
    return true;
}

// Tests only the root group's direct Object3D items, against bounding spheres rather than
// triangles; the nearest hit wins, and on a tie the earlier item stays.
Object3D* Space3D::FindObject(double x, double y) const
{
    if (!objects->Visible())
        return nullptr;
    QVector3D origin, direction;
    RayAt(x, y, origin, direction);
    const QMatrix4x4 root = objects->LocalMatrix();
    Object3D* best = nullptr;
    float bestT = 0;
    for (int i = 0; i < objects->Count(); ++i) {
        auto* o = dynamic_cast<Object3D*>(objects->RawItem(i));
        if (!o || !o->Visible())
            continue;
        QVector3D centre;
        float radius = 0;
        if (!WorldSphere(*o, root * o->LocalMatrix(), centre, radius))
            continue;
        const float t = RaySphere(origin, direction, centre, radius);
        if (t >= 0 && (!best || t < bestT)) {
            best = o;
            bestT = t;
        }
    }
    return best;
}
