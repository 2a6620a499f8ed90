/*
 * Draws a Space3D through the OpenGL 3.3 core functions of the context current at Initialize,
 * which compiles the batch and sprite programs, builds one unit-sphere mesh per level of detail
 * and sets up the sprite buffer. The program for meshed balls is linked only when a frame first
 * has one, and a failure there is latched and reported by Failed. Each Render gathers a frame list
 * and splits its balls into per-level instance arrays or point sprites by level. It fetches or
 * uploads one batch per drawn group, then draws meshed balls, sprites, opaque faces, lines and
 * blended translucent walls in that order. Release deletes every GL object and clears gl, after
 * which Render does nothing.
 */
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
constexpr int BatchStride = Space3DBatch::Stride;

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

// Faces and lines arrive already lit per corner, so each fragment only takes the interpolated
// colour; blending happens only in the translucent pass.
const char* BatchFragment = R"(#version 330 core
in vec4 vShaded;
out vec4 fragColour;
void main() {
    fragColour = vShaded;
}
)";

// The model matrix comes in as four column attributes (4 to 7) and the normal matrix as three (10
// to 12). buildSphere gives these a divisor of 1, so they change per ball, while position (0)
// changes per mesh vertex.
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

// gl_PointCoord is mapped to q in [-1, 1] with y flipped, and fragments outside the unit circle
// are discarded. nz is the height of the front hemisphere there, used both for shading and to move
// the sphere's centre toward the camera before projecting. The written depth therefore matches the
// meshed ball's surface. At the disc's centre q = (0, 0), nz = 1 and shade = ambient + 0.55.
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

// Returns the shader name, or 0 on failure. In that case the log (up to 1024 bytes) goes to error
// after "shader: ", and the shader is deleted.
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

// The fragment shader defaults to the shared lit Fragment, which the instance program uses. It is
// compiled only after the vertex shader succeeds, so error holds the first failure.
GLuint Link(QOpenGLFunctions_3_3_Core* gl, const char* vertex, QString* error, const char* fragment = Fragment)
{
    const GLuint v = Compile(gl, GL_VERTEX_SHADER, vertex, error);
    const GLuint f = v ? Compile(gl, GL_FRAGMENT_SHADER, fragment, error) : 0;
    // Compile has already deleted a shader that failed, so only a vertex shader that did compile
    // is left to delete here.
    if (!v || !f) {
        if (v)
            gl->glDeleteShader(v);
        return 0;
    }
    const GLuint p = gl->glCreateProgram();
    gl->glAttachShader(p, v);
    gl->glAttachShader(p, f);
    gl->glLinkProgram(p);
    // Attached shaders are only flagged for deletion here; they are freed with the program.
    gl->glDeleteShader(v);
    gl->glDeleteShader(f);
    GLint ok = 0;
    gl->glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // A failed link leaves "program: " and the log in error, deletes the program and returns 0.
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

}

bool Space3DRenderer::Initialize(QString* error)
{
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx) {
        if (error)
            *error = QStringLiteral("no OpenGL context");
        return false;
    }
    // Fetches the 3.3 core function table; it fails when the context offers less.
    gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(ctx);
    if (!gl || !gl->initializeOpenGLFunctions()) {
        if (error)
            *error = QStringLiteral("OpenGL 3.3 core is not available");
        // With gl null, Render and Release return at once.
        gl = nullptr;
        return false;
    }
    // The sphere meshes and sprite buffer are built only once both programs have linked.
    if (!buildPrograms(error))
        return false;
    // spheres is indexed by level, matching frame.instances[level] in Render.
    for (int level = 0; level < Levels; ++level)
        spheres[level] = buildSphere(level);
    gl->glGenVertexArrays(1, &spriteVao);
    gl->glBindVertexArray(spriteVao);
    gl->glGenBuffers(1, &spriteVbo);
    gl->glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    const GLsizei stride = sizeof(Sprite);
    gl->glEnableVertexAttribArray(0);
    // Centre and radius are read together as one vec4 at location 0, which relies on radius
    // following centre[3] in Sprite.
    gl->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite, centre)));
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite, colour)));
    gl->glEnableVertexAttribArray(2);
    gl->glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite, lit)));
    // Unbinding keeps later buffer bindings from changing this vertex array.
    gl->glBindVertexArray(0);
    return true;
}

