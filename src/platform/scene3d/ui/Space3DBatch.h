#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <cstdint>
#include <unordered_map>
#include <vector>

// What the renderers of a Space3D work out from the scene before they draw, the same for the
// OpenGL one and the software one: per group, the triangles and lines of its direct member
// objects in one vertex array kept between frames; per frame, the balls and the groups to draw.

// A normal turned by a normal matrix (QMatrix4x4::normalMatrix(), held by columns).
inline QVector3D MapNormal(const QMatrix3x3& m, const QVector3D& v)
{
    const float* d = m.constData();
    return QVector3D(d[0] * v.x() + d[3] * v.y() + d[6] * v.z(), d[1] * v.x() + d[4] * v.y() + d[7] * v.z(),
                     d[2] * v.x() + d[5] * v.y() + d[8] * v.z());
}

// The triangles and lines of a group's direct member objects, in the group's own space: of
// those shown when it is made. A member hidden later stays in it and is left out at draw time;
// showing a member that is not in it makes the batch anew.
struct Space3DBatch {
    // A vertex: position, normal, colour with opacity, lit (1) or flat (0).
    static constexpr int Stride = 11;
    enum Pass { Opaque, Lucent, Lines };
    // One member's vertices: opaque triangles, translucent ones and lines (first vertex, count).
    struct Range {
        const Element3D* child = nullptr;
        uint64_t version = 0;
        // The member's faces and lines are in the batch: it was shown when the batch was made.
        bool held = false;
        int triFirst = 0, lucentFirst = 0, lineFirst = 0;
        int triCount = 0, lucentCount = 0, lineCount = 0;
    };

    uint64_t revision = ~uint64_t(0);
    bool unlit = false;
    bool used = false;
    std::vector<Range> ranges;
    // Per translucent triangle: the member that holds the same triangle too (the wall between
    // two neighbouring cells), -1 for none, -2 for a triangle without area.
    std::vector<int> twin;
    int lucentBase = 0;
    // The members' visibility the list of translucent triangles to draw was made for.
    std::vector<char> wallsFor;
    int wallCount = 0;

    // The batch no longer holds what the group's shown members draw.
    bool Stale(const Group3D& group, bool unlit) const;
    // Makes the batch anew; vertices gets its vertices: the opaque triangles, then the
    // translucent ones, then the lines.
    void Build(const Group3D& group, bool unlit, std::vector<float>& vertices);
    // The vertex indices of the translucent triangles to draw, when the members' visibility is
    // not the one they were last made for (true); scratch is working memory.
    bool UpdateWalls(std::vector<uint32_t>& indices, std::vector<char>& scratch);
    // The vertices of the shown members for the opaque triangles or the lines, as runs of
    // (first, count), neighbouring runs joined. Visibility is read at draw time, so hiding
    // members remakes nothing.
    void Runs(Pass pass, std::vector<int>& firsts, std::vector<int>& counts) const;

private:
    void findTwins(const std::vector<float>& lucent);
};

// A renderer's batches by group (B derives from Space3DBatch and adds what the renderer keeps).
template <class B>
class Space3DBatches {
public:
    // Marks every batch unused until For asks for it again this frame.
    void BeginFrame()
    {
        for (auto& [group, b] : map)
            b.used = false;
    }
    // The group's batch; made anew (made set) when the group changed, its vertices in vertices.
    B& For(const Group3D& group, bool unlit, std::vector<float>& vertices, bool& made)
    {
        B& b = map[&group];
        made = b.Stale(group, unlit);
        if (made)
            b.Build(group, unlit, vertices);
        b.used = true;
        return b;
    }
    // Drops the batches of groups no longer drawn (the group may be gone), handing each to release first.
    template <class Release>
    void DropUnused(Release release)
    {
        for (auto it = map.begin(); it != map.end();) {
            if (!it->second.used) {
                release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }
    template <class Release>
    void Clear(Release release)
    {
        for (auto& [group, b] : map)
            release(b);
        map.clear();
    }

private:
    std::unordered_map<const Group3D*, B> map;
};

// The balls and the batched groups of one frame, gathered by walking the visible group tree.
struct Space3DFrameList {
    struct Ball {
        QMatrix4x4 model;   // maps the unit sphere onto the ball in the world
        QVector3D colour;
        float radius = 0;   // its largest half axis
        bool lit = true;
        // The level of detail of its mesh (0 the finest) by its size on screen; -1 for a small
        // round ball drawn as a shaded disc.
        int level = -1;
    };
    struct Drawn {
        const Group3D* group = nullptr;
        bool unlit = false;
        QMatrix4x4 world;
    };
    static constexpr int Levels = 3;

    QMatrix4x4 view;
    QMatrix4x4 projection;
    QMatrix4x4 viewProjection;
    float focal = 1;   // device pixels per scene unit at distance 1
    bool wireframe = false;
    float ambient = 0;   // the flood level as ambient light, 0..1
    QVector3D light;     // the camera's position, where the light is
    std::vector<Ball> balls;
    std::vector<Drawn> groups;

    // Gathers the frame of space for a viewport of this height in device pixels.
    void Gather(const Space3D& space, int viewportHeight);

private:
    void walk(const Group3D& group, const QMatrix4x4& world, bool unlit);
};

// The unit sphere meshes of the levels of detail: corners (x y z, also the normal) and
// triangles as corner indices.
void Space3DSphereMesh(int level, std::vector<float>& corners, std::vector<uint32_t>& indices);
