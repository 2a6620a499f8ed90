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
    void Release();

private:
    struct Range {
        const Element3D* child = nullptr;
        uint64_t version = 0;
        GLint triFirst = 0, lucentFirst = 0, lineFirst = 0;
        GLsizei triCount = 0, lucentCount = 0, lineCount = 0;
    };
    // The triangles and lines of a group's direct member objects, in the group's own space.
    struct Batch {
        GLuint vao = 0, vbo = 0;
        uint64_t revision = ~uint64_t(0);
        bool unlit = false;
        std::vector<Range> ranges;
        bool used = false;
    };
    struct Instance {
        float model[16];
        float colour[4];
        float lit;
    };
    struct Frame {
        QMatrix4x4 viewProjection;
        std::vector<Instance> instances;
        std::vector<std::pair<Batch*, QMatrix4x4>> batches;
    };

    void walk(const Group3D& group, const QMatrix4x4& world, bool unlit, Frame& frame);
    Batch& batchFor(const Group3D& group, bool unlit);
    void rebuild(Batch& b, const Group3D& group, bool unlit);
    void drawBatches(const Frame& frame, int pass);
    bool buildPrograms(QString* error);
    void buildSphere();

    QOpenGLFunctions_3_3_Core* gl = nullptr;
    GLuint batchProgram = 0, instanceProgram = 0;
    GLint uBatchModel = -1, uBatchViewProj = -1, uBatchLight = -1, uBatchAmbient = -1, uBatchAlpha = -1;
    GLint uInstViewProj = -1, uInstLight = -1, uInstAmbient = -1;
    GLuint sphereVao = 0, sphereVbo = 0, sphereIbo = 0, instanceVbo = 0;
    GLsizei sphereIndexCount = 0;
    std::unordered_map<const Group3D*, Batch> batches;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
};
