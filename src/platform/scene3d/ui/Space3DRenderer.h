#pragma once
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/ui/Space3DBatch.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QString>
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
    // A group's batch with its vertex buffer (opaque triangles, translucent ones, lines) and
    // the index buffer of the translucent triangles to draw.
    struct Batch : Space3DBatch {
        GLuint vao = 0, vbo = 0, walls = 0;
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
    static constexpr int Levels = Space3DFrameList::Levels;
    // A small ball drawn as one point: centre, radius, colour, lit.
    struct Sprite {
        float centre[3];
        float radius;
        float colour[4];
        float lit;
    };
    struct Frame {
        Space3DFrameList list;
        std::vector<Instance> instances[Levels];
        std::vector<Sprite> sprites;
        std::vector<std::pair<Batch*, QMatrix4x4>> batches;
    };

    Batch& batchFor(const Group3D& group, bool unlit);
    void drawBatches(const Frame& frame, Space3DBatch::Pass pass);
    static void releaseBatch(QOpenGLFunctions_3_3_Core* gl, Batch& b);
    bool buildPrograms(QString* error);
    // The program of the meshed balls, made when a frame first has one to draw: most views show
    // their balls as points, and a program the software renderer has built holds memory.
    bool instancesReady();
    SphereMesh buildSphere(int level);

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
    Space3DBatches<Batch> batches;
    Frame frame;
    std::vector<float> vertices;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    std::vector<char> wallsVisible;
    std::vector<GLuint> wallIndices;
};
