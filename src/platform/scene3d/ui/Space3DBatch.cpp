/*
 * Turns a group's member objects into one vertex array per group, holding opaque triangles, then
 * translucent ones, then lines, with a Range per member that records where its vertices lie. Stale
 * decides whether that array must be rebuilt, and Build remakes it. Build also pairs the
 * translucent triangles that two members share, and then UpdateWalls and Runs pick what to draw
 * from the members' current visibility, so UpdateWalls and Runs need Build to have run first.
 * Space3DFrameList walks the visible group tree each frame, collecting balls with a level of
 * detail and the groups that have batched geometry. Space3DSphereMesh makes the unit sphere meshes
 * those levels use.
 */
#include "platform/scene3d/ui/Space3DBatch.h"

#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace {

// A triangle by its corners, in any order, to a thousandth of a unit.
using TriangleKey = std::array<int32_t, 9>;

// Mixes the nine integers by multiply and xor. KeyOf has already sorted the corners, so the same
// triangle always gets the same hash.
struct TriangleKeyHash {
    size_t operator()(const TriangleKey& k) const
    {
        size_t h = 0;
        for (int32_t v : k)
            h = h * 1000003u ^ size_t(uint32_t(v));
        return h;
    }
};

// Rounds each coordinate to thousandths, so 0.0004 becomes 0 and 0.0006 becomes 1. The three
// corners are then sorted as triples, which gives a triangle the same key whatever the order of
// its corners.
TriangleKey KeyOf(const float* a, const float* b, const float* c)
{
    std::array<std::array<int32_t, 3>, 3> p;
    const float* corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            p[size_t(i)][size_t(k)] = int32_t(std::lround(double(corners[i][k]) * 1000));
    std::sort(p.begin(), p.end());
    TriangleKey key;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            key[size_t(3 * i + k)] = p[size_t(i)][size_t(k)];
    return key;
}

void Append(std::vector<float>& out, const QVector3D& p, const QVector3D& n, const QVector3D& c, float opacity, float lit)
{
    out.insert(out.end(), {p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), c.x(), c.y(), c.z(), opacity, lit});
}

}

// The batch is also stale when the group's revision, the unlit flag or the member count has
// changed. A member that was held goes stale when its version moves, and one that was not held
// goes stale by becoming visible; hiding a held member is not enough.
bool Space3DBatch::Stale(const Group3D& group, bool unlitNow) const
{
    bool stale = revision != group.Revision() || unlit != unlitNow || int(ranges.size()) != group.Count();
    for (size_t i = 0; !stale && i < ranges.size(); ++i) {
        const Element3D* e = group.RawItem(int(i));
        const Range& r = ranges[i];
        stale = r.child != e || (r.held ? r.version != e->Version() : e->Visible());
    }
    return stale;
}

void Space3DBatch::Build(const Group3D& group, bool unlitNow, std::vector<float>& tris)
{
    constexpr int S = Stride;
    std::vector<float> lucent, lines;
    tris.clear();
    ranges.assign(size_t(group.Count()), Range{});
    for (int i = 0; i < group.Count(); ++i) {
        const Element3D* e = group.RawItem(i);
        Range& r = ranges[size_t(i)];
        r.child = e;
        r.version = e->Version();
        r.held = e->Visible();
        // A hidden member takes no room: most of a large group (the cylinder's cells) is hidden.
        const auto* o = r.held ? dynamic_cast<const Object3D*>(e) : nullptr;
        const Model3DShape* s = o ? o->CurrentShape() : nullptr;
        // Firsts and counts are in vertices, not floats, which is why the sizes are divided by the
        // stride.
        r.triFirst = int(tris.size() / S);
        r.lucentFirst = int(lucent.size() / S);
        r.lineFirst = int(lines.size() / S);
        if (s) {
            const QMatrix4x4 m = o->LocalMatrix();
            const QMatrix3x3 nm = m.normalMatrix();
            // A member is flat when the walk passed down unlit or when the member has its own null
            // shader.
            const float lit = (unlitNow || o->NullShader()) ? 0.f : 1.f;
            size_t paint = 0;
            bool translucent = false;
            for (size_t t = 0; t < s->TriangleCount(); ++t) {
                const QVector3D n = MapNormal(nm, s->TriangleNormal(t));
                for (int k = 0; k < 3; ++k) {
                    // The corners in order, each with the colour run it falls in.
                    const size_t c = 3 * t + size_t(k);
                    // Corners arrive in ascending order, so the colour runs are stepped through
                    // only once per member.
                    while (paint + 1 < s->paints.size() && s->paints[paint + 1].first <= c)
                        ++paint;
                    const Model3DPaint& p = s->paints[paint];
                    // The first corner's opacity puts the whole triangle among the translucent ones.
                    if (k == 0)
                        translucent = p.opacity < 1;
                    Append(translucent ? lucent : tris, m.map(s->Position(c)), n, p.colour, p.opacity, lit);
                }
            }
            // Lines carry a zero normal, full opacity and lit 0.
            for (const Model3DVertex& v : s->lines)
                Append(lines, m.map(v.position), QVector3D(), v.colour, 1, 0);
        }
        r.triCount = int(tris.size() / S) - r.triFirst;
        r.lucentCount = int(lucent.size() / S) - r.lucentFirst;
        r.lineCount = int(lines.size() / S) - r.lineFirst;
    }
    // Called while lucentFirst still counts from the start of the translucent list, which is the
    // numbering findTwins uses for owners.
    findTwins(lucent);
    // One array: opaque triangles, then translucent ones, then lines.
    lucentBase = int(tris.size() / S);
    // Emptying wallsFor makes the next UpdateWalls remake the indices for the new vertices
    // whenever the group has members.
    wallsFor.clear();
    wallCount = 0;
    const int lineBase = lucentBase + int(lucent.size() / S);
    for (Range& r : ranges) {
        r.lucentFirst += lucentBase;
        r.lineFirst += lineBase;
    }
    tris.insert(tris.end(), lucent.begin(), lucent.end());
    tris.insert(tris.end(), lines.begin(), lines.end());
    revision = group.Revision();
    unlit = unlitNow;
}