bool Space3DRenderer::buildPrograms(QString* error)
{
    batchProgram = Link(gl, BatchVertex, error, BatchFragment);
    // The sprite program is tried only when the batch program linked, so error keeps the first
    // failure.
    spriteProgram = batchProgram ? Link(gl, SpriteVertex, error, SpriteFragment) : 0;
    if (!batchProgram || !spriteProgram)
        return false;
    // A uniform the linker dropped gets -1, and glUniform calls with -1 are ignored.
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

// Once a link has failed it is never retried. The reason stays in failure, and Render skips meshed
// balls for every later frame.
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
    // error is written only when a failure is latched.
    if (failed && error)
        *error = failure;
    return failed;
}

// Space3DSphereMesh fills three floats per vertex and triangle indices. The instance buffer is
// created empty and sized by Render when balls of this level first appear.
Space3DRenderer::SphereMesh Space3DRenderer::buildSphere(int level)
{
    SphereMesh mesh;
    std::vector<float> v;
    std::vector<GLuint> idx;
    Space3DSphereMesh(level, v, idx);
    mesh.indexCount = GLsizei(idx.size());
    gl->glGenVertexArrays(1, &mesh.vao);
    gl->glBindVertexArray(mesh.vao);
    gl->glGenBuffers(1, &mesh.vbo);
    gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    gl->glGenBuffers(1, &mesh.ibo);
    // The element buffer binding is stored in the bound vertex array, so drawing with mesh.vao
    // uses these indices.
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
    gl->glGenBuffers(1, &mesh.instances);
    gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const GLsizei stride = sizeof(Instance);
    // Each per-ball attribute reads floats from the instance buffer at the given byte offset and
    // advances once per instance.
    const auto attribute = [&](GLuint location, GLint size, size_t offset) {
        gl->glEnableVertexAttribArray(location);
        gl->glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        gl->glVertexAttribDivisor(location, 1);
    };
    // The 4 x 4 model matrix goes as four vec4 columns, 16 bytes apart: column 2 starts 32 bytes
    // into model.
    for (int k = 0; k < 4; ++k)
        attribute(GLuint(4 + k), 4, offsetof(Instance, model) + size_t(k) * 4 * sizeof(float));
    attribute(8, 4, offsetof(Instance, colour));
    attribute(9, 1, offsetof(Instance, lit));
    // The 3 x 3 normal matrix goes as three vec3 columns, 12 bytes apart, read by mat3(n0, n1, n2)
    // in the shader.
    for (int k = 0; k < 3; ++k)
        attribute(GLuint(10 + k), 3, offsetof(Instance, normal) + size_t(k) * 3 * sizeof(float));
    gl->glBindVertexArray(0);
    return mesh;
}

void Space3DRenderer::Release()
{
    // Without an initialized gl there is nothing to delete.
    if (!gl)
        return;
    batches.Clear([this](Batch& b) { releaseBatch(gl, b); });
    for (SphereMesh& m : spheres) {
        gl->glDeleteBuffers(1, &m.vbo);
        gl->glDeleteBuffers(1, &m.ibo);
        gl->glDeleteBuffers(1, &m.instances);
        gl->glDeleteVertexArrays(1, &m.vao);
        // Deleting name 0 is ignored, so meshes never built are harmless, and resetting keeps a
        // second Release harmless too.
        m = SphereMesh();
    }
    // Zero capacity makes the next Initialize's fresh buffers get glBufferData before their first
    // glBufferSubData.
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

// Static and given gl explicitly so it can serve as the callback of Clear and DropUnused.
void Space3DRenderer::releaseBatch(QOpenGLFunctions_3_3_Core* gl, Batch& b)
{
    gl->glDeleteBuffers(1, &b.walls);
    gl->glDeleteBuffers(1, &b.vbo);
    gl->glDeleteVertexArrays(1, &b.vao);
}

// The group's batch, its vertices uploaded when it was made anew (the buffer holds them, so
// they are not kept here).
Space3DRenderer::Batch& Space3DRenderer::batchFor(const Group3D& group, bool unlit)
{
    bool made = false;
    // made is set when the group's vertices had to be built into vertices; otherwise the existing
    // buffer still holds them.
    Batch& b = batches.For(group, unlit, vertices, made);
    if (!made)
        return b;
    // A batch that already owns GL objects only has its data uploaded again.
    if (!b.vao) {
        gl->glGenVertexArrays(1, &b.vao);
        gl->glGenBuffers(1, &b.vbo);
        gl->glBindVertexArray(b.vao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        // Each vertex is read at float offsets 0 (position), 3 (normal), 6 (RGBA colour) and 10
        // (lit flag).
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
        // Bound while the vertex array is, so the array records the walls buffer that drawBatches
        // fills.
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.walls);
    }
    // GL_ARRAY_BUFFER is not part of vertex array state, so the batch's buffer must be bound again
    // before the upload.
    gl->glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)),
                     vertices.empty() ? nullptr : vertices.data(), GL_STATIC_DRAW);
    // The largest batch's vertices are not held on to.
    vertices = std::vector<float>();
    return b;
}

