#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QImage>
#include <QWidget>

class Space3DSurface;

// The on-screen 3D view of a Space3D. With OpenGL it draws through an OpenGL 3.3 core surface
// (a native window of its own inside the view)
// (ellipsoids as instances of one low-polygon sphere, the other shapes from per-group vertex
// batches rebuilt only when a member changes, lines, translucent faces last), lit by the flood
// level as ambient light and one light at the camera. Without OpenGL (a platform that has
// none) it paints a plain picture of the same scene: balls as discs far to near, and lines.
// It owns no scene logic: mouse and wheel events are reported in logical pixels.
class Space3DView : public QWidget {
    Q_OBJECT
public:
    Space3DView(Space3D& space, bool useOpenGL, QWidget* parent = nullptr);
    ~Space3DView() override;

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
    // Frames put on the screen: composed into the window and shown (OpenGL only).
    int FramesShown() const;
    // Draws one frame now and waits until OpenGL has finished it (benchmarks); false without
    // a working OpenGL surface.
    bool DrawNow();
    // The picture the view paints without OpenGL, at the view's size in device pixels.
    QImage PaintedPicture(qreal dpr) const;
    // Leaves an OpenGL surface that cannot run the renderer (no context, or one below OpenGL
    // 3.3 core) for the painted picture; done by itself when the renderer cannot start.
    void FallBack();

signals:
    void MouseDown(QMouseEvent* event);
    void MouseDrag(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    void Wheel(QWheelEvent* event);
    void Resized(int width, int height);
    // The view has gone over to the painted picture, and why.
    void PlainPicture(const QString& reason);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Space3D& space;
    Space3DSurface* surface = nullptr;
    QWidget* container = nullptr;
    QString fallbackReason;
    int painted = 0;
    bool dragging = false;
};