// Neighbouring translucent cells of one solid have a wall in common, one copy from each
// cell. Drawn, such walls would stack a layer for every cell a ray passes through, so that
// the inside of the solid hides what lies behind and costs the most to draw; a wall between
// two cells that are both shown is left out (see UpdateWalls), and the solid shows its
// outer surface. A wall with only one of its cells shown is drawn as usual.
void Space3DBatch::findTwins(const std::vector<float>& lucent)
{
    constexpr int S = Stride;
    const size_t count = lucent.size() / (3 * S);
    twin.assign(count, -1);
    std::vector<int> owner(count, -1);
    for (size_t m = 0; m < ranges.size(); ++m) {
        const Range& r = ranges[m];
        // Translucent vertex v belongs to triangle v / 3, which is marked with the index of its
        // member.
        for (int v = r.lucentFirst; v < r.lucentFirst + r.lucentCount; v += 3)
            owner[size_t(v / 3)] = int(m);
    }
    std::unordered_map<TriangleKey, size_t, TriangleKeyHash> seen;
    seen.reserve(count);
    for (size_t t = 0; t < count; ++t) {
        const float* v = lucent.data() + t * 3 * S;
        const float* p0 = v;
        const float* p1 = v + S;
        const float* p2 = v + 2 * S;
        const QVector3D e1(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]);
        const QVector3D e2(p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]);
        // A triangle with almost no area is marked -2 and is never drawn, and it is kept out of
        // the pairing.
        if (QVector3D::crossProduct(e1, e2).lengthSquared() < 1e-12f) {
            twin[t] = -2;
            continue;
        }
        // The first copy of a triangle is recorded, and any later copy is paired with that first
        // one.
        const auto [it, added] = seen.emplace(KeyOf(p0, p1, p2), t);
        if (added)
            continue;
        const size_t other = it->second;
        // A copy held by the same member is not paired, and neither is a third copy, so these stay
        // -1 and are drawn.
        if (owner[other] == owner[t] || twin[other] != -1)
            continue;
        // Each of the two copies stores the other copy's member, not its triangle.
        twin[t] = owner[other];
        twin[other] = owner[t];
    }
}

bool Space3DBatch::UpdateWalls(std::vector<uint32_t>& indices, std::vector<char>& visible)
{
    visible.resize(ranges.size());
    for (size_t m = 0; m < ranges.size(); ++m)
        visible[m] = ranges[m].child->Visible() ? 1 : 0;
    // When visibility has not changed, false tells the caller to keep the indices it already has.
    if (visible == wallsFor)
        return false;
    wallsFor = visible;
    indices.clear();
    for (size_t m = 0; m < ranges.size(); ++m) {
        const Range& r = ranges[m];
        if (!visible[m])
            continue;
        for (int v = r.lucentFirst; v < r.lucentFirst + r.lucentCount; v += 3) {
            // v counts from the start of the whole array, so lucentBase is subtracted to find the
            // triangle.
            const int other = twin[size_t((v - lucentBase) / 3)];
            // Suppose cells 4 and 5 share a wall. With both shown, both copies are skipped; hide
            // cell 5 and cell 4's copy is drawn.
            if (other == -2 || (other >= 0 && visible[size_t(other)]))
                continue;
            indices.insert(indices.end(), {uint32_t(v), uint32_t(v + 1), uint32_t(v + 2)});
        }
    }
    wallCount = int(indices.size());
    return true;
}

// Suppose A has (0, 36) and B has (36, 12). Together they make one run, (0, 48), unless A is
// hidden, and a hidden member between two others splits their run.
void Space3DBatch::Runs(Pass pass, std::vector<int>& firsts, std::vector<int>& counts) const
{
    firsts.clear();
    counts.clear();
    for (const Range& r : ranges) {
        if (!r.child->Visible())
            continue;
        const int first = pass == Opaque ? r.triFirst : pass == Lucent ? r.lucentFirst : r.lineFirst;
        const int count = pass == Opaque ? r.triCount : pass == Lucent ? r.lucentCount : r.lineCount;
        if (count == 0)
            continue;
        if (!counts.empty() && firsts.back() + counts.back() == first)
            counts.back() += count;
        else {
            firsts.push_back(first);
            counts.push_back(count);
        }
    }
}

