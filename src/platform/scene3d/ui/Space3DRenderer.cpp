#include "platform/scene3d/ui/Space3DRenderer.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace {

// Batch vertex: position, normal, colour with opacity, lit (1) or flat (0).
constexpr int BatchStride = 11;

// Faces and lines are flat or nearly so: their light is worked out per corner, which leaves the
// fragments of the large translucent walls of the bounds a plain blend. The light is the same
// as that of the balls (see Fragment below).
const char* BatchVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
layout(location = 3) in float lit;
uniform mat4 model;
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform float ambient;
uniform float alphaScale;
out vec4 vShaded;
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    vec3 base = clamp(colour.rgb, 0.0, 1.0);
    float shade = 1.0;
    if (lit > 0.5) {
        vec3 n = mat3(model) * normal;
        float len = length(n);
        vec3 toCamera = normalize(cameraPosition - world.xyz);
        float d = len > 0.0 ? abs(dot(n / len, toCamera)) : 1.0;
        shade = ambient + 0.55 * d;
    }
    vShaded = vec4(clamp(base * shade, 0.0, 1.0), colour.a * alphaScale);
}
)";

const char* BatchFragment = R"(#version 330 core
in vec4 vShaded;
out vec4 fragColour;
void main() {
    fragColour = vShaded;
}
)";

const char* InstanceVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 4) in vec4 m0;
layout(location = 5) in vec4 m1;
layout(location = 6) in vec4 m2;
layout(location = 7) in vec4 m3;
layout(location = 8) in vec4 colour;
layout(location = 9) in float lit;
layout(location = 10) in vec3 n0;
layout(location = 11) in vec3 n1;
layout(location = 12) in vec3 n2;
uniform mat4 viewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out float vLit;
void main() {
    mat4 model = mat4(m0, m1, m2, m3);
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    vWorld = world.xyz;
    // The unit sphere's normal is its position; the inverse transpose (given per instance)
    // keeps it normal to a stretched ellipsoid.
    vNormal = mat3(n0, n1, n2) * position;
    vColour = colour;
    vLit = lit;
}
)";

// Ambient light from the flood level and the light at the camera: a face turned to the camera
// gets 0.55 of it, so at the home flood level (45) the middle of a ball shows its colour
// exactly. Both sides of a face are lit, so open shapes look the same from inside. Colours
// above 1 (brightened lines) are clamped.
const char* Fragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in float vLit;
uniform vec3 cameraPosition;
uniform float ambient;
uniform float alphaScale;
out vec4 fragColour;
void main() {
    vec3 base = clamp(vColour.rgb, 0.0, 1.0);
    float shade = 1.0;
    if (vLit > 0.5) {
        float len = length(vNormal);
        vec3 toCamera = normalize(cameraPosition - vWorld);
        float d = len > 0.0 ? abs(dot(vNormal / len, toCamera)) : 1.0;
        shade = ambient + 0.55 * d;
    }
    fragColour = vec4(clamp(base * shade, 0.0, 1.0), vColour.a * alphaScale);
}
)";

// Small balls as points: a disc shaded and given depth as the sphere it stands for, so they
// look and hide one another like the meshed ones at a fraction of the cost.
const char* SpriteVertex = R"(#version 330 core
layout(location = 0) in vec4 centreRadius;
layout(location = 1) in vec4 colour;
layout(location = 2) in float lit;
uniform mat4 view;
uniform mat4 projection;
uniform float focal;
out vec4 sColour;
out float sLit;
out float sRadius;
out vec3 sCentre;
void main() {
    vec4 c = view * vec4(centreRadius.xyz, 1.0);
    gl_Position = projection * c;
    gl_PointSize = 2.0 * centreRadius.w * focal / max(-c.z, 0.001);
    sColour = colour;
    sLit = lit;
    sRadius = centreRadius.w;
    sCentre = c.xyz;
}
)";

