/*
 * Qt Test cases for the two harmony drawing widgets. HCanvas draws colours as flower petals (type
 * 0) or as columns. It maps pixels to petal indexes and emits signals for double clicks and Shift
 * drags. modifierCanvas is the curve editor with draggable knobs. Several tests compare what
 * grab() shows with Render() or picture() after a series of changes, so the screen must match a
 * fresh drawing of the current state in any order. Tests set the static hooks Clock,
 * DoubleClickInterval and SetTrimOutside.
 */
#include "harmony/ui/HCanvas.h"
#include "harmony/ui/modifierCanvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>

class HarmonyCanvasesTest : public QObject {
    Q_OBJECT

    static QVector<QColor> colours(int n)
    {
        // Spreads n hues evenly at saturation and value 200 with integer degrees: n = 6 gives 0,
        // 60, …, 300; n = 13 gives 0, 27, 55, ….
        QVector<QColor> c;
        for (int i = 0; i < n; ++i)
            c << QColor::fromHsv(i * 360 / n, 200, 200);
        return c;
    }

private slots:
    void flowerHitTest()
    {
        HCanvas f;
        // At 540x548 the flower's centre is pixel (270, 274), which at() is built around.
        f.resize(540, 548);
        struct Case {
            const char* row;
            int type, count, rotation, x, y, index;
        };
        // Maps an angle in degrees, counter-clockwise from the right with y up, to a widget pixel
        // at radius r: at(0) is (470, 274) and at(90) is (270, 74).
        auto at = [](double degrees, double r = 200) {
            const double a = degrees * M_PI / 180;
            return QPoint(static_cast<int>(std::lround(270 + r * std::cos(a))), static_cast<int>(std::lround(274 - r * std::sin(a))));
        };
        // In columns, five across 540 pixels meet between x 108 and 109. In the flower, petal i is
        // centred on rotation + i·360/n and reaches half a petal to either side. With 3 petals at
        // rotation 30, petal 0 spans −30° to 90°, so 335° and 85° hit it and 95° hits petal 1.
        const Case cases[] = {
            {"columns: x 108 is petal 0", 1, 5, 0, 108, 10, 0},
            {"columns: x 109 is petal 1", 1, 5, 0, 109, 10, 1},
            {"columns: x 0 is none", 2, 5, 0, 0, 10, -1},
            {"flower: above the centre", 0, 4, 0, 270, 20, 1},
            {"flower: below the centre", 0, 4, 0, 270, 530, 3},
            {"flower: 44 degrees", 0, 4, 0, at(44).x(), at(44).y(), 0},
            {"flower: 46 degrees", 0, 4, 0, at(46).x(), at(46).y(), 1},
            {"flower: the centre pixel", 0, 4, 0, 270, 274, 0},
            {"flower: rotation 30, 335 degrees", 0, 3, 30, at(335).x(), at(335).y(), 0},
            {"flower: rotation 30, 85 degrees", 0, 3, 30, at(85).x(), at(85).y(), 0},
            {"flower: rotation 30, 95 degrees", 0, 3, 30, at(95).x(), at(95).y(), 1},
        };
        for (const Case& c : cases) {
            f.setHtype(c.type);
            f.Init(colours(c.count), c.rotation);
            QVERIFY2(f.getpetalindex(c.x, c.y) == c.index, c.row);
        }
        // An empty flower hits nothing and draws only its frame.
        f.Init({}, 0);
        QCOMPARE(f.getpetalindex(100, 100), -1);
        const QImage img = f.Render(f.size());
        QCOMPARE(img.pixelColor(270, 274), QColor(Qt::white));
        // A hover index beyond an empty flower must still render without failing.
        f.setOverIndex(7);
        QVERIFY(!f.Render(f.size()).isNull());
    }