void Space3DFrameList::Gather(const Space3D& space, int viewportHeight)
{
    view = space.ViewMatrix();
    projection = space.ProjectionMatrix();
    viewProjection = projection * view;
    wireframe = space.Wireframe;
    // With a height of 600 and a field of view of 40, focal is 600 / (2 tan 20°), about 824. The
    // clamp keeps tan finite.
    focal = float(viewportHeight) / (2 * std::tan(qDegreesToRadians(float(std::clamp(space.FieldOfView, 1, 179))) / 2));
    ambient = std::clamp(float(space.FloodLight) / 100.f, 0.f, 1.f);
    // The inverse view maps the origin to the camera's position in the world.
    light = view.inverted().map(QVector3D());
    balls.clear();
    groups.clear();
    const Group3D& root = space.Objects();
    // A hidden root leaves both lists empty.
    if (root.Visible())
        walk(root, root.LocalMatrix(), false);
}

void Space3DFrameList::walk(const Group3D& group, const QMatrix4x4& world, bool unlit)
{
    // A null shader on a group turns lighting off for everything below it.
    unlit = unlit || group.NullShader();
    bool hasBatched = false;
    for (int i = 0; i < group.Count(); ++i) {
        const Element3D* e = group.RawItem(i);
        if (!e->Visible())
            continue;
        if (e->IsGroup()) {
            walk(static_cast<const Group3D&>(*e), world * e->LocalMatrix(), unlit);
            continue;
        }
        // Every element that is not a group is taken to be an Object3D.
        const auto* o = static_cast<const Object3D*>(e);
        const Model3DShape* s = o->CurrentShape();
        if (!s)
            continue;
        // The group is listed after its nested groups, and only once, however many of its members
        // have triangles or lines.
        if (!s->corners.empty() || !s->lines.empty())
            hasBatched = true;
        if (s->ellipsoids.empty())
            continue;
        const QMatrix4x4 objectWorld = world * o->LocalMatrix();
        const bool lit = !(unlit || o->NullShader());
        for (const Model3DEllipsoid& el : s->ellipsoids) {
            Ball ball;
            ball.model = objectWorld * el.transform;
            ball.colour = el.colour;
            ball.lit = lit;
            const QMatrix4x4& m = ball.model;
            // The depth is the ball centre's distance in front of the camera, along the view's -Z.
            const float depth = -view.map(m.map(QVector3D())).z();
            // The columns are the images of the unit axes, and the longest of them is taken as the
            // radius.
            const float radius = std::max({m.column(0).toVector3D().length(), m.column(1).toVector3D().length(),
                                           m.column(2).toVector3D().length()});
            ball.radius = radius;
            // A ball whose centre is at or behind the camera counts as huge and gets the finest
            // mesh.
            const float pixels = depth > 0 ? radius * focal / depth : 1e9f;
            const float least = std::min({m.column(0).toVector3D().length(), m.column(1).toVector3D().length(),
                                          m.column(2).toVector3D().length()});
            // A round ball of up to 60 pixels across is one shaded disc; larger or stretched ones,
            // and every ball of the wireframe view, are meshes.
            if (!wireframe && pixels <= 30 && depth > 1 && radius - least < 1e-4f * radius)
                ball.level = -1;
            else
                ball.level = pixels > 40 ? 0 : pixels > 8 ? 1 : 2;
            balls.push_back(ball);
        }
    }
    if (hasBatched)
        groups.push_back({&group, unlit, world});
}

// Level must be 0, 1 or 2, since -1 names no mesh. The seam column j = slices repeats j = 0, so
// indices need no wrap. Level 0 has 15 × 25 = 375 corners and 2 × 24 × 13 = 624 triangles.
void Space3DSphereMesh(int level, std::vector<float>& v, std::vector<uint32_t>& idx)
{
    // Levels of detail by the ball's radius on screen: over 40 pixels, over 8, the rest.
    static constexpr int Slices[Space3DFrameList::Levels] = {24, 12, 7};
    static constexpr int Stacks[Space3DFrameList::Levels] = {14, 8, 5};
    const int slices = Slices[level], stacks = Stacks[level];
    v.clear();
    idx.clear();
    for (int i = 0; i <= stacks; ++i) {
        const double phi = M_PI * i / stacks;
        for (int j = 0; j <= slices; ++j) {
            const double theta = 2 * M_PI * j / slices;
            v.push_back(float(std::sin(phi) * std::cos(theta)));
            v.push_back(float(std::sin(phi) * std::sin(theta)));
            v.push_back(float(std::cos(phi)));
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // b is the same slice one stack further down.
            const uint32_t a = uint32_t(i * (slices + 1) + j), b = a + uint32_t(slices) + 1;
            // The triangles that touch a pole would have no area.
            if (i > 0)
                idx.insert(idx.end(), {a, b, a + 1});
            if (i + 1 < stacks)
                idx.insert(idx.end(), {a + 1, b, b + 1});
        }
}
