#include "platform/scene3d/ui/Space3DView.h"
#include "platform/scene3d/ui/Space3DRenderer.h"
#include "platform/scene3d/ui/Space3DSoftRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <QtMath>
#include <functional>
#include <algorithm>
#include <memory>
#include <tuple>

// The OpenGL surface is a window of its own inside the view, so that its frames go to the
// screen as they are: a QOpenGLWidget would have the whole top-level window composed through
// OpenGL on every frame, which on a software renderer costs more than drawing the scene. It
// takes neither the focus (the window's shortcuts keep working after a click in the view) nor
// the mouse: its mouse and wheel events go on to the view.
class Space3DSurface : public QOpenGLWindow {
public:
    Space3DSurface(Space3D& s, QWidget* v) : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate), space(s), view(v)
    {
        QSurfaceFormat f = format();
        f.setVersion(3, 3);
        f.setProfile(QSurfaceFormat::CoreProfile);
        f.setDepthBufferSize(24);
        setFormat(f);
        setFlag(Qt::WindowDoesNotAcceptFocus);
        connect(this, &QOpenGLWindow::frameSwapped, this, [this] { ++shown; });
    }
    ~Space3DSurface() override
    {
        releaseGL();
        if (QOpenGLContext* c = context())
            disconnect(c, nullptr, this, nullptr);
    }

    bool ready = false;
    QString error;
    int frames = 0;
    int shown = 0;
    std::function<void()> onFailed;

    bool drawNow()
    {
        if (!ready || !isValid())
            return false;
        makeCurrent();
        paintGL();
        context()->functions()->glFinish();
        doneCurrent();
        return true;
    }

protected:
    // Where the display makes no OpenGL context at all (an X server without GLX, say),
    // QOpenGLWindow would paint on with the context it could not make. So the surface makes its
    // context at its first event that would paint, and without one lets no painting through
    // (the view falls back to its plain picture).
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint) {
            if (!context() && handle()) {
                QResizeEvent first(size(), size());
                QOpenGLWindow::resizeEvent(&first);
            }
            if (context() && !isValid())
                return true;
        }
        return QOpenGLWindow::event(e);
    }
    void initializeGL() override
    {
        if (!isValid()) {
            error = QStringLiteral("no OpenGL context");
            if (onFailed)
                onFailed();
            return;
        }
        renderer = std::make_unique<Space3DRenderer>();
        ready = renderer->Initialize(&error);
        if (!ready && onFailed)
            onFailed();
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Space3DSurface::releaseGL, Qt::UniqueConnection);
    }
    void paintGL() override
    {
        if (!ready)
            return;
        const qreal dpr = devicePixelRatio();
        renderer->Render(space, int(width() * dpr + 0.5), int(height() * dpr + 0.5));
        ++frames;
        // A shader made at its first use that did not build: the plain picture from now on.
        if (renderer->Failed(&error)) {
            ready = false;
            if (onFailed)
                onFailed();
        }
    }
    void mousePressEvent(QMouseEvent* e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent* e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { forward(e); }
    void wheelEvent(QWheelEvent* e) override
    {
        QWheelEvent copy(e->position(), e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(), e->modifiers(),
                         e->phase(), e->inverted(), e->source());
        QCoreApplication::sendEvent(view, &copy);
        e->setAccepted(copy.isAccepted());
    }

private:
    void forward(QMouseEvent* e)
    {
        QMouseEvent copy(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                         e->modifiers(), e->source(), e->pointingDevice());
        QCoreApplication::sendEvent(view, &copy);
        e->setAccepted(copy.isAccepted());
    }
    void releaseGL()
    {
        if (!renderer)
            return;
        if (context() && isValid()) {
            makeCurrent();
            renderer->Release();
            doneCurrent();
        }
        renderer.reset();
        ready = false;
    }
    Space3D& space;
    QWidget* view;
    std::unique_ptr<Space3DRenderer> renderer;
};

bool Space3DView::OpenGLPreferred(const QString& setting, bool platformHasOpenGL, bool graphicsDevice, bool softwareOpenGL)
{
    if (!platformHasOpenGL)
        return false;
    if (setting == QLatin1String("opengl"))
        return true;
    if (setting == QLatin1String("software"))
        return false;
    return graphicsDevice && !softwareOpenGL;
}

