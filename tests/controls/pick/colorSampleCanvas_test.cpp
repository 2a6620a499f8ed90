/*
 * Drives a colorSampleCanvas with synthetic mouse events and direct calls, then checks its
 * signals, its hlcs values and the pixels of myPicture(). Drag tests press at one point and move
 * with the left button held, with Alt choosing hue instead of chroma for horizontal moves. The
 * expected numbers follow from the size given to each Swatch. Drawing tests set flags such as
 * RoundMask or DrawRightBorder, call DrawMe or SetColor, and read single pixels. The last test
 * replays the same steps on two canvases, one painted after every step and one only at the end,
 * and compares what they show.
 */
#include "controls/pick/colorSampleCanvas.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// Sends the event with sendEvent, so the handlers and any signals have run by the time the helper
// returns; the global position comes from the widget's own mapping.
void press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
{
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), b, b, m);
    QCoreApplication::sendEvent(w, &e);
}
void drag(QWidget* w, QPoint p, Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers m = {})
{
    // A move reports NoButton as the acting button and carries the held buttons separately; the
    // modifiers are how the drag tests choose hue.
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, m);
    QCoreApplication::sendEvent(w, &e);
}
void release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
{
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), b, Qt::NoButton, m);
    QCoreApplication::sendEvent(w, &e);
}

// The state the drag and click tests start from: sized first, isHLCMobile set, then opened;
// pressOnPlainSwatchWithoutHandlerGetsNoRelease uses a canvas without the flag.
struct Swatch {
    colorSampleCanvas c;
    explicit Swatch(int w, int h)
    {
        c.resize(w, h);
        c.isHLCMobile = true;
        c.open();
    }
};

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y); }

}

class colorSampleCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void dragSteps_data();
    void dragSteps();
    void hueWrapsOnceAndLightnessChromaClamp();
    void stillMouseRaisesNothing();
    void softUpdateAndReleaseStep();
    void doubleClickDistanceAndTime();
    void pressOnPlainSwatchWithoutHandlerGetsNoRelease();
    void tinySwatchIgnoresDrags();
    void drawingPlainRightBorderAndRoundMask();
    void drawingCompareModeAndLock();
    void dragOverlayOnlyWhileDragging();
    void undefinedShowsCheckerboard();
    void paintShowsTheLastDrawing_data();
    void paintShowsTheLastDrawing();

private:
    // Rows of paintShowsTheLastDrawing: the changes made in turn.
    QList<QList<std::function<void(colorSampleCanvas&)>>> sampleRows;
};

void colorSampleCanvasTest::dragSteps_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<double>("dH");
    QTest::addColumn<double>("dL");
    QTest::addColumn<double>("dC");
    // From (100, 40): 240 wide gives a scale of 225, 80 high a scale of 65.
    QTest::newRow("45 right, hue") << 240 << 80 << QPoint(145, 40) << true << -72.0 << 0.0 << 0.0;
    // The same 45 px without Alt moves chroma: 45 / 225 × 135 = 27, where the row above gives 45 /
    // 225 × 360 = 72 degrees of hue, negative because moving right lowers hue.
    QTest::newRow("45 right, chroma") << 240 << 80 << QPoint(145, 40) << false << 0.0 << 0.0 << 27.0;
    // Moving up raises lightness: 13 / 65 × 100 = 20.
    QTest::newRow("13 up, lightness") << 240 << 80 << QPoint(100, 27) << false << 0.0 << 20.0 << 0.0;
}

void colorSampleCanvasTest::dragSteps()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QPoint, to);
    QFETCH(bool, alt);
    QFETCH(double, dH);
    QFETCH(double, dL);
    QFETCH(double, dC);
    Swatch s(w, h);
    QSignalSpy spy(&s.c, &colorSampleCanvas::DeltaHLC);
    press(&s.c, {100, 40});
    drag(&s.c, to, Qt::LeftButton, alt ? Qt::AltModifier : Qt::NoModifier);
    QCOMPARE(spy.count(), 1);
    QVERIFY(std::abs(spy[0][0].toDouble() - dH) < 1e-9);
    QVERIFY(std::abs(spy[0][1].toDouble() - dL) < 1e-9);
    QVERIFY(std::abs(spy[0][2].toDouble() - dC) < 1e-9);
    // A live step carries true as its fourth argument; the soft signal in softUpdateAndReleaseStep
    // carries false.
    QCOMPARE(spy[0][3].toBool(), true);
    // The Alt modifier on the move leaves the canvas in hue mode, and without Alt it stays out of
    // it.
    QCOMPARE(s.c.isHueMode(), alt);
}

