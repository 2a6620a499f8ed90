#include "platform/scene3d/ui/Space3DSoftRenderer.h"
#include "platform/scene3d/ui/Space3DBatch.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

// The frame is made in two steps. The first works out, in drawing order, what lands on the
// picture: the balls (as rays against the ellipsoid, or shaded discs for the small round ones),
// the faces and lines lit per corner and clipped to the near plane, in device pixels. The
// second fills the picture and its depth buffer from these lists, over a band of rows (the
// whole picture, or each of several bands on its own). The depth is 1 / distance along the
// view axis: it is linear over a face on screen, and larger is nearer.

namespace {

// A corner in clip space with its colour (0..1, already lit) and opacity.
struct ClipVertex {
    float x, y, z, w;
    float r, g, b, a;
};

// A corner on screen: device pixels (y down), 1 / w, and the colour and opacity over w (so that
// they are interpolated in perspective).
struct ScreenVertex {
    float x, y, iw;
    float r, g, b, a;
};

// A small round ball as a shaded disc: centre (device pixels), diameter, the centre's depth in
// the view and the ball's radius, its colour (0..1) and whether it is lit.
struct Disc {
    float x, y, size;
    float viewZ, radius;
    float r, g, b;
    bool lit;
};

// A ball drawn as the ellipsoid it is: the ray through a pixel centre (x, y) is
// light + t * (r0 + x rx + y ry) in the world, t the distance along the view axis; in the unit
// sphere's own space o + t * (d0 + x dx + y dy). The normal at unit point p is normal * p.
struct Ellipsoid {
    int x0, y0, x1, y1;   // the pixels it may cover, inclusive
    QVector3D o, d0, dx, dy;
    QVector3D r0, rx, ry;
    QMatrix3x3 normal;
    float r, g, b;
    bool lit;
};

// Planes of clip space a corner may lie outside of: near, far, and the guard band around the
// picture (far enough out that no edge of it shows, near enough that pixel positions keep
// their precision).
enum : unsigned { Near = 1, Far = 2, Right = 4, Left = 8, Top = 16, Bottom = 32 };

float PlaneDistance(const ClipVertex& v, int plane, float guard)
{
    switch (plane) {
    case 0: return v.z + v.w;
    case 1: return v.w - v.z;
    case 2: return guard * v.w - v.x;
    case 3: return guard * v.w + v.x;
    case 4: return guard * v.w - v.y;
    default: return guard * v.w + v.y;
    }
}

unsigned Outside(const ClipVertex& v, float guard)
{
    unsigned code = 0;
    for (int p = 0; p < 6; ++p)
        if (!(PlaneDistance(v, p, guard) >= 0))
            code |= 1u << p;
    return code;
}

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    const auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z), mix(a.w, b.w), mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

QVector3D Clamped(const QVector3D& c)
{
    return QVector3D(std::clamp(c.x(), 0.f, 1.f), std::clamp(c.y(), 0.f, 1.f), std::clamp(c.z(), 0.f, 1.f));
}

int64_t FloorDiv(int64_t a, int64_t b)   // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

uint32_t Pixel(float r, float g, float b)
{
    const auto level = [](float c) { return uint32_t(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f); };
    return 0xff000000u | level(r) << 16 | level(g) << 8 | level(b);
}

// src over dst with opacity a, per 8-bit channel.
uint32_t Blend(uint32_t dst, float r, float g, float b, float a)
{
    a = std::clamp(a, 0.f, 1.f);
    const float keep = 1 - a;
    const auto channel = [&](float c, int shift) {
        const float d = float((dst >> shift) & 0xffu);
        return uint32_t(std::clamp(c, 0.f, 1.f) * 255.f * a + d * keep + 0.5f) << shift;
    };
    return 0xff000000u | channel(r, 16) | channel(g, 8) | channel(b, 0);
}

// The picture and depth buffer, drawn over the rows [top, bottom).
struct Target {
    uint32_t* pixels = nullptr;
    qsizetype stride = 0;   // pixels per row
    float* depth = nullptr;
    int width = 0, height = 0;
    int top = 0, bottom = 0;