const char* SpriteFragment = R"(#version 330 core
in vec4 sColour;
in float sLit;
in float sRadius;
in vec3 sCentre;
uniform mat4 projection;
uniform float ambient;
out vec4 fragColour;
void main() {
    vec2 q = gl_PointCoord * 2.0 - 1.0;
    q.y = -q.y;
    float r2 = dot(q, q);
    if (r2 > 1.0)
        discard;
    float nz = sqrt(1.0 - r2);
    float shade = sLit > 0.5 ? ambient + 0.55 * nz : 1.0;
    fragColour = vec4(clamp(clamp(sColour.rgb, 0.0, 1.0) * shade, 0.0, 1.0), 1.0);
    vec4 clip = projection * vec4(sCentre + vec3(q * sRadius, nz * sRadius), 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
}
)";

GLuint Compile(QOpenGLFunctions_3_3_Core* gl, GLenum kind, const char* source, QString* error)
{
    const GLuint s = gl->glCreateShader(kind);
    gl->glShaderSource(s, 1, &source, nullptr);
    gl->glCompileShader(s);
    GLint ok = 0;
    gl->glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl->glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error)
            *error = QStringLiteral("shader: ") + QString::fromLatin1(log);
        gl->glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(QOpenGLFunctions_3_3_Core* gl, const char* vertex, QString* error, const char* fragment = Fragment)
{
    const GLuint v = Compile(gl, GL_VERTEX_SHADER, vertex, error);
    const GLuint f = v ? Compile(gl, GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!v || !f) {
        if (v)
            gl->glDeleteShader(v);
        return 0;
    }
    const GLuint p = gl->glCreateProgram();
    gl->glAttachShader(p, v);
    gl->glAttachShader(p, f);
    gl->glLinkProgram(p);
    gl->glDeleteShader(v);
    gl->glDeleteShader(f);
    GLint ok = 0;
    gl->glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl->glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error)
            *error = QStringLiteral("program: ") + QString::fromLatin1(log);
        gl->glDeleteProgram(p);
        return 0;
    }
    return p;
}

// A triangle by its corners, in any order, to a thousandth of a unit.
using TriangleKey = std::array<int32_t, 9>;

struct TriangleKeyHash {
    size_t operator()(const TriangleKey& k) const
    {
        size_t h = 0;
        for (int32_t v : k)
            h = h * 1000003u ^ size_t(uint32_t(v));
        return h;
    }
};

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

bool Space3DRenderer::Initialize(QString* error)
{
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx) {
        if (error)
            *error = QStringLiteral("no OpenGL context");
        return false;
    }
    gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(ctx);
    if (!gl || !gl->initializeOpenGLFunctions()) {
        if (error)
            *error = QStringLiteral("OpenGL 3.3 core is not available");
        gl = nullptr;
        return false;
    }
    if (!buildPrograms(error))
        return false;
    // Levels of detail by the ball's radius on screen: over 40 pixels, over 8, the rest.
    spheres[0] = buildSphere(24, 14);
    spheres[1] = buildSphere(12, 8);
    spheres[2] = buildSphere(7, 5);
    gl->glGenVertexArrays(1, &spriteVao);
    gl->glBindVertexArray(spriteVao);
    gl->glGenBuffers(1, &spriteVbo);
    gl->glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    const GLsizei stride = sizeof(Sprite);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite, centre)));
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite, colour)));
    gl->glEnableVertexAttribArray(2);
    gl->glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite, lit)));
    gl->glBindVertexArray(0);
    return true;
}

bool Space3DRenderer::buildPrograms(QString* error)
{
    batchProgram = Link(gl, BatchVertex, error, BatchFragment);
    spriteProgram = batchProgram ? Link(gl, SpriteVertex, error, SpriteFragment) : 0;
    if (!batchProgram || !spriteProgram)
        return false;
    uSpriteView = gl->glGetUniformLocation(spriteProgram, "view");
    uSpriteProjection = gl->glGetUniformLocation(spriteProgram, "projection");
    uSpriteFocal = gl->glGetUniformLocation(spriteProgram, "focal");
    uSpriteAmbient = gl->glGetUniformLocation(spriteProgram, "ambient");
    uBatchModel = gl->glGetUniformLocation(batchProgram, "model");
    uBatchViewProj = gl->glGetUniformLocation(batchProgram, "viewProjection");
    uBatchLight = gl->glGetUniformLocation(batchProgram, "cameraPosition");
    uBatchAmbient = gl->glGetUniformLocation(batchProgram, "ambient");
    uBatchAlpha = gl->glGetUniformLocation(batchProgram, "alphaScale");
    return true;
}

