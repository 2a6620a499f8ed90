#include "platform/scene3d/ui/Space3DView.h"
#include "platform/scene3d/ui/Space3DRenderer.h"

#include <QCoreApplication>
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
        // A context that cannot run the renderer: the plain picture, after the surface's own
        // set-up has returned.
        surface->onFailed = [this] { QMetaObject::invokeMethod(this, &Space3DView::FallBack, Qt::QueuedConnection); };
    }
    space.SetViewSize(width(), height());
    space.OnUpdate = [this] {
        if (surface)
            surface->update();
        else
            update();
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
    return fallbackReason.isEmpty() ? QStringLiteral("OpenGL is not available on this platform") : fallbackReason;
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
        qWarning("3D view: %s; the view is painted without OpenGL", qPrintable(fallbackReason));
    }
    update();
    emit PlainPicture(fallbackReason);
}

bool Space3DView::DrawNow() { return surface && surface->drawNow(); }

int Space3DView::FramesDrawn() const { return surface ? surface->frames : painted; }

int Space3DView::FramesShown() const { return surface ? surface->shown : 0; }

QImage Space3DView::Snapshot()
{
    if (surface)
        return surface->grabFramebuffer();
    return PaintedPicture(devicePixelRatioF());
}

// Without OpenGL: every visible ball (each ellipsoid of a drawn shape) as a disc of its projected
// size, far ones first, and the lines; faces are left out.
QImage Space3DView::PaintedPicture(qreal dpr) const
{
    QImage img(QSize(int(width() * dpr + 0.5), int(height() * dpr + 0.5)), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(space.SkyColor);
    struct Disc {
        float depth;
        QPointF centre;
        qreal radius;
        QColor colour;
    };
    std::vector<Disc> discs;
    std::vector<std::pair<QLineF, QColor>> lines;
    const QMatrix4x4 view = space.ViewMatrix();
    const float focal = float(space.Height()) / (2 * std::tan(qDegreesToRadians(float(std::clamp(space.FieldOfView, 1, 179))) / 2));
    const auto colourOf = [](const QVector3D& c) {
        return QColor::fromRgbF(std::clamp(c.x(), 0.f, 1.f), std::clamp(c.y(), 0.f, 1.f), std::clamp(c.z(), 0.f, 1.f));
    };
    std::function<void(const Group3D&, const QMatrix4x4&)> walk = [&](const Group3D& g, const QMatrix4x4& world) {
        for (int i = 0; i < g.Count(); ++i) {
            const Element3D* e = g.RawItem(i);
            if (!e->Visible())
                continue;
            const QMatrix4x4 m = world * e->LocalMatrix();
            if (e->IsGroup()) {
                walk(static_cast<const Group3D&>(*e), m);
                continue;
            }
            const Model3DShape* s = static_cast<const Object3D*>(e)->CurrentShape();
            if (!s)
                continue;
            for (const Model3DEllipsoid& el : s->ellipsoids) {
                const QMatrix4x4 t = m * el.transform;
                QPointF p;
                const QVector3D centre = t.map(QVector3D());
                const float z = -(view.map(centre)).z();
                if (z <= Space3D::NearPlane || !space.Project(centre, p))
                    continue;
                const float r = t.column(0).toVector3D().length();
                discs.push_back({z, p, qreal(r * focal / z), colourOf(el.colour)});
            }
            for (size_t k = 0; k + 1 < s->lines.size(); k += 2) {
                QPointF a, b;
                if (space.Project(m.map(s->lines[k].position), a) && space.Project(m.map(s->lines[k + 1].position), b))
                    lines.emplace_back(QLineF(a, b), colourOf(s->lines[k].colour));
            }
        }
    };
    if (space.Objects().Visible())
        walk(space.Objects(), space.Objects().LocalMatrix());
    std::sort(discs.begin(), discs.end(), [](const Disc& a, const Disc& b) { return a.depth > b.depth; });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& [line, colour] : lines) {
        p.setPen(colour);
        p.drawLine(line);
    }
    p.setPen(Qt::NoPen);
    for (const Disc& d : discs) {
        p.setBrush(d.colour);
        p.drawEllipse(d.centre, d.radius, d.radius);
    }
    return img;
}

void Space3DView::paintEvent(QPaintEvent*)
{
    if (surface)
        return;
    QPainter p(this);
    p.drawImage(0, 0, PaintedPicture(devicePixelRatioF()));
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
