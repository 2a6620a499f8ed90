/*
 * Draws a canvas through one of three paths: an OpenGL child surface whose paintGL calls back into
 * renderGL, a QPainter picture kept in fallback, or, for a painter-only canvas, a QPainter pass
 * straight onto the widget. Each path sets currentGL and currentGL11, or currentPainter, for the
 * length of one UpdateMe pass, so DrawLine and FillRectangle send their output to whichever is
 * set. Nothing is drawn until open has set canwork.
 */
#include "controls/pick/OpenGLCanvas.h"

#include "controls/pick/colorSampleCanvas.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLWidget>
#include <QPainter>
#include <QStyleHints>

#include <cmath>

class OpenGLCanvasSurface : public QOpenGLWidget {
public:
    explicit OpenGLCanvasSurface(OpenGLCanvas* owner)
        : QOpenGLWidget(owner), canvas(owner)
    {
        QSurfaceFormat fmt = format();
        // A compatibility profile keeps the fixed-function 1.1 calls, such as glBegin and glColor,
        // usable on desktop OpenGL.
        fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
        fmt.setDepthBufferSize(32);
        setFormat(fmt);
        // The canvas itself takes the mouse, as the host expects.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool clearNext = true;

protected:
    void initializeGL() override
    {
        gl = context() ? context()->functions() : nullptr;
        if (gl)
            gl->initializeOpenGLFunctions();
        gl11 = nullptr;
        // OpenGL ES has no desktop 1.1 functions, so gl11 stays null there and drawing goes
        // through scissored clears.
        if (context() && !context()->isOpenGLES())
            gl11 = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context());
        if (gl11)
            gl11->initializeOpenGLFunctions();
    }
    void paintGL() override
    {
        if (!gl || !context() || !context()->isValid())
            return;
        // The flag Refresh sets applies to this one paint only; every later paint is a clearing
        // paint again.
        const bool clear = clearNext;
        clearNext = true;
        canvas->renderGL(gl, gl11, clear);
    }

private:
    OpenGLCanvas* canvas;
    QOpenGLFunctions* gl = nullptr;
    QOpenGLFunctions_1_1* gl11 = nullptr;
};

bool OpenGLCanvas::OpenGLAvailable()
{
    // Decided by the platform alone, without a test context: under a software renderer such
    // a context costs about as much as the view's own, a large part of a window's opening.
    // Where the platform has OpenGL but the driver fails, the view's own context says so.
    static const bool available = qEnvironmentVariableIsEmpty("TAVORIN_NO_OPENGL")
                                  && QGuiApplication::platformName() != QLatin1String("offscreen")
                                  && QGuiApplication::platformName() != QLatin1String("minimal");
    return available;
}

OpenGLCanvas::OpenGLCanvas(QWidget* parent)
    : QWidget(parent)
{
}

OpenGLCanvas::~OpenGLCanvas() = default;