void colorSampleCanvasTest::hueWrapsOnceAndLightnessChromaClamp()
{
    // 375 wide gives a horizontal scale of 360 px and 80 high a vertical one of 65, each 15 px
    // less than the size, as in dragSteps_data.
    Swatch s(375, 80);
    struct Case { double h0, L0, C0; int dx, dy; bool hue; double h1, L1, C1; };
    // dx of 360 px is a full turn (or 135 chroma); dy of 65 px is 100 lightness.
    const Case cases[] = {
        {350, 50, 50, -20, 0, true, 10, 50, 50},                                // +20 degrees
        {5, 50, 50, 10, 0, true, 355, 50, 50},                                  // -10 degrees
        {360, 50, 50, 0, -1, false, 360, 51.538, 50},                           // exactly 360 stays
        {95, 95, 5, 0, -13, false, 95, 100, 5},                                 // lightness stops at 100
        {95, 50, 5, -20, 0, false, 95, 50, 0},                                  // chroma stops at 0
        {95, 50, 130, 30, 0, false, 95, 50, 135},                               // chroma stops at 135
    };
    for (const Case& c : cases) {
        s.c.hlcs = {c.h0, c.L0, c.C0, 0};
        press(&s.c, {100, 40});
        // Worked cases: 350 with dx −20 gives 370, wrapped once to 10; 5 with dx +10 gives −5,
        // wrapped to 355; 1 px up adds 100 / 65 ≈ 1.538; lightness 95 + 20 is held at 100; chroma
        // 5 − 20 / 360 × 135 = −2.5 is held at 0, and 130 + 11.25 is held at 135.
        drag(&s.c, {100 + c.dx, 40 + c.dy}, Qt::LeftButton, c.hue ? Qt::AltModifier : Qt::NoModifier);
        QVERIFY2(std::abs(s.c.hlcs[0] - c.h1) < 0.2, qPrintable(QString::number(s.c.hlcs[0])));
        QVERIFY2(std::abs(s.c.hlcs[1] - c.L1) < 0.01, qPrintable(QString::number(s.c.hlcs[1])));
        QVERIFY2(std::abs(s.c.hlcs[2] - c.C1) < 0.2, qPrintable(QString::number(s.c.hlcs[2])));
        // Releasing ends the drag, so the next case's press starts a new drag from its own values.
        release(&s.c, {100 + c.dx, 40 + c.dy});
    }
}

void colorSampleCanvasTest::stillMouseRaisesNothing()
{
    Swatch s(240, 80);
    QSignalSpy spy(&s.c, &colorSampleCanvas::DeltaHLC);
    QSignalSpy clicks(&s.c, &colorSampleCanvas::DoubleClick);
    press(&s.c, {50, 40});
    // A move to the pressed point itself is no drag, so no delta is raised, either during the move
    // or at the release.
    drag(&s.c, {50, 40});
    QCOMPARE(spy.count(), 0);
    release(&s.c, {50, 40});
    QCOMPARE(spy.count(), 0);   // no drag: a click
}

void colorSampleCanvasTest::softUpdateAndReleaseStep()
{
    Swatch s(240, 80);
    // With liveUpdate off, moves raise only DeltaHLCSoft, and the live DeltaHLC comes once, at
    // release.
    s.c.liveUpdate = false;
    QSignalSpy live(&s.c, &colorSampleCanvas::DeltaHLC);
    QSignalSpy soft(&s.c, &colorSampleCanvas::DeltaHLCSoft);
    QSignalSpy up(&s.c, &colorSampleCanvas::MouseUp);
    press(&s.c, {100, 40});
    drag(&s.c, {110, 40});
    QCOMPARE(soft.count(), 1);
    QCOMPARE(soft[0][3].toBool(), false);
    QCOMPARE(live.count(), 0);
    // The release scales by the full width: 24 px of 240 gives 13.5 chroma.
    release(&s.c, {134, 40});
    // The 24 px are counted from the last move at (110, 40), not from the press at (100, 40).
    QCOMPARE(live.count(), 1);
    QVERIFY(std::abs(live[0][2].toDouble() - 13.5) < 1e-9);
    QCOMPARE(live[0][3].toBool(), true);
    // The same release raises MouseUp once and clears isDRAGGING.
    QCOMPARE(up.count(), 1);
    QCOMPARE(s.c.isDRAGGING, false);
}

