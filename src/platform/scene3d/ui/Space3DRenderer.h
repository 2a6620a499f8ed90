#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QString>
#include <unordered_map>
#include <vector>

// Draws a Space3D in the current OpenGL 3.3 core context. One instance per context.
class Space3DRenderer {
public:
    // False (with the reason) when the context lacks OpenGL 3.3 or a shader does not build.
    bool Initialize(QString* error);
    // viewport in device pixels.
    void Render(const Space3D& space, int viewportWidth, int viewportHeight);
    // A shader made at its first use did not build (the reason in error): nothing more is drawn.
    bool Failed(QString* error) const;
    void Release();

private:
    struct Range {
        const Element3D* child = nullptr;
        uint64_t version = 0;
        // The member's faces and lines are in the buffer: it was shown when the batch was made.
        bool held = false;
        GLint triFirst = 0, lucentFirst = 0, lineFirst = 0;
        GLsizei triCount = 0, lucentCount = 0, lineCount = 0;
    };
    // The triangles and lines of a group's direct member objects, in the group's own space:
    // of those shown when it is made. A member hidden later stays in the buffer and is left
    // out at draw time; showing a member that is not in it makes the batch anew.
    struct Batch {
        GLuint vao = 0, vbo = 0, walls = 0;
        uint64_t revision = ~uint64_t(0);
        bool unlit = false;
        std::vector<Range> ranges;
        bool used = false;
        // Per translucent triangle: the member that holds the same triangle too (the wall
        // between two neighbouring cells), -1 for none, -2 for a triangle without area.
        std::vector<int> twin;
        GLint lucentBase = 0;
        // The translucent triangles to draw (vertex indices), made for the members'
        // visibility in wallsFor.
        std::vector<char> wallsFor;
        GLsizei wallCount = 0;
    };
    struct Instance {
        float model[16];
        float normal[9];   // inverse transpose of the model's 3 x 3 part, by columns
        float colour[4];
        float lit;
    };
    // The unit sphere at one level of detail, with its own instance buffer.
    struct SphereMesh {
        GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    static constexpr int Levels = 3;
    // A small ball drawn as one point: centre, radius, colour, lit.
    struct Sprite {
        float centre[3];
        float radius;
        float colour[4];
        float lit;
    };
    struct Frame {
        QMatrix4x4 viewProjection;
        QMatrix4x4 view;
        float focal = 1;   // pixels per scene unit at distance 1
        bool wireframe = false;
        std::vector<Instance> instances[Levels];
        std::vector<Sprite> sprites;
        std::vector<std::pair<Batch*, QMatrix4x4>> batches;
    };

    void walk(const Group3D& group, const QMatrix4x4& world, bool unlit, Frame& frame);
    Batch& batchFor(const Group3D& group, bool unlit);
    void rebuild(Batch& b, const Group3D& group, bool unlit);
    void drawBatches(const Frame& frame, int pass);
    void findTwins(Batch& b, const std::vector<float>& lucent);
    void updateWalls(Batch& b);
    bool buildPrograms(QString* error);
    // The program of the meshed balls, made when a frame first has one to draw: most views show
    // their balls as points, and a program the software renderer has built holds memory.
    bool instancesReady();
    SphereMesh buildSphere(int slices, int stacks);

    QOpenGLFunctions_3_3_Core* gl = nullptr;
    GLuint batchProgram = 0, instanceProgram = 0;
    GLint uBatchModel = -1, uBatchViewProj = -1, uBatchLight = -1, uBatchAmbient = -1, uBatchAlpha = -1;
    GLint uInstViewProj = -1, uInstLight = -1, uInstAmbient = -1, uInstAlpha = -1;
    bool failed = false;
    QString failure;
    GLuint spriteProgram = 0, spriteVao = 0, spriteVbo = 0;
    GLsizeiptr spriteCapacity = 0;
    GLint uSpriteView = -1, uSpriteProjection = -1, uSpriteFocal = -1, uSpriteAmbient = -1;
    SphereMesh spheres[Levels];
    GLsizeiptr instanceCapacity[Levels] = {};
    std::unordered_map<const Group3D*, Batch> batches;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    std::vector<char> wallsVisible;
    std::vector<GLuint> wallIndices;
};