    uint32_t& at(int x, int y) const { return pixels[qsizetype(y) * stride + x]; }
    float& depthAt(int x, int y) const { return depth[qsizetype(y) * width + x]; }

    void triangle(const ScreenVertex* v, bool blend) const;
    void line(const ScreenVertex& a, const ScreenVertex& b, bool blend) const;
    void disc(const Disc& d, float ambient) const;
    void ellipsoid(const Ellipsoid& e, float ambient) const;
};

// Fills the pixels whose centres lie inside the triangle (an edge through a centre counts for
// the triangle on its left or upper side only, so neighbouring triangles share no pixel), with
// the depth test, writing depth unless blended.
void Target::triangle(const ScreenVertex* v, bool blend) const
{
    constexpr int64_t One = 256;   // sub-pixel steps
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; ++k)
        Y[k] = std::llround(double(v[k].y) * One);
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    // Rows whose centre (y + 1/2) lies within the triangle's height (in a band, those of its
    // rows; a band passes most triangles by here).
    const int rowFirst = int(std::max<int64_t>(top, FloorDiv(minY - One / 2 + One - 1, One)));
    const int rowLast = int(std::min<int64_t>(bottom - 1, FloorDiv(maxY - One / 2, One)));
    if (rowFirst > rowLast)
        return;
    for (int k = 0; k < 3; ++k)
        X[k] = std::llround(double(v[k].x) * One);
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0)
        return;
    int order[3] = {0, 1, 2};
    if (area < 0) {
        std::swap(order[1], order[2]);
        area = -area;
    }
    struct Edge {
        int64_t dx, dy, xa, ya, bias;
    } edges[3];
    for (int k = 0; k < 3; ++k) {
        const int a = order[k], b = order[(k + 1) % 3];
        Edge& e = edges[k];
        e.dx = X[b] - X[a];
        e.dy = Y[b] - Y[a];
        e.xa = X[a];
        e.ya = Y[a];
        const bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx > 0);
        e.bias = topLeft ? 0 : 1;
    }
    // Planes of 1/w and the colour over w, by pixel position.
    const double x0 = double(X[0]) / One, y0 = double(Y[0]) / One;
    const double x1 = double(X[1]) / One - x0, y1 = double(Y[1]) / One - y0;
    const double x2 = double(X[2]) / One - x0, y2 = double(Y[2]) / One - y0;
    const double det = x1 * y2 - x2 * y1;
    const auto plane = [&](float q0, float q1, float q2, double& ddx, double& ddy) {
        ddx = (double(q1 - q0) * y2 - double(q2 - q0) * y1) / det;
        ddy = (double(q2 - q0) * x1 - double(q1 - q0) * x2) / det;
    };
    double g[5][2];
    plane(v[0].iw, v[1].iw, v[2].iw, g[0][0], g[0][1]);
    plane(v[0].r, v[1].r, v[2].r, g[1][0], g[1][1]);
    plane(v[0].g, v[1].g, v[2].g, g[2][0], g[2][1]);
    plane(v[0].b, v[1].b, v[2].b, g[3][0], g[3][1]);
    plane(v[0].a, v[1].a, v[2].a, g[4][0], g[4][1]);
    const float base[5] = {v[0].iw, v[0].r, v[0].g, v[0].b, v[0].a};
    const float step[5] = {float(g[0][0]), float(g[1][0]), float(g[2][0]), float(g[3][0]), float(g[4][0])};

    for (int py = rowFirst; py <= rowLast; ++py) {
        const int64_t yc = int64_t(py) * One + One / 2;
        int64_t left = 0, right = width - 1;
        for (const Edge& e : edges) {
            // Inside where dx (yc - ya) - dy (xc - xa) - bias >= 0, xc = px One + One/2.
            const int64_t k = e.dx * (yc - e.ya) - e.dy * (One / 2 - e.xa) - e.bias;
            const int64_t s = e.dy * One;
            if (s > 0)
                right = std::min(right, FloorDiv(k, s));
            else if (s < 0)
                left = std::max(left, -FloorDiv(k, -s));
            else if (k < 0)
                left = right + 1;
        }
        if (left > right)
            continue;
        float q[5];
        for (int i = 0; i < 5; ++i)
            q[i] = float(double(base[i]) + g[i][0] * (double(left) + 0.5 - x0) + g[i][1] * (double(py) + 0.5 - y0));
        uint32_t* row = &at(0, py);
        float* depths = &depthAt(0, py);
        for (int64_t px = left; px <= right; ++px) {
            const float k = float(px - left);
            const float iw = q[0] + step[0] * k;
            if (!(iw > depths[px]))
                continue;
            const float w = 1 / iw;
            const float r = (q[1] + step[1] * k) * w, gr = (q[2] + step[2] * k) * w, b = (q[3] + step[3] * k) * w;
            if (blend) {
                row[px] = Blend(row[px], r, gr, b, (q[4] + step[4] * k) * w);
            } else {
                row[px] = Pixel(r, gr, b);
                depths[px] = iw;
            }
        }
    }
}