void colorSampleCanvasTest::doubleClickDistanceAndTime()
{
    qint64 now = 1000;
    // Replaces the clock with a value the test advances by hand, so the intervals are exact; it is
    // cleared at the end because the lambda refers to this function's local now.
    colorSampleCanvas::TickSource = [&now] { return now; };
    Swatch s(240, 80);
    s.c.doubleClickTime = 30;
    QSignalSpy dbl(&s.c, &colorSampleCanvas::DoubleClick);
    press(&s.c, {50, 40});
    release(&s.c, {50, 40});
    now += 30;   // exactly the interval, 3 px away: a double click
    press(&s.c, {53, 40});
    release(&s.c, {53, 40});
    QCOMPARE(dbl.count(), 1);
    now += 5;    // a quick third click again, since every click is the new reference
    // 3 px straight down from (53, 40) and 5 after the last click: within both limits, so this is
    // a double click again.
    press(&s.c, {53, 43});
    release(&s.c, {53, 43});
    QCOMPARE(dbl.count(), 2);
    now += 5;    // 4 px away: no double click
    // 4 px right of (53, 43): beyond the distance limit, although only 5 later.
    press(&s.c, {57, 43});
    release(&s.c, {57, 43});
    QCOMPARE(dbl.count(), 2);
    // A press with drag is no click: the next click compares with (57, 43).
    now += 5;
    press(&s.c, {57, 43});
    drag(&s.c, {80, 43});
    release(&s.c, {80, 43});
    // (58, 43) is 1 px from the click at (57, 43) and comes at 1045 against 1040, so it pairs with
    // that click and not with the dragged press.
    press(&s.c, {58, 43});
    release(&s.c, {58, 43});
    QCOMPARE(dbl.count(), 3);
    colorSampleCanvas::TickSource = nullptr;
}

void colorSampleCanvasTest::pressOnPlainSwatchWithoutHandlerGetsNoRelease()
{
    colorSampleCanvas c;
    c.resize(100, 60);
    // No isHLCMobile and, for now, no MouseDownHandler: the press raises FirstMouseDown, but its
    // release raises no MouseUp.
    c.open();
    QSignalSpy first(&c, &colorSampleCanvas::FirstMouseDown);
    QSignalSpy up(&c, &colorSampleCanvas::MouseUp);
    press(&c, {10, 10});
    release(&c, {10, 10});
    QCOMPARE(first.count(), 1);
    QCOMPARE(up.count(), 0);
    // Once a handler that returns true is set, the release after a press raises MouseUp.
    c.MouseDownHandler = [](int, int) { return true; };
    press(&c, {10, 10});
    release(&c, {10, 10});
    QCOMPARE(up.count(), 1);
}

void colorSampleCanvasTest::tinySwatchIgnoresDrags()
{
    // 15 by 15 leaves nothing of the 15-px gap between size and scale seen above; a move then
    // raises no delta, and every entry of hlcs stays finite.
    Swatch s(15, 15);
    QSignalSpy spy(&s.c, &colorSampleCanvas::DeltaHLC);
    press(&s.c, {5, 5});
    drag(&s.c, {10, 2});
    QCOMPARE(spy.count(), 0);
    for (double v : s.c.hlcs)
        QVERIFY(std::isfinite(v));
}

void colorSampleCanvasTest::drawingPlainRightBorderAndRoundMask()
{
    colorSampleCanvas c;
    c.resize(40, 30);
    c.RoundMask = false;
    c.DrawRightBorder = false;
    c.open();
    c.SetColor(0, 50, 0, QColor(0x12, 0x34, 0x56), false);
    const QImage& p = c.myPicture();
    for (QPoint pt : {QPoint(0, 0), QPoint(39, 0), QPoint(39, 29), QPoint(20, 15)})
        QCOMPARE(at(p, pt.x(), pt.y()), qRgb(0x12, 0x34, 0x56));
    // DrawRightBorder alone repaints only the last column, 39, in 0x7F grey, leaving column 38 and
    // the top edge in the colour; a flag shows only at the next DrawMe.
    c.DrawRightBorder = true;
    c.DrawMe();
    QCOMPARE(at(c.myPicture(), 39, 15), qRgb(0x7F, 0x7F, 0x7F));
    QCOMPARE(at(c.myPicture(), 38, 15), qRgb(0x12, 0x34, 0x56));
    QCOMPARE(at(c.myPicture(), 20, 0), qRgb(0x12, 0x34, 0x56));
    // The round mask clears the corner to alpha 0 and draws a 0x8D outline along the top edge,
    // while the inside stays opaque.
    c.RoundMask = true;
    c.DrawMe();
    QCOMPARE(qAlpha(c.myPicture().pixel(0, 0)), 0);          // round corner is transparent
    QCOMPARE(qAlpha(c.myPicture().pixel(20, 15)), 255);
    QCOMPARE(c.myPicture().pixel(20, 0), qRgb(0x8D, 0x8D, 0x8D));   // outline
}