bool Space3DRenderer::instancesReady()
{
    if (instanceProgram)
        return true;
    if (failed)
        return false;
    instanceProgram = Link(gl, InstanceVertex, &failure);
    if (!instanceProgram) {
        failed = true;
        return false;
    }
    uInstViewProj = gl->glGetUniformLocation(instanceProgram, "viewProjection");
    uInstLight = gl->glGetUniformLocation(instanceProgram, "cameraPosition");
    uInstAmbient = gl->glGetUniformLocation(instanceProgram, "ambient");
    uInstAlpha = gl->glGetUniformLocation(instanceProgram, "alphaScale");
    return true;
}

bool Space3DRenderer::Failed(QString* error) const
{
    if (failed && error)
        *error = failure;
    return failed;
}

Space3DRenderer::SphereMesh Space3DRenderer::buildSphere(int slices, int stacks)
{
    SphereMesh mesh;
    std::vector<float> v;
    std::vector<GLuint> idx;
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
            const GLuint a = GLuint(i * (slices + 1) + j), b = a + GLuint(slices) + 1;
            // The triangles that touch a pole would have no area.
            if (i > 0)
                idx.insert(idx.end(), {a, b, a + 1});
            if (i + 1 < stacks)
                idx.insert(idx.end(), {a + 1, b, b + 1});
        }
    mesh.indexCount = GLsizei(idx.size());
    gl->glGenVertexArrays(1, &mesh.vao);
    gl->glBindVertexArray(mesh.vao);
    gl->glGenBuffers(1, &mesh.vbo);
    gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    gl->glGenBuffers(1, &mesh.ibo);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
    gl->glGenBuffers(1, &mesh.instances);
    gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const GLsizei stride = sizeof(Instance);
    const auto attribute = [&](GLuint location, GLint size, size_t offset) {
        gl->glEnableVertexAttribArray(location);
        gl->glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        gl->glVertexAttribDivisor(location, 1);
    };
    for (int k = 0; k < 4; ++k)
        attribute(GLuint(4 + k), 4, offsetof(Instance, model) + size_t(k) * 4 * sizeof(float));
    attribute(8, 4, offsetof(Instance, colour));
    attribute(9, 1, offsetof(Instance, lit));
    for (int k = 0; k < 3; ++k)
        attribute(GLuint(10 + k), 3, offsetof(Instance, normal) + size_t(k) * 3 * sizeof(float));
    gl->glBindVertexArray(0);
    return mesh;
}

void Space3DRenderer::Release()
{
    if (!gl)
        return;
    for (auto& [group, b] : batches) {
        gl->glDeleteBuffers(1, &b.walls);
        gl->glDeleteBuffers(1, &b.vbo);
        gl->glDeleteVertexArrays(1, &b.vao);
    }
    batches.clear();
    for (SphereMesh& m : spheres) {
        gl->glDeleteBuffers(1, &m.vbo);
        gl->glDeleteBuffers(1, &m.ibo);
        gl->glDeleteBuffers(1, &m.instances);
        gl->glDeleteVertexArrays(1, &m.vao);
        m = SphereMesh();
    }
    for (GLsizeiptr& c : instanceCapacity)
        c = 0;
    gl->glDeleteBuffers(1, &spriteVbo);
    gl->glDeleteVertexArrays(1, &spriteVao);
    gl->glDeleteProgram(spriteProgram);
    spriteCapacity = 0;
    gl->glDeleteProgram(batchProgram);
    gl->glDeleteProgram(instanceProgram);
    gl = nullptr;
}