// A line one pixel wide: along its longer direction one pixel per column (or row) whose centre
// it spans, the pixel its centre line passes through.
void Target::line(const ScreenVertex& a, const ScreenVertex& b, bool blend) const
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const bool wide = std::abs(dx) >= std::abs(dy);
    const float length = wide ? dx : dy;
    if (length == 0)
        return;
    const ScreenVertex& p = length > 0 ? a : b;
    const ScreenVertex& q = length > 0 ? b : a;
    const float from = wide ? p.x : p.y, to = wide ? q.x : q.y;
    int first = int(std::ceil(from - 0.5f)), last = int(std::ceil(to - 0.5f)) - 1;
    const float span = to - from;
    if (wide) {
        first = std::max(first, 0);
        last = std::min(last, width - 1);
        if (first > last)
            return;
        // Only the columns where it may pass through the rows drawn (a row and a column more on
        // either side; each column is still checked below).
        const double rise = double(q.y) - double(p.y);
        if (rise == 0) {
            if (!(std::floor(p.y) >= float(top) && std::floor(p.y) < float(bottom)))
                return;
        } else {
            const double perRow = double(span) / rise;
            const double at0 = double(from) - 0.5 + (double(top) - 1 - double(p.y)) * perRow;
            const double at1 = double(from) - 0.5 + (double(bottom) + 1 - double(p.y)) * perRow;
            const double lo = std::floor(std::min(at0, at1)) - 1, hi = std::ceil(std::max(at0, at1)) + 1;
            first = int(std::clamp(lo, double(first), double(last) + 1));
            last = int(std::clamp(hi, double(first) - 1, double(last)));
        }
    } else {
        first = std::max(first, top);
        last = std::min(last, bottom - 1);
    }
    for (int i = first; i <= last; ++i) {
        const float t = (float(i) + 0.5f - from) / span;
        const float across = wide ? p.y + (q.y - p.y) * t : p.x + (q.x - p.x) * t;
        const int j = int(std::floor(across));
        const int x = wide ? i : j, y = wide ? j : i;
        if (x < 0 || x >= width || y < top || y >= bottom)
            continue;
        const float iw = p.iw + (q.iw - p.iw) * t;
        float& d = depthAt(x, y);
        if (!(iw > d))
            continue;
        const float w = 1 / iw;
        const float r = (p.r + (q.r - p.r) * t) * w, g = (p.g + (q.g - p.g) * t) * w, bl = (p.b + (q.b - p.b) * t) * w;
        if (blend) {
            at(x, y) = Blend(at(x, y), r, g, bl, (p.a + (q.a - p.a) * t) * w);
        } else {
            at(x, y) = Pixel(r, g, bl);
            d = iw;
        }
    }
}