void colorSampleCanvasTest::drawingCompareModeAndLock()
{
    colorSampleCanvas c;
    c.resize(100, 40);
    c.isSingle = false;
    c.RoundMask = false;
    c.open();
    // Before any second colour is set, the first colour fills both halves and secondInited stays
    // false.
    c.SetColor(0, 0, 0, Qt::red, false);
    QCOMPARE(c.secondInited, false);
    QCOMPARE(c.myPicture().pixel(75, 10), qRgb(255, 0, 0));   // whole swatch is the first colour
    // Lock sets the tooltip and sends the following SetColor calls to the second colour, the right
    // half.
    c.Lock(QStringLiteral("Endfarbe"));
    QCOMPARE(c.toolTip(), QStringLiteral("Endfarbe"));
    c.SetColor(0, 0, 0, Qt::blue, false);
    QVERIFY(c.secondInited);
    QCOMPARE(c.myPicture().pixel(25, 10), qRgb(255, 0, 0));
    QCOMPARE(c.myPicture().pixel(75, 10), qRgb(0, 0, 255));
    // The selector cut-out lets the background through in part (mask 0x44).
    QCOMPARE(qAlpha(c.myPicture().pixel(50, 20)), 255 - 0x44);
    // Unlock with an empty text keeps the tooltip from Lock, and SetColor goes back to the left
    // half while the right half keeps its blue.
    c.Unlock(QString());
    QCOMPARE(c.toolTip(), QStringLiteral("Endfarbe"));
    c.SetColor(0, 0, 0, Qt::green, false);
    QCOMPARE(c.myPicture().pixel(25, 10), qRgb(0, 255, 0));
    QCOMPARE(c.myPicture().pixel(75, 10), qRgb(0, 0, 255));
}

void colorSampleCanvasTest::dragOverlayOnlyWhileDragging()
{
    Swatch s(240, 80);
    s.c.RoundMask = false;
    s.c.DrawRightBorder = false;
    // SetColor draws at once; with no drag there is no crosshair, so (0, 40) shows the plain
    // colour.
    s.c.SetColor(0, 100, 0, QColor(10, 10, 10), false);
    // Lightness 100, chroma 0: the crosshair crosses the top-left corner.
    QCOMPARE(s.c.myPicture().pixel(0, 40), qRgb(10, 10, 10));
    press(&s.c, {100, 40});
    // DrawMe repaints in the dragging state that the press entered.
    s.c.DrawMe();
    const QRgb grey = QColor::fromHsvF(0, 0, 0.5f).rgb();   // L above 80
    QCOMPARE(s.c.myPicture().pixel(0, 40), grey);               // vertical line at x = 0
    QCOMPARE(s.c.myPicture().pixel(120, 0), grey);              // horizontal line at y = 0
    release(&s.c, {100, 40});
    // The release redraws without the overlay, with no DrawMe needed.
    QCOMPARE(s.c.myPicture().pixel(0, 40), qRgb(10, 10, 10));
}

void colorSampleCanvasTest::undefinedShowsCheckerboard()
{
    colorSampleCanvas c;
    c.resize(24, 48);
    c.RoundMask = false;
    c.DrawRightBorder = false;
    c.open();
    c.SetColor(0, 0, 0, Qt::black, false);
    // SetUndefined covers the top 24-by-24 square with alternating 0xBF and 0xFF cells.
    c.SetUndefined();
    QCOMPARE(c.myPicture().pixel(1, 1), qRgb(0xBF, 0xBF, 0xBF));
    QCOMPARE(c.myPicture().pixel(7, 1), qRgb(0xFF, 0xFF, 0xFF));
    QCOMPARE(c.myPicture().pixel(7, 7), qRgb(0xBF, 0xBF, 0xBF));
    // Higher than wide: only the top square is covered.
    QCOMPARE(c.myPicture().pixel(5, 40), qRgb(0, 0, 0));
}