Space3DRenderer::Batch& Space3DRenderer::batchFor(const Group3D& group, bool unlit)
{
    Batch& b = batches[&group];
    bool stale = b.revision != group.Revision() || b.unlit != unlit || int(b.ranges.size()) != group.Count();
    for (size_t i = 0; !stale && i < b.ranges.size(); ++i) {
        const Element3D* e = group.RawItem(int(i));
        const Range& r = b.ranges[i];
        stale = r.child != e || (r.held ? r.version != e->Version() : e->Visible());
    }
    if (stale)
        rebuild(b, group, unlit);
    b.used = true;
    return b;
}

void Space3DRenderer::rebuild(Batch& b, const Group3D& group, bool unlit)
{
    std::vector<float> tris, lucent, lines;
    b.ranges.assign(size_t(group.Count()), Range{});
    for (int i = 0; i < group.Count(); ++i) {
        const Element3D* e = group.RawItem(i);
        Range& r = b.ranges[size_t(i)];
        r.child = e;
        r.version = e->Version();
        r.held = e->Visible();
        // A hidden member takes no room: most of a large group (the cylinder's cells) is hidden.
        const auto* o = r.held ? dynamic_cast<const Object3D*>(e) : nullptr;
        const Model3DShape* s = o ? o->CurrentShape() : nullptr;
        r.triFirst = GLint(tris.size() / BatchStride);
        r.lucentFirst = GLint(lucent.size() / BatchStride);
        r.lineFirst = GLint(lines.size() / BatchStride);
        if (s) {
            const QMatrix4x4 m = o->LocalMatrix();
            const QMatrix3x3 nm = m.normalMatrix();
            const float lit = (unlit || o->NullShader()) ? 0.f : 1.f;
            size_t paint = 0;
            bool translucent = false;
            for (size_t t = 0; t < s->TriangleCount(); ++t) {
                const float* d = nm.constData();
                const QVector3D n0 = s->TriangleNormal(t);
                const QVector3D n(d[0] * n0.x() + d[3] * n0.y() + d[6] * n0.z(), d[1] * n0.x() + d[4] * n0.y() + d[7] * n0.z(),
                                  d[2] * n0.x() + d[5] * n0.y() + d[8] * n0.z());
                for (int k = 0; k < 3; ++k) {
                    // The corners in order, each with the colour run it falls in.
                    const size_t i = 3 * t + size_t(k);
                    while (paint + 1 < s->paints.size() && s->paints[paint + 1].first <= i)
                        ++paint;
                    const Model3DPaint& p = s->paints[paint];
                    // The first corner's opacity puts the whole triangle among the translucent ones.
                    if (k == 0)
                        translucent = p.opacity < 1;
                    Append(translucent ? lucent : tris, m.map(s->Position(i)), n, p.colour, p.opacity, lit);
                }
            }
            for (const Model3DVertex& v : s->lines)
                Append(lines, m.map(v.position), QVector3D(), v.colour, 1, 0);
        }
        r.triCount = GLsizei(tris.size() / BatchStride) - r.triFirst;
        r.lucentCount = GLsizei(lucent.size() / BatchStride) - r.lucentFirst;
        r.lineCount = GLsizei(lines.size() / BatchStride) - r.lineFirst;
    }
    findTwins(b, lucent);
    // One buffer: opaque triangles, then translucent ones, then lines.
    const GLint lucentBase = GLint(tris.size() / BatchStride);
    b.lucentBase = lucentBase;
    b.wallsFor.clear();
    const GLint lineBase = lucentBase + GLint(lucent.size() / BatchStride);
    for (Range& r : b.ranges) {
        r.lucentFirst += lucentBase;
        r.lineFirst += lineBase;
    }
    tris.insert(tris.end(), lucent.begin(), lucent.end());
    tris.insert(tris.end(), lines.begin(), lines.end());
    if (!b.vao) {
        gl->glGenVertexArrays(1, &b.vao);
        gl->glGenBuffers(1, &b.vbo);
        gl->glBindVertexArray(b.vao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        const GLsizei stride = BatchStride * sizeof(float);
        gl->glEnableVertexAttribArray(0);
        gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl->glEnableVertexAttribArray(1);
        gl->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        gl->glEnableVertexAttribArray(2);
        gl->glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        gl->glEnableVertexAttribArray(3);
        gl->glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(10 * sizeof(float)));
        gl->glGenBuffers(1, &b.walls);
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.walls);
    }
    gl->glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tris.size() * sizeof(float)), tris.empty() ? nullptr : tris.data(),
                     GL_STATIC_DRAW);
    b.revision = group.Revision();
    b.unlit = unlit;
}