// The pixels whose centres lie in the disc's square, inside its circle, shaded and given depth
// as the front of the ball.
void Target::disc(const Disc& s, float ambient) const
{
    const float half = s.size / 2;
    const int x0 = std::max(0, int(std::ceil(s.x - half - 0.5f))), x1 = std::min(width - 1, int(std::ceil(s.x + half - 0.5f)) - 1);
    const int y0 = std::max(top, int(std::ceil(s.y - half - 0.5f))), y1 = std::min(bottom - 1, int(std::ceil(s.y + half - 0.5f)) - 1);
    const float scale = 2 / s.size;
    for (int y = y0; y <= y1; ++y) {
        const float qy = (float(y) + 0.5f - s.y) * scale;
        for (int x = x0; x <= x1; ++x) {
            const float qx = (float(x) + 0.5f - s.x) * scale;
            const float r2 = qx * qx + qy * qy;
            if (r2 > 1)
                continue;
            const float nz = std::sqrt(1 - r2);
            const float distance = -(s.viewZ + nz * s.radius);
            if (!(distance > 0))
                continue;
            const float iw = 1 / distance;
            float& d = depthAt(x, y);
            if (!(iw > d))
                continue;
            const float shade = s.lit ? ambient + 0.55f * nz : 1.f;
            at(x, y) = Pixel(s.r * shade, s.g * shade, s.b * shade);
            d = iw;
        }
    }
}

// Each pixel's ray against the ellipsoid: its nearest point in front of the near plane (inside
// a ball cut by the near plane, its far side), lit per pixel from both sides.
void Target::ellipsoid(const Ellipsoid& e, float ambient) const
{
    const float c = QVector3D::dotProduct(e.o, e.o) - 1;
    for (int y = std::max(e.y0, top); y <= std::min(e.y1, bottom - 1); ++y) {
        const float yc = float(y) + 0.5f;
        for (int x = e.x0; x <= e.x1; ++x) {
            const float xc = float(x) + 0.5f;
            const QVector3D d = e.d0 + xc * e.dx + yc * e.dy;
            const float a = QVector3D::dotProduct(d, d);
            const float b = QVector3D::dotProduct(e.o, d);
            const float disc = b * b - a * c;
            if (disc < 0)
                continue;
            const float root = std::sqrt(disc);
            float t = (-b - root) / a;
            if (t < Space3D::NearPlane)
                t = (-b + root) / a;
            if (t < Space3D::NearPlane || t > Space3D::FarPlane)
                continue;
            const float iw = 1 / t;
            float& depth = depthAt(x, y);
            if (!(iw > depth))
                continue;
            float shade = 1;
            if (e.lit) {
                const QVector3D p = e.o + t * d;
                const QVector3D normal = MapNormal(e.normal, p);
                const QVector3D ray = e.r0 + xc * e.rx + yc * e.ry;
                const float lengths = normal.length() * ray.length();
                shade = ambient + 0.55f * (lengths > 0 ? std::abs(QVector3D::dotProduct(normal, ray)) / lengths : 1.f);
            }
            at(x, y) = Pixel(e.r * shade, e.g * shade, e.b * shade);
            depth = iw;
        }
    }
}

}

struct Space3DSoftRenderer::State {
    struct Batch : Space3DBatch {
        std::vector<float> vertices;
        std::vector<uint32_t> walls;
    };
    Space3DBatches<Batch> batches;
    Space3DFrameList list;
    std::vector<float> made;
    std::vector<char> wallsVisible;
    std::vector<int> firsts, counts;
    // The corners of the ball mesh being set up (wireframe view), by vertex index.
    std::vector<ClipVertex> corners;
    // What the frame draws, in order.
    std::vector<Ellipsoid> ellipsoids;
    std::vector<Disc> discs;
    std::vector<ScreenVertex> triangles, lines, lucentTriangles, lucentLines;
    std::vector<float> depth;
    // The ball meshes of the wireframe view, made when first needed.
    std::vector<float> sphere[Space3DFrameList::Levels];
    std::vector<uint32_t> sphereIndices[Space3DFrameList::Levels];
    std::vector<std::pair<Batch*, QMatrix4x4>> drawn;
    int width = 0, height = 0;
    float guard = 1;
    int bands = 0;   // 0: by the picture's size
    // Threads drawing bands beside the calling one, made when first needed, and how many of
    // them have finished the frame (kept here: a helper may still be waking the calling
    // thread when Render returns).
    std::atomic<int> stopped{0};
    std::unique_ptr<QThreadPool> pool;
    QVector3D ray0, rayX, rayY;