    // The flower is drawn when it is shown: after changes of colours, kind, hover, smoothing
    // and size in any order the canvas shows what drawing its last state gives.
    void flowerShowsItsLatestState()
    {
        HCanvas f;
        f.resize(540, 548);
        const std::function<void()> steps[] = {
            [&] { f.Init(colours(6), 0); },     [&] { f.setOverIndex(2); },
            [&] { f.setHtype(1); },             [&] { f.resize(300, 320); },
            [&] { f.Init(colours(3), 40); },    [&] { f.setHtype(0); },
            [&] { f.setAntialiasing(false); },  [&] { f.setOverIndex(-1); },
        };
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            steps[i]();
            // Both images are brought to one format before comparing, so equality depends only on
            // size and pixels.
            QVERIFY2(f.grab().toImage().convertToFormat(QImage::Format_RGB32) == f.Render(f.size()), qPrintable(QString::number(i)));
        }
    }

    // A canvas may show the picture another canvas drew of the same flower: after a canvas drew
    // one state, a new canvas of that state or of one that differs in any one thing shows what
    // drawing its own state gives.
    void flowerTakesAnotherCanvasPictureOnlyOfTheSameState()
    {
        struct Variant { const char* what; std::function<void(HCanvas&)> change; };
        const Variant variants[] = {
            {"same", [](HCanvas&) {}},
            {"colour", [](HCanvas& c) { QVector<QColor> k = c.colors(); k[2] = QColor(1, 2, 3); c.Init(k, int(c.rotation())); }},
            {"count", [](HCanvas& c) { c.Init(colours(5), int(c.rotation())); }},
            {"rotation", [](HCanvas& c) { c.Init(c.colors(), 17); }},
            {"kind", [](HCanvas& c) { c.setHtype(2); }},
            {"hover", [](HCanvas& c) { c.setOverIndex(1); }},
            {"smoothing", [](HCanvas& c) { c.setAntialiasing(false); }},
            {"size", [](HCanvas& c) { c.resize(300, 320); }},
        };
        for (const Variant& v : variants) {
            HCanvas first, second;
            for (HCanvas* c : {&first, &second}) {
                c->resize(540, 548);
                c->Init(colours(6), 0);
            }
            (void)first.grab();
            v.change(second);
            QVERIFY2(second.grab().toImage().convertToFormat(QImage::Format_RGB32) == second.Render(second.size()), v.what);
        }
    }

    void flowerDoubleClickRunsFromReleaseToRelease()
    {
        HCanvas f;
        f.resize(540, 548);
        f.Init(colours(6), 0);
        qint64 now = 10000;
        // The static Clock and DoubleClickInterval hooks are replaced so the test moves time by
        // hand in milliseconds against a 500 ms interval.
        HCanvas::Clock = [&now] { return now; };
        HCanvas::DoubleClickInterval = [] { return 500; };
        QSignalSpy doubles(&f, &HCanvas::PetalDoubleClicked);
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(100, 100));
        now += 200;
        // 200 ms and 4 px after the first click, this makes the first double click.
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(104, 100));
        QCOMPARE(doubles.size(), 1);
        now += 100;
        // 100 ms after the double click, this click does not make a second one with the click
        // before.
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(104, 100));
        QCOMPARE(doubles.size(), 1);
        now += 100;
        // This click is within time but 16 px from the previous one, and no double click follows.
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(120, 100));
        QCOMPARE(doubles.size(), 1);
        now += 100;
        // This click is 100 ms and about 1 px from the previous one, giving the second double
        // click.
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(121, 101));
        QCOMPARE(doubles.size(), 2);
        // Clock is set back to wall time; DoubleClickInterval stays as set above.
        HCanvas::Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    void shiftDragAsksForMoreOrFewerColours()
    {
        HCanvas f;
        f.resize(540, 548);
        f.Init(colours(6), 0);
        QSignalSpy fewer(&f, &HCanvas::FewerHarmonies);
        QSignalSpy more(&f, &HCanvas::MoreHarmonies);
        QTest::mousePress(&f, Qt::LeftButton, {}, QPoint(300, 300));
        auto drag = [&f](int x, Qt::KeyboardModifiers mods) {
            QMouseEvent e(QEvent::MouseMove, QPointF(x, 300), f.mapToGlobal(QPointF(x, 300)), Qt::NoButton,
                          Qt::LeftButton, mods);
            QApplication::sendEvent(&f, &e);
        };
        // After the press at x 300, a Shift move to 287 asks for 3 fewer and the next Shift move
        // to 288 asks for 1 more.
        drag(287, Qt::ShiftModifier);
        QCOMPARE(fewer.size(), 1);
        QCOMPARE(fewer.at(0).at(0).toInt(), 3);
        drag(288, Qt::ShiftModifier);
        QCOMPARE(more.size(), 1);
        QCOMPARE(more.at(0).at(0).toInt(), 1);
        // Without Shift the move asks for nothing; the Shift move to 330 that follows asks for 2
        // more.
        drag(320, Qt::NoModifier);
        QCOMPARE(more.size(), 1);
        drag(330, Qt::ShiftModifier);
        QCOMPARE(more.last().at(0).toInt(), 2);
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(330, 300));
    }

    // The flower fills its petals without their corners beyond the picture and draws what it
    // drew with the whole shapes, to the pixel: every type, from one colour to many, with and
    // without a highlighted petal, turned, at two sizes, two pixel densities and without
    // antialiasing.
    void flowerDrawsAsWithWholeShapes()
    {
        HCanvas c;
        struct Case { int type, count, over, position; QSize size; qreal dpr; bool smooth; };
        QList<Case> cases;
        // 5 counts × 3 hover indexes × 3 rotations × 2 sizes × 2 pixel ratios give 180 smoothed
        // flower cases. Three unsmoothed flowers and 12 column cases follow, with position −1 for
        // type 3 and 1 for the others.
        for (int count : {1, 2, 3, 6, 13})
            for (int over : {-1, 0, count / 2})
                for (int position : {0, 33, 181})
                    for (const QSize size : {QSize(540, 548), QSize(301, 199)})
                        for (const qreal dpr : {1.0, 2.0})
                            cases.append({0, count, over, position, size, dpr, true});
        for (int count : {2, 6, 13})
            cases.append({0, count, 1, 77, QSize(540, 548), 1.0, false});
        for (int type : {1, 2, 3})
            for (int count : {2, 6})
                for (int over : {-1, 1})
                    cases.append({type, count, over, type == 3 ? -1 : 1, QSize(540, 548), 1.0, true});
        for (const Case& k : cases) {
            c.setHtype(k.type);
            c.setAntialiasing(k.smooth);
            c.Init(colours(k.count), k.position);
            c.setOverIndex(k.over);
            // The same state is rendered with whole shapes and then trimmed, and the two must
            // match pixel for pixel; the switch stays on afterwards.
            HCanvas::SetTrimOutside(false);
            const QImage whole = c.Render(k.size, k.dpr);
            HCanvas::SetTrimOutside(true);
            const QImage trimmed = c.Render(k.size, k.dpr);
            QVERIFY2(trimmed == whole, qPrintable(QStringLiteral("type %1, %2 colours, over %3, at %4, %5x%6 x%7%8")
                                                      .arg(k.type).arg(k.count).arg(k.over).arg(k.position)
                                                      .arg(k.size.width()).arg(k.size.height()).arg(k.dpr)
                                                      .arg(k.smooth ? "" : ", not smoothed")));
        }
    }

    // The editor shows what its last change drew: after knob colours, set-ups, component
    // switches, hovers, drags and span changes in any order, the canvas on the screen is its
    // picture, and the picture its state at that change.
    void editorShowsItsLatestState()
    {
        modifierCanvas m;
        m.resize(237, 237);
        // The editor is shown and exposed so grab() returns what was painted on screen.
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const QVector<QColor> six{QColor(200, 30, 40), QColor(20, 160, 60), QColor(240, 220, 10),
                                  QColor(10, 10, 200), QColor(90, 90, 90), QColor(255, 255, 255)};
        const std::function<void()> steps[] = {
            [&] { m.Init(0, 50, 50, 0, 100, 135, 5, 0, QString()); },
            [&] { m.SetColors(six); },
            [&] { m.Init(1, 120, 40, 1, 60, 135, 5, 2, QString()); },
            [&] { m.MouseMove(97, 139); },
            [&] { m.MouseDown(m.knob(3).x(), m.knob(3).y()); },
            [&] { m.MouseDrag(m.knob(3).x(), m.knob(3).y() - 9); },
            [&] { m.MouseUp(); },
            [&] { m.ChangeModifierType(0); },
            [&] { m.ResetIntervals(40); },
            [&] { m.MouseExit(); },
            [&] { m.resize(200, 210); m.Init(2, 200, 30, 2, 100, 90, 3, -1, QString()); },
            [&] { m.Init(0, 50, 50, 0, 100, 135, 5, 0, QStringLiteral("10.20.30.40.50.60|x.x.x|")); },
        };
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            steps[i]();
            const QImage shown = m.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage picture = m.picture();
            // Only the region the size of picture() is compared, because the widget can be larger
            // than its picture after a resize.
            QVERIFY2(shown.copy(QRect(QPoint(0, 0), picture.size())) == picture, qPrintable(QString::number(i)));
        }
    }

    void editorGeometryAndDragValues()
    {
        modifierCanvas m;
        m.resize(237, 237);
        m.Init(0, 50, 27, 0, 100, 135, 5, 0, QString());
        // Each knob lies on the diagonal, y = 237 − x, with x steps of 41 or 42 pixels.
        const int xs[6] = {15, 56, 97, 139, 180, 222};
        const int ys[6] = {222, 180, 139, 97, 56, 15};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(m.knob(i), QPoint(xs[i], ys[i]));
        // The grid drifts off the points by the accumulated truncation.
        const QImage& pic = m.picture();
        for (int x : {56, 97, 138, 179, 220})
            QCOMPARE(pic.pixelColor(x, 30), QColor(191, 191, 191));
        QCOMPARE(pic.pixelColor(30, 237 - 138), QColor(191, 191, 191));

        QSignalSpy changed(&m, &modifierCanvas::ModifierChanged);
        // MouseDown returns true when the point lies on a knob, here knob 2.
        QVERIFY(m.MouseDown(97, 139));
        m.MouseDrag(97, 129);
        QCOMPARE(changed.size(), 1);
        // The signal carries the dragged knob's index, 2, and the new value, 15, for a 10-pixel
        // lift.
        QCOMPARE(changed.at(0).at(0).toInt(), 2);
        QCOMPARE(changed.at(0).at(1).toInt(), 15);
        // A purely sideways drag changes nothing and emits nothing.
        m.MouseDrag(200, 129);
        QCOMPARE(changed.size(), 1);
        // Up to exactly the upper neighbour is refused, and the value still reported.
        m.MouseDrag(97, 129 - (129 - 97));
        QCOMPARE(m.knob(2).y(), 129);
        QCOMPARE(changed.size(), 2);
        m.MouseUp();

        // Lightness shown: flat at y 118 for lightness 50; chroma 27 lies at y 180.
        m.ChangeModifierType(1);
        QCOMPARE(m.knob(3), QPoint(139, 118));
        QVERIFY(m.MouseDown(139, 118));
        m.MouseDrag(139, 98);
        QCOMPARE(changed.last().at(1).toInt(), 9);
        QCOMPARE(changed.last().at(2).toInt(), 1);
        m.MouseUp();
        m.ChangeModifierType(2);
        QCOMPARE(m.knob(0), QPoint(15, 180));

        // 21 numbers per part, two "|"; "x" keeps a knob.
        const QString stored = m.StoreVALUES();
        QCOMPARE(stored.count(QLatin1Char('|')), 2);
        for (const QString& part : stored.split(QLatin1Char('|')))
            QCOMPARE(part.split(QLatin1Char('.')).size(), 21);
        QStringList parts = stored.split(QLatin1Char('|'));
        QStringList xs2;
        for (int i = 0; i < 21; ++i)
            xs2 << QStringLiteral("x");
        parts[1] = xs2.join(QLatin1Char('.'));
        // The second part is all "x", so in component 1 the knobs fall back to the lightness
        // passed to Init, while knob 2 of component 0 keeps its stored value at y 129.
        m.Init(0, 10, 27, 0, 100, 135, 5, 0, parts.join(QLatin1Char('|')));
        QCOMPARE(m.knob(2).y(), 129);
        m.ChangeModifierType(1);
        // Knob heights run from y 222 down over a span of 207 pixels: lightness 10 gives 222 −
        // 20.7 = 201.3, truncated to 201.
        QCOMPARE(m.knob(3).y(), static_cast<int>(222 - 207 * 10 / 100.0));
    }

    void editorDragAfterTheMouseLeftDoesNothing()
    {
        modifierCanvas m;
        m.resize(237, 237);
        m.Init(3, 0, 0, 0, 100, 135, 5, -1, QString());
        QSignalSpy changed(&m, &modifierCanvas::ModifierChanged);
        // The press lands on knob 1; after MouseExit the following drag must emit nothing.
        QVERIFY(m.MouseDown(56, 180));
        m.MouseExit();
        m.MouseDrag(56, 170);
        QCOMPARE(changed.size(), 0);
        // A foreign value string cannot put knobs outside the canvas.
        m.Init(3, 0, 0, 0, 100, 135, 5, -1, QStringLiteral("99999.-99999|1|1"));
        QVERIFY(m.knob(0).y() <= 237);
        QVERIFY(m.knob(1).y() >= -1);
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(HarmonyCanvasesTest)
#include "HarmonyCanvases_test.moc"