// The swatch is drawn at its next paint as it was when last asked to draw: whether the window
// painted after each change or only at the end, it shows the same pixels. A setting changed
// without asking for a drawing shows only with the next drawing.
void colorSampleCanvasTest::paintShowsTheLastDrawing_data()
{
    using Step = std::function<void(colorSampleCanvas&)>;
    // The only data column is an index into sampleRows, which holds the std::function steps; the
    // test function looks them up by that index.
    QTest::addColumn<int>("row");
    const auto colour = [](QRgb c, bool second) {
        return Step([c, second](colorSampleCanvas& s) { s.SetColor(120, 40, 30, QColor(c), second); });
    };
    // Steps ending in DrawMe ask for a drawing; quietColour and quietBorder only change fields, so
    // their effect waits for the next drawing call.
    const Step pair = [](colorSampleCanvas& s) { s.isSingle = false; s.DrawMe(); };
    const Step lock = [](colorSampleCanvas& s) { s.Lock(QString()); };
    const Step unlock = [](colorSampleCanvas& s) { s.Unlock(QString()); };
    const Step taller = [](colorSampleCanvas& s) { s.Resize(200, 150); };
    const Step flat = [](colorSampleCanvas& s) { s.RoundMask = false; s.DrawMe(); };
    const Step quietColour = [](colorSampleCanvas& s) { s.firstColor = QColor(0, 0xA0, 0); };
    const Step quietBorder = [](colorSampleCanvas& s) { s.DrawRightBorder = false; s.RoundMask = false; };
    const Step undefined = [](colorSampleCanvas& s) { s.SetUndefined(); };
    const Step collapsed = [](colorSampleCanvas& s) { s.Resize(0, 0); };
    struct Row { const char* name; QList<Step> steps; };
    const QList<Row> rows = {
        {"colours one after another", {colour(0xFF0000, false), colour(0x00FF00, false), colour(0x3366CC, false)}},
        {"compare mode locked and unlocked", {pair, colour(0xFF0000, false), lock, colour(0x0000FF, false), unlock,
            colour(0x00FF00, false)}},
        {"resized", {colour(0x808000, false), taller, flat}},
        {"a setting changed without drawing", {colour(0xFF0000, false), quietColour, quietBorder}},
        {"the quiet setting drawn later", {colour(0xFF0000, false), quietBorder, colour(0x0000FF, false)}},
        {"undefined after a colour", {colour(0xFF0000, false), taller, undefined}},
        {"undefined twice, then a colour", {colour(0xFF0000, false), undefined, undefined, flat, undefined, colour(0x00FF00, false)}},
        {"undefined twice", {colour(0xFF0000, false), undefined, flat, undefined}},
        {"collapsed and grown again", {colour(0xFF0000, false), collapsed, taller}},
    };
    // Cleared first, so the indices start at 0 each time the data function runs.
    sampleRows.clear();
    for (const Row& r : rows) {
        QTest::newRow(r.name) << int(sampleRows.size());
        sampleRows.append(r.steps);
    }
}

void colorSampleCanvasTest::paintShowsTheLastDrawing()
{
    QFETCH(int, row);
    // Shows the canvas's own window and grabs the widget, converted to ARGB32 so that both grabs
    // compare in one format.
    const auto shown = [](colorSampleCanvas& s) {
        s.window()->show();
        return s.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QWidget paintedWindow, quietWindow;
    colorSampleCanvas painted(&paintedWindow), quiet(&quietWindow);
    for (colorSampleCanvas* s : {&painted, &quiet}) {
        s->resize(120, 60);
        s->open();
    }
    // The painted canvas is shown once before any step and again after each one; the quiet canvas
    // is shown only at the end.
    shown(painted);
    for (const auto& step : sampleRows[row]) {
        step(painted);
        shown(painted);
        step(quiet);
    }
    // Both the stored picture and the grab must match, so painting in between changes nothing that
    // is drawn.
    QCOMPARE(quiet.myPicture(), painted.myPicture());
    QCOMPARE(shown(quiet), shown(painted));
}

QTEST_MAIN(colorSampleCanvasTest)
#include "colorSampleCanvas_test.moc"