    void gather(const Space3D& space);
    void ball(const Space3DFrameList::Ball& ball);
    void batch(Batch& b, const QMatrix4x4& world, Space3DBatch::Pass pass);
    ClipVertex shaded(const QVector3D& p, const QVector3D& n, const QVector3D& colour, float opacity, bool lit) const;
    ClipVertex lit(const QMatrix4x4& world, const float* vertex) const;
    ScreenVertex screen(const ClipVertex& v) const;
    void face(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, bool lucent);
    void line(const ClipVertex& a, const ClipVertex& b, std::vector<ScreenVertex>& out) const;
    void draw(const Target& target) const;
};

ScreenVertex Space3DSoftRenderer::State::screen(const ClipVertex& v) const
{
    const float iw = 1 / v.w;
    return {(v.x * iw + 1) * 0.5f * float(width), (1 - v.y * iw) * 0.5f * float(height), iw, v.r * iw, v.g * iw, v.b * iw, v.a * iw};
}

// Faces are clipped to the near and far planes and the guard band before they go on screen; the
// wireframe view draws their edges.
void Space3DSoftRenderer::State::face(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, bool lucent)
{
    const unsigned oa = Outside(a, guard), ob = Outside(b, guard), oc = Outside(c, guard);
    if (oa & ob & oc)
        return;
    if (list.wireframe) {
        std::vector<ScreenVertex>& edges = lucent ? lucentLines : lines;
        line(a, b, edges);
        line(b, c, edges);
        line(c, a, edges);
        return;
    }
    std::vector<ScreenVertex>& out = lucent ? lucentTriangles : triangles;
    if (!(oa | ob | oc)) {
        out.insert(out.end(), {screen(a), screen(b), screen(c)});
        return;
    }
    ClipVertex polygon[2][12] = {{a, b, c}};
    int count = 3, from = 0;
    for (int plane = 0; plane < 6; ++plane) {
        if (!((oa | ob | oc) & (1u << plane)))
            continue;
        const ClipVertex* in = polygon[from];
        ClipVertex* kept = polygon[1 - from];
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& p = in[i];
            const ClipVertex& q = in[(i + 1) % count];
            const float dp = PlaneDistance(p, plane, guard), dq = PlaneDistance(q, plane, guard);
            if (dp >= 0)
                kept[n++] = p;
            if ((dp >= 0) != (dq >= 0))
                kept[n++] = Lerp(p, q, dp / (dp - dq));
        }
        count = n;
        from = 1 - from;
        if (count < 3)
            return;
    }
    const ClipVertex* p = polygon[from];
    const ScreenVertex first = screen(p[0]);
    for (int i = 1; i + 1 < count; ++i)
        out.insert(out.end(), {first, screen(p[i]), screen(p[i + 1])});
}

void Space3DSoftRenderer::State::line(const ClipVertex& a, const ClipVertex& b, std::vector<ScreenVertex>& out) const
{
    const unsigned oa = Outside(a, guard), ob = Outside(b, guard);
    if (oa & ob)
        return;
    ClipVertex p = a, q = b;
    for (int plane = 0; plane < 6; ++plane) {
        if (!((oa | ob) & (1u << plane)))
            continue;
        const float dp = PlaneDistance(p, plane, guard), dq = PlaneDistance(q, plane, guard);
        if (dp < 0 && dq < 0)
            return;
        if (dp < 0)
            p = Lerp(p, q, dp / (dp - dq));
        else if (dq < 0)
            q = Lerp(p, q, dp / (dp - dq));
    }
    out.insert(out.end(), {screen(p), screen(q)});
}