bool Space3DView::OpenGLPreferred(bool platformHasOpenGL)
{
    // What the system says of its OpenGL does not change during a run.
    static const auto [device, softwareOpenGL, setting] = [] {
        // A graphics device the OpenGL of this system could draw on: a direct-rendering node, or
        // the device of a driver that brings its own OpenGL.
        const bool device = !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System).isEmpty()
                            || QFile::exists(QStringLiteral("/dev/nvidiactl"));
        const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE");
        const QByteArray gallium = qgetenv("GALLIUM_DRIVER");
        const bool softwareOpenGL = (!software.isEmpty() && software != "0" && software.toLower() != "false")
                                    || gallium == "llvmpipe" || gallium == "softpipe";
        return std::tuple(device, softwareOpenGL, qEnvironmentVariable("TAVORIN_3D_RENDERER").trimmed().toLower());
    }();
    return OpenGLPreferred(setting, platformHasOpenGL, device, softwareOpenGL);
}

Space3DView::Space3DView(Space3D& s, bool useOpenGL, QWidget* parent) : QWidget(parent), space(s)
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (useOpenGL) {
        surface = new Space3DSurface(space, this);
        container = QWidget::createWindowContainer(surface, this);
        container->setObjectName(QStringLiteral("space3DSurface"));
        container->setAttribute(Qt::WA_TransparentForMouseEvents);
        container->setGeometry(rect());
        // A context that cannot run the renderer: drawn without OpenGL, after the surface's own
        // set-up has returned.
        surface->onFailed = [this] { QMetaObject::invokeMethod(this, &Space3DView::FallBack, Qt::QueuedConnection); };
    }
    space.SetViewSize(width(), height());
    space.OnUpdate = [this] {
        if (surface) {
            surface->update();
        } else {
            stale = true;
            update();
        }
    };
}

Space3DView::~Space3DView()
{
    space.OnUpdate = nullptr;
    // The surface goes with its container; its context is released first.
    delete container;
}

bool Space3DView::Ready() const { return surface && surface->ready; }

bool Space3DView::SurfaceMissing() const { return surface && !surface->handle(); }

QString Space3DView::ContextError() const
{
    if (surface)
        return surface->error;
    return fallbackReason.isEmpty() ? QStringLiteral("OpenGL is not used here") : fallbackReason;
}

void Space3DView::FallBack()
{
    if (!surface || surface->ready)
        return;
    fallbackReason = surface->error.isEmpty() ? QStringLiteral("no OpenGL context") : surface->error;
    surface->onFailed = nullptr;
    surface = nullptr;
    container->deleteLater();
    container = nullptr;
    // Said once a run, however often a view falls back.
    static bool said = false;
    if (!said) {
        said = true;
        qWarning("3D view: %s; the view is drawn without OpenGL", qPrintable(fallbackReason));
    }
    update();
}

bool Space3DView::DrawNow()
{
    if (surface)
        return surface->drawNow();
    drawPicture();
    return true;
}

int Space3DView::FramesDrawn() const { return surface ? surface->frames : painted; }

int Space3DView::FramesShown() const { return surface ? surface->shown : painted; }

QImage Space3DView::Snapshot()
{
    if (surface)
        return surface->grabFramebuffer();
    return drawPicture();
}

QSize Space3DView::pictureSize() const
{
    const qreal dpr = devicePixelRatioF();
    return QSize(int(width() * dpr + 0.5), int(height() * dpr + 0.5));
}

const QImage& Space3DView::drawPicture()
{
    const QSize size = pictureSize();
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatioF());
    if (!soft)
        soft = std::make_unique<Space3DSoftRenderer>();
    soft->Render(space, picture);
    stale = false;
    return picture;
}

void Space3DView::paintEvent(QPaintEvent*)
{
    if (surface)
        return;
    // A paint for another reason than a change (a window moved over the view, a label on it
    // changed) shows the frame already drawn.
    QPainter p(this);
    p.drawImage(0, 0, stale || picture.size() != pictureSize() ? drawPicture() : picture);
    ++painted;
}

void Space3DView::resizeEvent(QResizeEvent* e)
{
    space.SetViewSize(width(), height());
    if (container)
        container->setGeometry(rect());
    QWidget::resizeEvent(e);
    emit Resized(width(), height());
}

void Space3DView::mousePressEvent(QMouseEvent* e)
{
    dragging = true;
    emit MouseDown(e);
}

void Space3DView::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging)
        emit MouseDrag(e);
}

void Space3DView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!dragging)
        return;
    dragging = false;
    emit MouseUp(e);
}

void Space3DView::wheelEvent(QWheelEvent* e)
{
    emit Wheel(e);
    e->accept();
}
