#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;
class QOpenGLFunctions;
class QOpenGLFunctions_1_1;
class OpenGLCanvasSurface;

// What a canvas drawn through OpenGL offers its subclasses: one method that draws
// the content.
class OpenGLInterface {
public:
    virtual ~OpenGLInterface() = default;
    virtual void UpdateMe() = 0;
};

// A canvas that draws through OpenGL (a QOpenGLWidget filling the canvas).
// Out of the box it fills itself with BackColor; a subclass draws other content
// by replacing UpdateMe, using DrawLine and FillRectangle in the canvas's own
// pixels (origin top left, y downwards).
//
// Where the platform offers no OpenGL (no display, or the environment
// variable TAVORIN_NO_OPENGL set), the canvas draws the same content with
// QPainter into a picture of its own and shows that instead; where the
// driver fails to make a context, nothing is drawn: nothing issues OpenGL
// calls without a current context.
class OpenGLCanvas : public QWidget, public OpenGLInterface {
    Q_OBJECT
public:
    explicit OpenGLCanvas(QWidget* parent = nullptr);
    ~OpenGLCanvas() override;

    // The control's opening: makes the drawing surface, switches antialiasing on,
    // raises Open. The host calls it once after placing the canvas.
    void open();
    // The control's closing: releases the drawing surface and raises Close.
    void Close();

    QColor BackColor() const { return mBackcolor; }
    void setBackColor(const QColor& colour);
    bool Antialiasing() const { return mAntialiasing; }
    void setAntialiasing(bool on);
    bool isRightClick = false;

    // Redraw now (with clear, the buffers are cleared first). Does nothing
    // before the canvas has opened.
    virtual void Refresh(bool clear);
    void UpdateMe() override;
    void DrawLine(double x1, double y1, double x2, double y2, const QColor& colour, double alpha);
    void FillRectangle(double x, double y, double width, double height, const QColor& colour, double alpha);
    // A copy of what the canvas shows, at its size in pixels.
    QImage GetPDFPicture();

    // A canvas whose content needs no OpenGL (a flat fill) draws it with QPainter straight
    // onto the widget at every paint, so opening it sets up no OpenGL context at all. Set
    // before open().
    void setPainterOnly(bool on) { painterOnly = on; }
    bool PainterOnly() const { return painterOnly; }

    // True when the canvas draws through OpenGL, false when it uses the fallback.
    bool usesOpenGL() const { return surface != nullptr; }
    bool canWork() const { return canwork; }
    // Whether the platform offers OpenGL to this process (a display, not switched off by
    // TAVORIN_NO_OPENGL); decided once, without making a context.
    static bool OpenGLAvailable();

signals:
    void Open();
    void CloseEvent();
    void MouseUp(int x, int y);
    void DoubleClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    friend class OpenGLCanvasSurface;
    void renderGL(QOpenGLFunctions* gl, QOpenGLFunctions_1_1* gl11, bool clear);
    void renderFallback(bool clear);
    // One drawing pass with QPainter into a device of the canvas's size.
    void renderWithPainter(QPainter& p, bool clear);

    QColor mBackcolor = QColor(0, 0, 0);
    bool mAntialiasing = false;
    bool canwork = false;
    bool opened = false;
    bool pendingClear = true;
    bool painterOnly = false;
    OpenGLCanvasSurface* surface = nullptr;
    QImage fallback;

    // Set only while a drawing pass runs: where DrawLine and FillRectangle go.
    // Without the 1.1 functions (an OpenGL ES or core context) fills are made
    // with scissored clears and lines are left out.
    QOpenGLFunctions* currentGL = nullptr;
    QOpenGLFunctions_1_1* currentGL11 = nullptr;
    QPainter* currentPainter = nullptr;

    qint64 MouseUpTime = 0;
    int MouseUpX = 0;
    int MouseUpY = 0;
    bool pendingClick = false;
};