// A corner at p in the world with normal n, lit as the OpenGL renderer lights it (ambient plus
// the light at the camera on either side), in clip space.
ClipVertex Space3DSoftRenderer::State::shaded(const QVector3D& p, const QVector3D& n, const QVector3D& colour, float opacity,
                                              bool lit) const
{
    const QVector4D c = list.viewProjection * QVector4D(p, 1);
    float shade = 1;
    if (lit) {
        const float length = n.length();
        const QVector3D toCamera = (list.light - p).normalized();
        shade = list.ambient + 0.55f * (length > 0 ? std::abs(QVector3D::dotProduct(n / length, toCamera)) : 1.f);
    }
    const QVector3D shadedColour = Clamped(Clamped(colour) * shade);
    return {c.x(), c.y(), c.z(), c.w(), shadedColour.x(), shadedColour.y(), shadedColour.z(), opacity};
}

// A batch vertex of a group drawn with world.
ClipVertex Space3DSoftRenderer::State::lit(const QMatrix4x4& world, const float* v) const
{
    return shaded(world.map(QVector3D(v[0], v[1], v[2])), world.mapVector(QVector3D(v[3], v[4], v[5])),
                  QVector3D(v[6], v[7], v[8]), v[9], v[10] > 0.5f);
}

void Space3DSoftRenderer::State::batch(Batch& b, const QMatrix4x4& world, Space3DBatch::Pass pass)
{
    constexpr int S = Space3DBatch::Stride;
    const float* v = b.vertices.data();
    if (pass == Space3DBatch::Lucent) {
        b.UpdateWalls(b.walls, wallsVisible);
        // Each wall is three neighbouring vertices.
        for (size_t i = 0; i < b.walls.size(); i += 3) {
            const float* corner = v + size_t(b.walls[i]) * S;
            face(lit(world, corner), lit(world, corner + S), lit(world, corner + 2 * S), true);
        }
        return;
    }
    b.Runs(pass, firsts, counts);
    const int per = pass == Space3DBatch::Opaque ? 3 : 2;
    for (size_t r = 0; r < firsts.size(); ++r)
        for (int k = firsts[r]; k + per <= firsts[r] + counts[r]; k += per) {
            const float* corner = v + size_t(k) * S;
            if (per == 3)
                face(lit(world, corner), lit(world, corner + S), lit(world, corner + 2 * S), false);
            else
                line(lit(world, corner), lit(world, corner + S), lines);
        }
}

