/*
 * Tests cvSPipette through FakePipette, which overrides the pointer position and the screen grab
 * so that every sample comes from a test image. SetAverage and Update(false) capture around the
 * pointer and raise ColorChanged with the averaged colour. The tests check which offsets a size
 * covers, that the average is truncated, when a capture is skipped, and what view() draws.
 */
#include "controls/pick/cvSPipette.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// An eyedropper that reads a picture of our own instead of the screen.
class FakePipette : public cvSPipette {
public:
    // Pixels outside this image come back black from grabScreen, so an empty image gives an
    // all-black grab.
    QImage screen;   // the "screen", read at global coordinates
    QPoint mouse {100, 100};

protected:
    QPoint globalMousePos() const override { return mouse; }
    QImage grabScreen(const QPoint& topLeft) const override
    {
        // A fixed 13-by-13 grab from topLeft; each pixel is copied from screen where it lies
        // inside it, and otherwise stays black.
        QImage out(13, 13, QImage::Format_RGB32);
        out.fill(Qt::black);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                const QPoint p = topLeft + QPoint(x, y);
                if (screen.rect().contains(p))
                    out.setPixel(x, y, screen.pixel(p));
            }
        return out;
    }
};

QImage flat(QColor c)
{
    QImage img(300, 300, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

}

class cvSPipetteTest : public QObject {
    Q_OBJECT
private slots:
    void sizeOneReadsPixelLeftAndAbovePointer();
    void averageIsTruncated();
    void stillMouseCapturesNothing();
    void firstWhiteAverageRaisesNothing();
    void markerFramesAveragedCells();
    void blankShowsCheckerboard();
};

void cvSPipetteTest::sizeOneReadsPixelLeftAndAbovePointer()
{
    FakePipette p;
    p.screen = flat(Qt::gray);
    p.screen.setPixel(99, 99, qRgb(10, 20, 30));   // one left of and one above (100, 100)
    QSignalSpy spy(&p, &cvSPipette::ColorChanged);
    p.SetAverage(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].value<QColor>(), QColor(10, 20, 30));
    // Size 11 covers the screen offsets -6..+4 round the pointer.
    p.screen = flat(Qt::black);
    for (int y = 94; y <= 104; ++y)
        for (int x = 94; x <= 104; ++x)
            p.screen.setPixel(x, y, qRgb(200, 100, 50));
    // The pointer is moved away before SetAverage and back before Update, because Update(false)
    // captures only after the pointer has moved.
    p.mouse = {101, 101};
    p.SetAverage(11);
    p.mouse = {100, 100};
    p.Update(false);
    QCOMPARE(p.lastColor(), QColor(200, 100, 50));
}

void cvSPipetteTest::averageIsTruncated()
{
    FakePipette p;
    p.screen = flat(Qt::black);
    // Nine cells of size 3 round (99, 99) whose reds sum to 2294.
    int reds[9] = {255, 255, 255, 255, 255, 255, 255, 255, 254};
    int k = 0;
    for (int y = 98; y <= 100; ++y)
        for (int x = 98; x <= 100; ++x)
            p.screen.setPixel(x, y, qRgb(reds[k++], 0, 0));
    QSignalSpy spy(&p, &cvSPipette::ColorChanged);
    p.SetAverage(3);
    QCOMPARE(spy.count(), 1);
    // 2294 / 9 ≈ 254.9, truncated to 254 rather than rounded to 255.
    QCOMPARE(spy[0][0].value<QColor>().red(), 254);
}

void cvSPipetteTest::stillMouseCapturesNothing()
{
    FakePipette p;
    p.screen = flat(QColor(1, 2, 3));
    QSignalSpy spy(&p, &cvSPipette::ColorChanged);
    p.SetAverage(1);
    QCOMPARE(spy.count(), 1);
    p.screen = flat(QColor(9, 9, 9));
    // The pointer has not moved, so the new screen is not read and no signal is raised.
    p.Update(false);
    QCOMPARE(spy.count(), 0 + 1);   // pointer did not move: no capture
    p.mouse += QPoint(1, 0);
    p.Update(false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(p.lastColor(), QColor(9, 9, 9));
}

void cvSPipetteTest::firstWhiteAverageRaisesNothing()
{
    FakePipette p;
    p.screen = flat(Qt::white);
    QSignalSpy spy(&p, &cvSPipette::ColorChanged);
    // On an all-white screen, the first capture at size 5 raises no ColorChanged.
    p.SetAverage(5);
    QCOMPARE(spy.count(), 0);
}

void cvSPipetteTest::markerFramesAveragedCells()
{
    FakePipette p;
    p.screen = flat(Qt::black);
    p.SetAverage(3);
    const QImage& v = p.view();
    // Size 3 averages cells 5..7: the outline runs from 30 to 47.
    QCOMPARE(v.pixel(30, 35), qRgb(0xFF, 0x77, 0x77));
    QCOMPARE(v.pixel(47, 35), qRgb(0xFF, 0x77, 0x77));
    QCOMPARE(v.pixel(35, 30), qRgb(0xFF, 0x77, 0x77));
    QCOMPARE(v.pixel(35, 47), qRgb(0xFF, 0x77, 0x77));
    QVERIFY(v.pixel(48, 35) != qRgb(0xFF, 0x77, 0x77));
    QCOMPARE(v.pixel(28, 38), qRgb(0xFF, 0x77, 0x77));   // tick 2 px out on row 38
}

void cvSPipetteTest::blankShowsCheckerboard()
{
    FakePipette p;
    QSignalSpy spy(&p, &cvSPipette::ColorChanged);
    // With nothing captured, Update(true) raises nothing and fills view() with 0xBF and 0xFF
    // cells.
    p.Update(true);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(p.view().pixel(4, 4), qRgb(0xBF, 0xBF, 0xBF));
    QCOMPARE(p.view().pixel(9, 4), qRgb(0xFF, 0xFF, 0xFF));
}

QTEST_MAIN(cvSPipetteTest)
#include "cvSPipette_test.moc"