// Neighbouring translucent cells of one solid have a wall in common, one copy from each
// cell. Drawn, such walls would stack a layer for every cell a ray passes through, so that
// the inside of the solid hides what lies behind and costs the most to draw; a wall between
// two cells that are both shown is left out (see updateWalls), and the solid shows its
// outer surface. A wall with only one of its cells shown is drawn as usual.
void Space3DRenderer::findTwins(Batch& b, const std::vector<float>& lucent)
{
    const size_t count = lucent.size() / (3 * BatchStride);
    b.twin.assign(count, -1);
    std::vector<int> owner(count, -1);
    for (size_t m = 0; m < b.ranges.size(); ++m) {
        const Range& r = b.ranges[m];
        for (GLint v = r.lucentFirst; v < r.lucentFirst + r.lucentCount; v += 3)
            owner[size_t(v / 3)] = int(m);
    }
    std::unordered_map<TriangleKey, size_t, TriangleKeyHash> seen;
    seen.reserve(count);
    for (size_t t = 0; t < count; ++t) {
        const float* v = lucent.data() + t * 3 * BatchStride;
        const float* p0 = v;
        const float* p1 = v + BatchStride;
        const float* p2 = v + 2 * BatchStride;
        const QVector3D e1(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]);
        const QVector3D e2(p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]);
        if (QVector3D::crossProduct(e1, e2).lengthSquared() < 1e-12f) {
            b.twin[t] = -2;
            continue;
        }
        const auto [it, added] = seen.emplace(KeyOf(p0, p1, p2), t);
        if (added)
            continue;
        const size_t other = it->second;
        if (owner[other] == owner[t] || b.twin[other] != -1)
            continue;
        b.twin[t] = owner[other];
        b.twin[other] = owner[t];
    }
}

// The index list of the translucent triangles to draw, remade when a member is shown or
// hidden.
void Space3DRenderer::updateWalls(Batch& b)
{
    wallsVisible.resize(b.ranges.size());
    for (size_t m = 0; m < b.ranges.size(); ++m)
        wallsVisible[m] = b.ranges[m].child->Visible() ? 1 : 0;
    if (wallsVisible == b.wallsFor)
        return;
    b.wallsFor = wallsVisible;
    wallIndices.clear();
    for (size_t m = 0; m < b.ranges.size(); ++m) {
        const Range& r = b.ranges[m];
        if (!wallsVisible[m])
            continue;
        for (GLint v = r.lucentFirst; v < r.lucentFirst + r.lucentCount; v += 3) {
            const int twin = b.twin[size_t((v - b.lucentBase) / 3)];
            if (twin == -2 || (twin >= 0 && wallsVisible[size_t(twin)]))
                continue;
            wallIndices.insert(wallIndices.end(), {GLuint(v), GLuint(v + 1), GLuint(v + 2)});
        }
    }
    b.wallCount = GLsizei(wallIndices.size());
    gl->glBindVertexArray(b.vao);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(wallIndices.size() * sizeof(GLuint)),
                     wallIndices.empty() ? nullptr : wallIndices.data(), GL_DYNAMIC_DRAW);
}