void Space3DSoftRenderer::State::ball(const Space3DFrameList::Ball& ball)
{
    const QVector3D colour = Clamped(ball.colour);
    const QMatrix4x4& m = ball.model;
    if (ball.level < 0) {
        const QVector3D centre = list.view.map(m.map(QVector3D()));
        const QVector4D clip = list.projection * QVector4D(centre, 1);
        if (!(clip.w() > 0))
            return;
        const Disc d{(clip.x() / clip.w() + 1) * 0.5f * float(width), (1 - clip.y() / clip.w()) * 0.5f * float(height),
                     2 * ball.radius * list.focal / std::max(-centre.z(), 0.001f), centre.z(), ball.radius, colour.x(),
                     colour.y(), colour.z(), ball.lit};
        // Far off the picture (or not a number): nothing to draw, and no pixel position to work out.
        const float reach = float(std::max(width, height)) + d.size;
        if (std::abs(d.x - float(width) / 2) < reach && std::abs(d.y - float(height) / 2) < reach)
            discs.push_back(d);
        return;
    }
    if (list.wireframe) {
        // The edges of the ball's mesh, lit at its corners.
        std::vector<float>& mesh = sphere[ball.level];
        std::vector<uint32_t>& indices = sphereIndices[ball.level];
        if (mesh.empty())
            Space3DSphereMesh(ball.level, mesh, indices);
        const QMatrix3x3 normal = m.normalMatrix();
        corners.resize(mesh.size() / 3);
        for (size_t i = 0; i < corners.size(); ++i) {
            const QVector3D u(mesh[3 * i], mesh[3 * i + 1], mesh[3 * i + 2]);
            corners[i] = shaded(m.map(u), MapNormal(normal, u), colour, 1, ball.lit);
        }
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            face(corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]], false);
        return;
    }
    bool invertible = false;
    const QMatrix4x4 inverse = m.inverted(&invertible);
    if (!invertible)
        return;
    Ellipsoid e;
    e.o = inverse.map(list.light);
    e.d0 = inverse.mapVector(ray0);
    e.dx = inverse.mapVector(rayX);
    e.dy = inverse.mapVector(rayY);
    e.r0 = ray0;
    e.rx = rayX;
    e.ry = rayY;
    e.normal = m.normalMatrix();
    e.r = colour.x();
    e.g = colour.y();
    e.b = colour.z();
    e.lit = ball.lit;
    // The pixels of its bounding box; all of them when the box reaches behind the near plane.
    e.x0 = 0;
    e.y0 = 0;
    e.x1 = width - 1;
    e.y1 = height - 1;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool inFront = true;
    for (int k = 0; k < 8 && inFront; ++k) {
        const QVector3D corner(k & 1 ? 1.f : -1.f, k & 2 ? 1.f : -1.f, k & 4 ? 1.f : -1.f);
        const QVector4D clip = list.viewProjection * QVector4D(m.map(corner), 1);
        inFront = clip.w() > Space3D::NearPlane;
        const float x = (clip.x() / clip.w() + 1) * 0.5f * float(width), y = (1 - clip.y() / clip.w()) * 0.5f * float(height);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    if (inFront) {
        e.x0 = int(std::max(0.f, std::floor(x0)));
        e.y0 = int(std::max(0.f, std::floor(y0)));
        e.x1 = int(std::min(float(width - 1), std::ceil(x1)));
        e.y1 = int(std::min(float(height - 1), std::ceil(y1)));
        if (e.x0 > e.x1 || e.y0 > e.y1)
            return;
    }
    ellipsoids.push_back(e);
}

void Space3DSoftRenderer::State::gather(const Space3D& space)
{
    list.Gather(space, height);
    ellipsoids.clear();
    discs.clear();
    triangles.clear();
    lines.clear();
    lucentTriangles.clear();
    lucentLines.clear();
    // Pixel positions within 2^14 of the picture keep 8 bits below the pixel in a float.
    guard = std::max(1.f, 32768.f / float(std::max(width, height)) - 1);
    // The ray through pixel centre (x, y) in the world, per unit of distance along the view axis.
    const QMatrix4x4 cameraToWorld = list.view.inverted();
    const float p00 = list.projection(0, 0), p11 = list.projection(1, 1);
    ray0 = cameraToWorld.mapVector(QVector3D(-1 / p00, 1 / p11, -1));
    rayX = cameraToWorld.mapVector(QVector3D(2 / (float(width) * p00), 0, 0));
    rayY = cameraToWorld.mapVector(QVector3D(0, -2 / (float(height) * p11), 0));

    for (const Space3DFrameList::Ball& b : list.balls)
        ball(b);
    batches.BeginFrame();
    drawn.clear();
    for (const Space3DFrameList::Drawn& d : list.groups) {
        bool fresh = false;
        Batch& b = batches.For(*d.group, d.unlit, made, fresh);
        if (fresh) {
            b.vertices = std::move(made);
            made = std::vector<float>();
        }
        drawn.emplace_back(&b, d.world);
    }
    for (const auto pass : {Space3DBatch::Opaque, Space3DBatch::Lines, Space3DBatch::Lucent})
        for (const auto& [b, world] : drawn)
            batch(*b, world, pass);
    // Batches of groups no longer drawn are dropped (the group may be gone).
    batches.DropUnused([](Batch&) {});
}

void Space3DSoftRenderer::State::draw(const Target& target) const
{
    const float ambient = list.ambient;
    for (const Ellipsoid& e : ellipsoids)
        target.ellipsoid(e, ambient);
    for (const Disc& d : discs)
        target.disc(d, ambient);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        target.triangle(&triangles[i], false);
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        target.line(lines[i], lines[i + 1], false);
    // Translucent faces last, over what is drawn, without hiding each other.
    for (size_t i = 0; i + 2 < lucentTriangles.size(); i += 3)
        target.triangle(&lucentTriangles[i], true);
    for (size_t i = 0; i + 1 < lucentLines.size(); i += 2)
        target.line(lucentLines[i], lucentLines[i + 1], true);
}