void OpenGLCanvas::open()
{
    // Only the first call after construction or after Close sets things up; a repeated call
    // returns at once.
    if (opened)
        return;
    opened = true;
    if (painterOnly) {
        // Painted whole at every paint event.
        setAttribute(Qt::WA_OpaquePaintEvent);
    } else if (OpenGLAvailable()) {
        surface = new OpenGLCanvasSurface(this);
        surface->setGeometry(rect());
        surface->show();
    } else {
        // The fallback paints the whole area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    mAntialiasing = true;
    canwork = true;
    emit Open();
    // Draws the first frame now that canwork is set.
    Refresh(true);
}

void OpenGLCanvas::Close()
{
    if (!opened)
        return;
    canwork = false;
    // Deleting the child surface ends OpenGL drawing: usesOpenGL turns false, and because opened
    // is cleared, open can build everything again.
    delete surface;
    surface = nullptr;
    fallback = QImage();
    opened = false;
    emit CloseEvent();
}

void OpenGLCanvas::setBackColor(const QColor& colour)
{
    mBackcolor = colour;
    Refresh(true);
}

void OpenGLCanvas::setAntialiasing(bool on)
{
    mAntialiasing = on;
    Refresh(true);
}

void OpenGLCanvas::Refresh(bool clear)
{
    if (!canwork)
        return;
    // The OpenGL path only schedules a paint. The fallback draws into its picture now and shows it
    // at the next paint.
    if (surface) {
        surface->clearNext = clear;
        surface->update();
    } else if (painterOnly) {
        update();
    } else {
        renderFallback(clear);
        update();
    }
}

void OpenGLCanvas::renderGL(QOpenGLFunctions* gl, QOpenGLFunctions_1_1* gl11, bool clear)
{
    // Viewport and scissor are in device pixels: a 200 x 100 canvas at ratio 2 gives 400 x 200.
    const qreal dpr = surface ? surface->devicePixelRatioF() : 1.0;
    const int W = qRound(width() * dpr);
    const int H = qRound(height() * dpr);
    const QColor wnd = window()->palette().color(QPalette::Window);
    // Scissoring stays on for the pass so that FillRectangle's clears can be limited to its
    // rectangle. Blending makes the alpha passed to DrawLine and FillRectangle take effect.
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glEnable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glViewport(0, 0, W, H);
    gl->glScissor(0, 0, W, H);
    // The framebuffer of the widget is not kept between frames, so it is
    // always cleared; the window's colour is what shows under partial drawing.
    Q_UNUSED(clear);
    gl->glClearColor(wnd.redF(), wnd.greenF(), wnd.blueF(), 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (gl11) {
        if (mAntialiasing) {
            gl11->glEnable(GL_POINT_SMOOTH);
            gl11->glEnable(GL_LINE_SMOOTH);
        } else {
            gl11->glDisable(GL_POINT_SMOOTH);
            gl11->glDisable(GL_LINE_SMOOTH);
        }
    }
    // Drawing calls reach OpenGL only during UpdateMe. Outside a pass both pointers are null, and
    // DrawLine and FillRectangle issue no OpenGL calls.
    currentGL = gl;
    currentGL11 = gl11;
    UpdateMe();
    currentGL = nullptr;
    currentGL11 = nullptr;
    gl->glFlush();
}

void OpenGLCanvas::renderFallback(bool clear)
{
    const qreal dpr = devicePixelRatioF();
    // At least one pixel each way, so a zero-sized canvas still gets a valid picture.
    const QSize px(qMax(1, qRound(width() * dpr)), qMax(1, qRound(height() * dpr)));
    // A picture of a new size starts with undefined contents, so it is cleared whatever the caller
    // asked.
    if (fallback.size() != px) {
        fallback = QImage(px, QImage::Format_RGB32);
        clear = true;
    }
    fallback.setDevicePixelRatio(dpr);
    QPainter p(&fallback);
    renderWithPainter(p, clear);
}

void OpenGLCanvas::renderWithPainter(QPainter& p, bool clear)
{
    if (clear)
        p.fillRect(QRect(QPoint(0, 0), size()), window()->palette().color(QPalette::Window));
    p.setRenderHint(QPainter::Antialiasing, mAntialiasing);
    currentPainter = &p;
    UpdateMe();
    currentPainter = nullptr;
}

void OpenGLCanvas::UpdateMe()
{
    if (currentGL11) {
        // The quad from (-1, -1) to (1, 1) covers the whole viewport in normalised coordinates.
        currentGL11->glColor3f(mBackcolor.redF(), mBackcolor.greenF(), mBackcolor.blueF());
        currentGL11->glBegin(GL_QUADS);
        currentGL11->glVertex2f(-1, -1);
        currentGL11->glVertex2f(1, -1);
        currentGL11->glVertex2f(1, 1);
        currentGL11->glVertex2f(-1, 1);
        currentGL11->glEnd();
    } else {
        FillRectangle(0, 0, width(), height(), mBackcolor, 1.0);
    }
}

void OpenGLCanvas::DrawLine(double x1, double y1, double x2, double y2, const QColor& colour, double alpha)
{
    const double W = width();
    const double H = height();
    if (currentGL11 && W > 0 && H > 0) {
        currentGL11->glColor4f(colour.redF(), colour.greenF(), colour.blueF(), float(alpha));
        currentGL11->glBegin(GL_LINES);
        // Canvas pixels become normalised coordinates with y flipped: on a 200 x 100 canvas, (50,
        // 25) becomes (-0.5, 0.5).
        currentGL11->glVertex2f(float(2 * x1 / W - 1), float(1 - 2 * y1 / H));
        currentGL11->glVertex2f(float(2 * x2 / W - 1), float(1 - 2 * y2 / H));
        currentGL11->glEnd();
    } else if (currentPainter) {
        QColor c = colour;
        c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
        currentPainter->setPen(c);
        currentPainter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
}

void OpenGLCanvas::FillRectangle(double x, double y, double w, double h, const QColor& colour, double alpha)
{
    const double W = width();
    const double H = height();
    if (currentGL11 && W > 0 && H > 0) {
        currentGL11->glColor4f(colour.redF(), colour.greenF(), colour.blueF(), float(alpha));
        currentGL11->glBegin(GL_QUADS);
        currentGL11->glVertex2f(float(2 * x / W - 1), float(1 - 2 * y / H));
        currentGL11->glVertex2f(float(2 * (x + w) / W - 1), float(1 - 2 * y / H));
        currentGL11->glVertex2f(float(2 * (x + w) / W - 1), float(1 - 2 * (y + h) / H));
        currentGL11->glVertex2f(float(2 * x / W - 1), float(1 - 2 * (y + h) / H));
        currentGL11->glEnd();
    } else if (currentGL && surface) {
        const qreal dpr = surface->devicePixelRatioF();
        const int px = qRound(x * dpr);
        // OpenGL counts y from the bottom: with H 100, y 10, h 20 and ratio 2, the scissor starts
        // at 140 device pixels.
        const int py = qRound((H - y - h) * dpr);
        currentGL->glScissor(px, py, qRound(w * dpr), qRound(h * dpr));
        currentGL->glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1.0f);
        currentGL->glClear(GL_COLOR_BUFFER_BIT);
        // Puts back the full-canvas scissor so that later draws in the pass are not clipped to
        // this rectangle.
        currentGL->glScissor(0, 0, qRound(W * dpr), qRound(H * dpr));
    } else if (currentPainter) {
        QColor c = colour;
        c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
        currentPainter->fillRect(QRectF(x, y, w, h), c);
    }
}

QImage OpenGLCanvas::GetPDFPicture()
{
    if (width() <= 0 || height() <= 0)
        return {};
    if (surface) {
        surface->clearNext = true;
        // grabFramebuffer has the surface render a frame and returns that frame.
        return surface->grabFramebuffer();
    }
    // Renders a fresh picture so the copy matches the current state.
    if (canwork)
        renderFallback(true);
    // Before opening there is no picture, so the result is black at the canvas's size.
    if (fallback.isNull()) {
        QImage blank(size(), QImage::Format_RGB32);
        blank.fill(Qt::black);
        return blank;
    }
    if (painterOnly) {
        // Such a canvas keeps no picture of its own between paints.
        QImage picture = fallback;
        fallback = QImage();
        return picture;
    }
    return fallback;
}

void OpenGLCanvas::paintEvent(QPaintEvent*)
{
    if (surface)
        return;
    QPainter p(this);
    if (painterOnly) {
        if (canwork)
            renderWithPainter(p, true);
        return;
    }
    // Renders the picture first if none is held yet.
    if (fallback.isNull() && canwork)
        renderFallback(true);
    if (!fallback.isNull())
        p.drawImage(0, 0, fallback);
}

void OpenGLCanvas::resizeEvent(QResizeEvent*)
{
    // With OpenGL the surface follows the new size. The fallback picture depends on the size, so
    // it is drawn again.
    if (surface)
        surface->setGeometry(rect());
    else if (canwork && !painterOnly)
        renderFallback(true);
}

void OpenGLCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    const int x = int(e->position().x());
    const int y = int(e->position().y());
    const qint64 now = colorSampleCanvas::Ticks();
    // The system double-click interval in sixtieths of a second, the unit of Ticks: 500 ms gives
    // 30.
    const qint64 dbl = qint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) * 60 / 1000;
    const bool inside = x >= 0 && x < width() && y >= 0 && y < height();
    // A release is the second half of a double click when it comes within that interval of the
    // last one, inside the canvas and within 5 pixels of it. pendingClick is then cleared, so a
    // third click starts a new pair.
    if (pendingClick && now - MouseUpTime <= dbl && inside
        && std::abs(x - MouseUpX) <= 5 && std::abs(y - MouseUpY) <= 5) {
        pendingClick = false;
        emit DoubleClick();
    } else {
        pendingClick = true;
        MouseUpTime = now;
        MouseUpX = x;
        MouseUpY = y;
    }
    // MouseUp follows every release, after DoubleClick when there is one.
    emit MouseUp(x, y);
}