void Space3DRenderer::walk(const Group3D& group, const QMatrix4x4& world, bool unlit, Frame& frame)
{
    unlit = unlit || group.NullShader();
    bool hasBatched = false;
    for (int i = 0; i < group.Count(); ++i) {
        const Element3D* e = group.RawItem(i);
        if (!e->Visible())
            continue;
        if (e->IsGroup()) {
            walk(static_cast<const Group3D&>(*e), world * e->LocalMatrix(), unlit, frame);
            continue;
        }
        const auto* o = static_cast<const Object3D*>(e);
        const Model3DShape* s = o->CurrentShape();
        if (!s)
            continue;
        if (!s->corners.empty() || !s->lines.empty())
            hasBatched = true;
        if (s->ellipsoids.empty())
            continue;
        const QMatrix4x4 objectWorld = world * o->LocalMatrix();
        const float lit = (unlit || o->NullShader()) ? 0.f : 1.f;
        for (const Model3DEllipsoid& el : s->ellipsoids) {
            Instance in{};
            const QMatrix4x4 m = objectWorld * el.transform;
            std::copy(m.constData(), m.constData() + 16, in.model);
            const QMatrix3x3 n = m.normalMatrix();
            std::copy(n.constData(), n.constData() + 9, in.normal);
            in.colour[0] = el.colour.x();
            in.colour[1] = el.colour.y();
            in.colour[2] = el.colour.z();
            in.colour[3] = 1;
            in.lit = lit;
            const float depth = -frame.view.map(m.map(QVector3D())).z();
            const float radius = std::max({m.column(0).toVector3D().length(), m.column(1).toVector3D().length(),
                                           m.column(2).toVector3D().length()});
            const float pixels = depth > 0 ? radius * frame.focal / depth : 1e9f;
            const float least = std::min({m.column(0).toVector3D().length(), m.column(1).toVector3D().length(),
                                          m.column(2).toVector3D().length()});
            // A round ball of up to 60 pixels across is one point; larger or stretched ones, and every
            // ball of the wireframe view, are meshes.
            if (!frame.wireframe && pixels <= 30 && depth > 1 && radius - least < 1e-4f * radius) {
                const QVector3D c = m.map(QVector3D());
                frame.sprites.push_back({{c.x(), c.y(), c.z()}, radius, {in.colour[0], in.colour[1], in.colour[2], 1}, lit});
                continue;
            }
            frame.instances[pixels > 40 ? 0 : pixels > 8 ? 1 : 2].push_back(in);
        }
    }
    if (hasBatched)
        frame.batches.emplace_back(&batchFor(group, unlit), world);
}

void Space3DRenderer::drawBatches(const Frame& frame, int pass)
{
    for (const auto& [b, world] : frame.batches) {
        if (pass == 1) {
            updateWalls(*b);
            if (b->wallCount == 0)
                continue;
            gl->glUniformMatrix4fv(uBatchModel, 1, GL_FALSE, world.constData());
            gl->glBindVertexArray(b->vao);
            gl->glDrawElements(GL_TRIANGLES, b->wallCount, GL_UNSIGNED_INT, nullptr);
            continue;
        }
        firsts.clear();
        counts.clear();
        // Visibility is read at draw time, so hiding members rebuilds nothing.
        for (const Range& r : b->ranges) {
            if (!r.child->Visible())
                continue;
            const GLint first = pass == 0 ? r.triFirst : pass == 1 ? r.lucentFirst : r.lineFirst;
            const GLsizei count = pass == 0 ? r.triCount : pass == 1 ? r.lucentCount : r.lineCount;
            if (count == 0)
                continue;
            if (!counts.empty() && firsts.back() + counts.back() == first)
                counts.back() += count;
            else {
                firsts.push_back(first);
                counts.push_back(count);
            }
        }
        if (counts.empty())
            continue;
        gl->glUniformMatrix4fv(uBatchModel, 1, GL_FALSE, world.constData());
        gl->glBindVertexArray(b->vao);
        gl->glMultiDrawArrays(pass == 2 ? GL_LINES : GL_TRIANGLES, firsts.data(), counts.data(), GLsizei(counts.size()));
    }
}