Space3DSoftRenderer::Space3DSoftRenderer() : state(std::make_unique<State>()) {}

Space3DSoftRenderer::~Space3DSoftRenderer() = default;

void Space3DSoftRenderer::SetBands(int count)
{
    state->bands = std::max(count, 0);
}

void Space3DSoftRenderer::Render(const Space3D& space, QImage& image)
{
    if (image.isNull()) {
        image = QImage(QSize(space.Width(), space.Height()), QImage::Format_RGB32);
    } else if (image.format() != QImage::Format_RGB32) {
        QImage fresh(image.size(), QImage::Format_RGB32);
        fresh.setDevicePixelRatio(image.devicePixelRatio());
        image = fresh;
    }
    State& s = *state;
    const size_t area = size_t(image.width()) * size_t(image.height());
    if (image.width() != s.width || image.height() != s.height || s.depth.size() != area) {
        s.width = image.width();
        s.height = image.height();
        s.depth = std::vector<float>(area);
    }
    if (area == 0)
        return;
    s.gather(space);
    Target whole;
    whole.pixels = reinterpret_cast<uint32_t*>(image.bits());
    whole.stride = image.bytesPerLine() / 4;
    whole.depth = s.depth.data();
    whole.width = s.width;
    whole.height = s.height;
    const uint32_t sky = space.SkyColor.rgba() | 0xff000000u;

    // Up to this many pixels one thread draws the picture about as soon as several. Larger
    // ones are cut into four bands per thread, which the threads take as they come free: what
    // is drawn crowds in some rows (the solid in the middle), and a thread done with a thin
    // band takes the next.
    constexpr size_t OneBand = 100'000;
    constexpr int MostThreads = 8, BandsPerThread = 4;
    const int cores = std::clamp(QThread::idealThreadCount(), 1, MostThreads);
    const int count = std::min(s.bands > 0 ? s.bands : area <= OneBand ? 1 : BandsPerThread * cores, s.height);
    // Each band clears and draws its own rows: no pixel is drawn by two of them, and each of its
    // pixels sees what it would see in a single band, in the same order.
    const auto draw = [&](int band) {
        Target t = whole;
        t.top = int(int64_t(s.height) * band / count);
        t.bottom = int(int64_t(s.height) * (band + 1) / count);
        for (int y = t.top; y < t.bottom; ++y) {
            std::fill_n(&t.at(0, y), s.width, sky);
            std::fill_n(&t.depthAt(0, y), s.width, 0.f);
        }
        s.draw(t);
    };
    const int helpers = std::min(count, cores) - 1;
    if (helpers == 0) {
        for (int band = 0; band < count; ++band)
            draw(band);
        return;
    }
    // The calling thread and the helpers take the bands in turn until none is left; the frame
    // is done when every helper has stopped. The hand-over is by atomics of our own (what the
    // frame's lists hold reaches a helper through its first taking of a band, the rows it drew
    // come back through its stopping), so that a race checker sees it too.
    std::atomic<int> next;
    next.store(0, std::memory_order_release);
    s.stopped.store(0, std::memory_order_relaxed);
    const auto work = [&] {
        for (int band; (band = next.fetch_add(1, std::memory_order_acq_rel)) < count;)
            draw(band);
    };
    if (!s.pool)
        s.pool = std::make_unique<QThreadPool>();
    State* const shared = &s;
    for (int h = 0; h < helpers; ++h)
        s.pool->start([&work, shared] {
            work();
            shared->stopped.fetch_add(1, std::memory_order_release);
            shared->stopped.notify_all();
        });
    work();
    for (int done; (done = s.stopped.load(std::memory_order_acquire)) < helpers;)
        s.stopped.wait(done, std::memory_order_acquire);
}