void Space3DRenderer::drawBatches(const Frame& frame, Space3DBatch::Pass pass)
{
    // Each entry is a batch and the world matrix its group is drawn with.
    for (const auto& [b, world] : frame.batches) {
        if (pass == Space3DBatch::Lucent) {
            // UpdateWalls returns true when it has refilled wallIndices. These are uploaded
            // through the batch's vertex array, whose element binding is the walls buffer.
            if (b->UpdateWalls(wallIndices, wallsVisible)) {
                gl->glBindVertexArray(b->vao);
                gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(wallIndices.size() * sizeof(GLuint)),
                                 wallIndices.empty() ? nullptr : wallIndices.data(), GL_DYNAMIC_DRAW);
            }
            // A batch with no visible walls draws nothing in this pass.
            if (b->wallCount == 0)
                continue;
            gl->glUniformMatrix4fv(uBatchModel, 1, GL_FALSE, world.constData());
            gl->glBindVertexArray(b->vao);
            gl->glDrawElements(GL_TRIANGLES, b->wallCount, GL_UNSIGNED_INT, nullptr);
            continue;
        }
        // Runs gives the first vertex and count of each run for this pass; all of them go in one
        // glMultiDrawArrays call, as lines or triangles.
        b->Runs(pass, firsts, counts);
        if (counts.empty())
            continue;
        gl->glUniformMatrix4fv(uBatchModel, 1, GL_FALSE, world.constData());
        gl->glBindVertexArray(b->vao);
        gl->glMultiDrawArrays(pass == Space3DBatch::Lines ? GL_LINES : GL_TRIANGLES, firsts.data(), counts.data(),
                              GLsizei(counts.size()));
    }
}

