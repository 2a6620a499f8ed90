// Eyedropper and OpenGL canvas on a real display. Run under Xvfb (xcb) these
// read the screen and draw through Mesa; run headless (offscreen) the
// eyedropper part is skipped and the canvas must fall back to its own drawing.
#include "controls/pick/OpenGLCanvas.h"
#include "controls/pick/cvSPipette.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QOpenGLWidget>
#include <QTest>

namespace {

bool onScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A known picture: every pixel's colour follows from its position.
QRgb known(int x, int y) { return qRgb((x * 7 + y * 3) % 256, (x * 2 + y * 11) % 256, (x + y) % 256); }

class Backdrop : public QWidget {
public:
    Backdrop()
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage img(size(), QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, known(x, y));
        QPainter(this).drawImage(0, 0, img);
    }
};

// Draws a quarter of its area in a second colour, through the canvas's own calls.
class QuarterCanvas : public OpenGLCanvas {
public:
    void UpdateMe() override
    {
        OpenGLCanvas::UpdateMe();
        FillRectangle(0, 0, width() / 2.0, height() / 2.0, QColor(0xFF, 0xFF, 0x00), 1.0);
    }
};

}

class pickScreenTest : public QObject {
    Q_OBJECT
private slots:
    void eyedropperAveragesTheScreen();
    void canvasFillsWithBackColor();
    void painterOnlyCanvasNeedsNoOpenGL();
    void canvasSubclassDrawsInPixelCoordinates();
    void canvasDrawsNothingBeforeOpening();
};

void pickScreenTest::eyedropperAveragesTheScreen()
{
    if (!onScreen())
        QSKIP("needs an X11 display (run under xvfb-run)");
    Backdrop back;
    back.setGeometry(0, 0, 400, 300);
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    // Exposed is not yet drawn: wait until the screen shows the backdrop's pixels.
    const auto onScreenAt = [](int x, int y) {
        return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
    };
    QTRY_COMPARE(onScreenAt(150, 120), known(150, 120));
    QTRY_COMPARE(onScreenAt(143, 113), known(143, 113));
    cvSPipette pip;
    const QPoint at(150, 120);
    QCursor::setPos(at);
    QTRY_COMPARE(QCursor::pos(), at);
    QSignalSpy spy(&pip, &cvSPipette::ColorChanged);
    pip.SetAverage(3);
    QCOMPARE(spy.count(), 1);
    // Size 3 averages the screen pixels at offsets -2..0 round the pointer, truncated.
    int r = 0, g = 0, b = 0;
    for (int y = at.y() - 2; y <= at.y(); ++y)
        for (int x = at.x() - 2; x <= at.x(); ++x) {
            r += qRed(known(x, y));
            g += qGreen(known(x, y));
            b += qBlue(known(x, y));
        }
    QCOMPARE(spy[0][0].value<QColor>(), QColor(r / 9, g / 9, b / 9));
    // The capture holds the 13 x 13 pixels from offset -7.
    QCOMPARE(pip.capture().pixel(0, 0), known(at.x() - 7, at.y() - 7));
    QCOMPARE(pip.capture().pixel(12, 12), known(at.x() + 5, at.y() + 5));
}

