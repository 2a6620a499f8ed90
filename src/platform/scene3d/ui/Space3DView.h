#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QImage>
#include <QWidget>
#include <memory>

class Space3DSoftRenderer;
class Space3DSurface;

// The on-screen 3D view of a Space3D. With OpenGL it draws through an OpenGL 3.3 core surface
// (a native window of its own inside the view)
// (ellipsoids as instances of one low-polygon sphere, the other shapes from per-group vertex
// batches rebuilt only when a member changes, lines, translucent faces last), lit by the flood
// level as ambient light and one light at the camera. Without OpenGL it draws the same picture
// itself (Space3DSoftRenderer) and paints it.
// It owns no scene logic: mouse and wheel events are reported in logical pixels.
class Space3DView : public QWidget {
    Q_OBJECT
public:
    Space3DView(Space3D& space, bool useOpenGL, QWidget* parent = nullptr);
    ~Space3DView() override;

    // Whether a view should draw through OpenGL here: where the platform has OpenGL (the
    // caller knows: OpenGLCanvas::OpenGLAvailable()) and it runs on a graphics device. Where the only OpenGL would be a software one (no graphics device,
    // or Mesa told to draw in software) the view draws itself: such an OpenGL takes some 80 MB
    // and a tenth of a second to set up, and draws this scene more slowly than the view's own
    // renderer. TAVORIN_3D_RENDERER set to "opengl" or "software" decides instead.
    static bool OpenGLPreferred(bool platformHasOpenGL);
    // The same choice from its inputs.
    static bool OpenGLPreferred(const QString& setting, bool platformHasOpenGL, bool graphicsDevice, bool softwareOpenGL);

    Space3D& Scene() { return space; }
    // True once an OpenGL 3.3 context was made and the shaders built.
    bool Ready() const;
    // The OpenGL surface could not even be made a window of the platform, so it will never set
    // itself up (a surface that set itself up and failed falls back by itself).
    bool SurfaceMissing() const;
    bool UsesOpenGL() const { return surface != nullptr; }
    QString ContextError() const;
    // The current view as a picture (device pixels).
    QImage Snapshot();
    int FramesDrawn() const;
    // Frames put on the screen: with OpenGL composed into the window and shown, without it painted.
    int FramesShown() const;
    // Draws one frame now and, with OpenGL, waits until it is finished (benchmarks, tests);
    // false for an OpenGL surface that does not work (yet).
    bool DrawNow();
    // Leaves an OpenGL surface that cannot run the renderer (no context, or one below OpenGL
    // 3.3 core) for drawing without OpenGL; done by itself when the renderer cannot start.
    void FallBack();

signals:
    void MouseDown(QMouseEvent* event);
    void MouseDrag(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    void Wheel(QWheelEvent* event);
    void Resized(int width, int height);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The frame drawn without OpenGL at the view's size, in device pixels.
    const QImage& drawPicture();
    QSize pictureSize() const;
    Space3D& space;
    std::unique_ptr<Space3DSoftRenderer> soft;
    QImage picture;
    bool stale = true;
    Space3DSurface* surface = nullptr;
    QWidget* container = nullptr;
    QString fallbackReason;
    int painted = 0;
    bool dragging = false;
};