void Space3DRenderer::Render(const Space3D& space, int viewportWidth, int viewportHeight)
{
    if (!gl)
        return;
    gl->glViewport(0, 0, viewportWidth, viewportHeight);
    const QColor sky = space.SkyColor;
    gl->glClearColor(float(sky.redF()), float(sky.greenF()), float(sky.blueF()), 1);
    // Depth is cleared too; this works only because the translucent pass re-enables depth writes
    // before returning.
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    // Both sides of a face are lit, so culling stays off and open shapes still show from inside.
    gl->glDisable(GL_CULL_FACE);
    gl->glDisable(GL_BLEND);
    // Wireframe applies to every pass until it is reset to fill at the end.
    gl->glPolygonMode(GL_FRONT_AND_BACK, space.Wireframe ? GL_LINE : GL_FILL);

    Space3DFrameList& list = frame.list;
    list.Gather(space, viewportHeight);
    for (auto& l : frame.instances)
        l.clear();
    frame.sprites.clear();
    frame.batches.clear();
    for (const Space3DFrameList::Ball& ball : list.balls) {
        const float lit = ball.lit ? 1.f : 0.f;
        const QVector3D& c = ball.colour;
        // A negative level marks a small ball drawn as a point. Its centre is where the model maps
        // the origin.
        if (ball.level < 0) {
            const QVector3D centre = ball.model.map(QVector3D());
            frame.sprites.push_back({{centre.x(), centre.y(), centre.z()}, ball.radius, {c.x(), c.y(), c.z(), 1}, lit});
            continue;
        }
        Instance in{};
        std::copy(ball.model.constData(), ball.model.constData() + 16, in.model);
        // The inverse transpose of the model's 3 x 3 part keeps normals perpendicular on stretched
        // balls.
        const QMatrix3x3 n = ball.model.normalMatrix();
        std::copy(n.constData(), n.constData() + 9, in.normal);
        in.colour[0] = c.x();
        in.colour[1] = c.y();
        in.colour[2] = c.z();
        in.colour[3] = 1;
        in.lit = lit;
        frame.instances[ball.level].push_back(in);
    }
    // BeginFrame before any For lets DropUnused at the end know which batches this frame used.
    batches.BeginFrame();
    for (const Space3DFrameList::Drawn& d : list.groups)
        frame.batches.emplace_back(&batchFor(*d.group, d.unlit), d.world);

    const QVector3D light = list.light;
    const float ambient = list.ambient;

    // The instance program is linked only when some level has balls to mesh.
    const bool meshed = std::any_of(std::begin(frame.instances), std::end(frame.instances), [](const auto& l) { return !l.empty(); });
    if (meshed && instancesReady()) {
        gl->glUseProgram(instanceProgram);
        gl->glUniformMatrix4fv(uInstViewProj, 1, GL_FALSE, list.viewProjection.constData());
        gl->glUniform3f(uInstLight, light.x(), light.y(), light.z());
        gl->glUniform1f(uInstAmbient, ambient);
        gl->glUniform1f(uInstAlpha, 1);
    }
    // When instancesReady failed, instanceProgram is 0, so no meshed ball is drawn.
    for (int level = 0; level < Levels && instanceProgram; ++level) {
        const auto& instances = frame.instances[level];
        if (instances.empty())
            continue;
        const SphereMesh& mesh = spheres[level];
        gl->glBindVertexArray(mesh.vao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        // The store only grows, so a steady scene uploads into the same memory every frame.
        const GLsizeiptr bytes = GLsizeiptr(instances.size() * sizeof(Instance));
        // Instance is 30 floats, or 120 bytes. A frame with 100 balls at a level allocates 12000
        // bytes; a later frame with 80 reuses that store.
        if (bytes > instanceCapacity[level]) {
            gl->glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
            instanceCapacity[level] = bytes;
        }
        gl->glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
        gl->glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    }

    if (!frame.sprites.empty()) {
        // Lets gl_PointSize from the sprite vertex shader set each point's size.
        gl->glEnable(GL_PROGRAM_POINT_SIZE);
        gl->glUseProgram(spriteProgram);
        gl->glUniformMatrix4fv(uSpriteView, 1, GL_FALSE, list.view.constData());
        gl->glUniformMatrix4fv(uSpriteProjection, 1, GL_FALSE, list.projection.constData());
        // The point's diameter is 2 · radius · focal / distance. A ball of radius 0.5 at distance
        // 10 with focal 800 covers 80 pixels.
        gl->glUniform1f(uSpriteFocal, list.focal);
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

    // The view, light, ambient and opacity uniforms are set once for all three passes; only the
    // model matrix changes per batch.
    gl->glUseProgram(batchProgram);
    gl->glUniformMatrix4fv(uBatchViewProj, 1, GL_FALSE, list.viewProjection.constData());
    gl->glUniform3f(uBatchLight, light.x(), light.y(), light.z());
    gl->glUniform1f(uBatchAmbient, ambient);
    gl->glUniform1f(uBatchAlpha, 1);
    drawBatches(frame, Space3DBatch::Opaque);
    drawBatches(frame, Space3DBatch::Lines);
    // Translucent faces last, over what is already drawn, without hiding each other.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent walls are still depth-tested against what is drawn but write no depth, so none
    // hides another.
    gl->glDepthMask(GL_FALSE);
    drawBatches(frame, Space3DBatch::Lucent);
    // glClear honours the depth mask, so leaving it off would stop the next frame from clearing
    // depth.
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glBindVertexArray(0);

    // Batches of groups no longer drawn are dropped (the group may be gone).
    batches.DropUnused([this](Batch& b) { releaseBatch(gl, b); });
}