void pickScreenTest::canvasFillsWithBackColor()
{
    QWidget host;
    host.resize(200, 150);
    OpenGLCanvas canvas;
    canvas.setParent(&host);
    canvas.setGeometry(10, 10, 120, 90);
    canvas.setBackColor(QColor(0x31, 0x76, 0xD6));   // before opening: stored only
    canvas.setAntialiasing(false);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    canvas.open();
    QCOMPARE(canvas.Antialiasing(), true);
    QCOMPARE(canvas.usesOpenGL(), onScreen() && OpenGLCanvas::OpenGLAvailable());
    if (onScreen())
        QVERIFY2(canvas.usesOpenGL(), "Xvfb with Mesa should give an OpenGL context");
    // The picture has the canvas's size in device pixels (twice the size at scale 2).
    const qreal dpr = canvas.devicePixelRatioF();
    QImage pic = canvas.GetPDFPicture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pic.size(), QSize(qRound(120 * dpr), qRound(90 * dpr)));
    QCOMPARE(pic.pixel(pic.width() / 2, pic.height() / 2), qRgb(0x31, 0x76, 0xD6));
    QCOMPARE(pic.pixel(0, 0), qRgb(0x31, 0x76, 0xD6));
    QCOMPARE(pic.pixel(pic.width() - 1, pic.height() - 1), qRgb(0x31, 0x76, 0xD6));
    canvas.setBackColor(QColor(0x20, 0x40, 0x60));
    pic = canvas.GetPDFPicture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pic.pixel(pic.width() / 2, pic.height() / 2), qRgb(0x20, 0x40, 0x60));
    QSignalSpy closed(&canvas, &OpenGLCanvas::CloseEvent);
    canvas.Close();
    QCOMPARE(closed.count(), 1);
    canvas.setBackColor(Qt::red);   // after closing: nothing draws, nothing crashes
}

// A canvas whose content is a flat fill is painted with QPainter, also where OpenGL is to
// be had: it makes no OpenGL surface, and the window shows its colour at every paint.
void pickScreenTest::painterOnlyCanvasNeedsNoOpenGL()
{
    QWidget host;
    host.resize(200, 150);
    OpenGLCanvas canvas;
    canvas.setParent(&host);
    canvas.setGeometry(10, 10, 120, 90);
    canvas.setPainterOnly(true);
    canvas.setBackColor(QColor(0x31, 0x76, 0xD6));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    canvas.open();
    QVERIFY(canvas.canWork());
    QVERIFY(!canvas.usesOpenGL());
    QVERIFY(canvas.findChildren<QOpenGLWidget*>().isEmpty());
    const auto shown = [&] {
        const QImage pic = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal d = pic.devicePixelRatio();
        return pic.pixel(qRound(70 * d), qRound(55 * d));
    };
    QCOMPARE(shown(), qRgb(0x31, 0x76, 0xD6));
    canvas.setBackColor(QColor(0x20, 0x40, 0x60));
    QCOMPARE(shown(), qRgb(0x20, 0x40, 0x60));
    const qreal dpr = canvas.devicePixelRatioF();
    const QImage pic = canvas.GetPDFPicture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pic.size(), QSize(qRound(120 * dpr), qRound(90 * dpr)));
    QCOMPARE(pic.pixel(pic.width() - 1, pic.height() - 1), qRgb(0x20, 0x40, 0x60));
    canvas.Close();
    canvas.setBackColor(Qt::red);
}

void pickScreenTest::canvasSubclassDrawsInPixelCoordinates()
{
    QWidget host;
    host.resize(220, 160);
    QuarterCanvas canvas;
    canvas.setParent(&host);
    canvas.setGeometry(0, 0, 200, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    canvas.open();
    canvas.setBackColor(QColor(0, 0, 0x80));
    const QImage pic = canvas.GetPDFPicture().convertToFormat(QImage::Format_RGB32);
    const qreal d = canvas.devicePixelRatioF();
    auto at = [&](int x, int y) { return pic.pixel(qRound(x * d), qRound(y * d)); };
    QCOMPARE(at(20, 20), qRgb(0xFF, 0xFF, 0x00));    // top-left quarter
    QCOMPARE(at(98, 48), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(at(102, 20), qRgb(0, 0, 0x80));
    QCOMPARE(at(20, 52), qRgb(0, 0, 0x80));
}

void pickScreenTest::canvasDrawsNothingBeforeOpening()
{
    OpenGLCanvas canvas;
    canvas.resize(50, 50);
    QVERIFY(!canvas.canWork());
    canvas.Refresh(true);
    canvas.DrawLine(0, 0, 50, 50, Qt::red, 1.0);   // no drawing pass: ignored
    canvas.FillRectangle(0, 0, 50, 50, Qt::red, 1.0);
    QVERIFY(!canvas.canWork());
}

QTEST_MAIN(pickScreenTest)
#include "pickScreen_test.moc"