void Space3DRenderer::Render(const Space3D& space, int viewportWidth, int viewportHeight)
{
    if (!gl)
        return;
    gl->glViewport(0, 0, viewportWidth, viewportHeight);
    const QColor sky = space.SkyColor;
    gl->glClearColor(float(sky.redF()), float(sky.greenF()), float(sky.blueF()), 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDisable(GL_CULL_FACE);
    gl->glDisable(GL_BLEND);
    gl->glPolygonMode(GL_FRONT_AND_BACK, space.Wireframe ? GL_LINE : GL_FILL);

    Frame frame;
    frame.view = space.ViewMatrix();
    frame.wireframe = space.Wireframe;
    frame.viewProjection = space.ProjectionMatrix() * frame.view;
    frame.focal = float(viewportHeight) / (2 * std::tan(qDegreesToRadians(float(std::clamp(space.FieldOfView, 1, 179))) / 2));
    for (auto& [g, b] : batches)
        b.used = false;
    const Group3D& root = space.Objects();
    if (root.Visible())
        walk(root, root.LocalMatrix(), false, frame);

    const QVector3D light = space.ViewMatrix().inverted().map(QVector3D());
    const float ambient = std::clamp(float(space.FloodLight) / 100.f, 0.f, 1.f);

    const bool meshed = std::any_of(std::begin(frame.instances), std::end(frame.instances), [](const auto& l) { return !l.empty(); });
    if (meshed && instancesReady()) {
        gl->glUseProgram(instanceProgram);
        gl->glUniformMatrix4fv(uInstViewProj, 1, GL_FALSE, frame.viewProjection.constData());
        gl->glUniform3f(uInstLight, light.x(), light.y(), light.z());
        gl->glUniform1f(uInstAmbient, ambient);
        gl->glUniform1f(uInstAlpha, 1);
    }
    for (int level = 0; level < Levels && instanceProgram; ++level) {
        const auto& list = frame.instances[level];
        if (list.empty())
            continue;
        const SphereMesh& mesh = spheres[level];
        gl->glBindVertexArray(mesh.vao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        // The store only grows, so a steady scene uploads into the same memory every frame.
        const GLsizeiptr bytes = GLsizeiptr(list.size() * sizeof(Instance));
        if (bytes > instanceCapacity[level]) {
            gl->glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
            instanceCapacity[level] = bytes;
        }
        gl->glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.data());
        gl->glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(list.size()));
    }

    if (!frame.sprites.empty()) {
        gl->glEnable(GL_PROGRAM_POINT_SIZE);
        gl->glUseProgram(spriteProgram);
        gl->glUniformMatrix4fv(uSpriteView, 1, GL_FALSE, frame.view.constData());
        const QMatrix4x4 projection = space.ProjectionMatrix();
        gl->glUniformMatrix4fv(uSpriteProjection, 1, GL_FALSE, projection.constData());
        gl->glUniform1f(uSpriteFocal, frame.focal);
        gl->glUniform1f(uSpriteAmbient, ambient);
        gl->glBindVertexArray(spriteVao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        const GLsizeiptr bytes = GLsizeiptr(frame.sprites.size() * sizeof(Sprite));
        if (bytes > spriteCapacity) {
            gl->glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
            spriteCapacity = bytes;
        }
        gl->glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, frame.sprites.data());
        gl->glDrawArrays(GL_POINTS, 0, GLsizei(frame.sprites.size()));
    }

    gl->glUseProgram(batchProgram);
    gl->glUniformMatrix4fv(uBatchViewProj, 1, GL_FALSE, frame.viewProjection.constData());
    gl->glUniform3f(uBatchLight, light.x(), light.y(), light.z());
    gl->glUniform1f(uBatchAmbient, ambient);
    gl->glUniform1f(uBatchAlpha, 1);
    drawBatches(frame, 0);
    drawBatches(frame, 2);
    // Translucent faces last, over what is already drawn, without hiding each other.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glDepthMask(GL_FALSE);
    drawBatches(frame, 1);
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glBindVertexArray(0);

    // Batches of groups no longer drawn are dropped (the group may be gone).
    for (auto it = batches.begin(); it != batches.end();) {
        if (!it->second.used) {
            gl->glDeleteBuffers(1, &it->second.walls);
            gl->glDeleteBuffers(1, &it->second.vbo);
            gl->glDeleteVertexArrays(1, &it->second.vao);
            it = batches.erase(it);
        } else {
            ++it;
        }
    }
}
