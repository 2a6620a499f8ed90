/*
 * Tests the slider controls and their drawing helpers against fixed pixel and value examples. The
 * horizontal and vertical sliders, the lightness and chroma range slider and the HLC range slider
 * are each built by a small factory, or built inline and then opened. Tests drive them with
 * setters and with pointer events, and read back the knob positions, the values and the emitted
 * signals. Painting is checked by grabbing a slider after every step and another only at the end,
 * and by redrawing knobs and ramps with QPainter lines to compare with what the sliders write
 * pixel by pixel. The double-click canvas runs on a tick source the test installs, which cleanup
 * removes again.
 */
#include "TestHelpers.h"
#include "controls/ControlMath.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/RangeSliderPaint.h"
#include "controls/doubleClickCanvas.h"
#include "controls/doubleSlider.h"
#include "controls/hSlider.h"
#include "controls/vSlider.h"

#include <QPainter>
#include <QStyleHints>

#include <functional>

using ControlMath::whole;

namespace {

// Min and Max are set before open(), so the opened slider already lays out for that range.
std::unique_ptr<hSlider> makeH(int w, int h, int mn, int mx)
{
    auto s = std::make_unique<hSlider>();
    s->resize(w, h);
    s->Min = mn;
    s->Max = mx;
    s->open();
    return s;
}

// Always 12 by 78; PageStep sets the grid that assigned and pointer values are snapped to.
std::unique_ptr<vSlider> makeV(int mn, int mx, int step)
{
    auto s = std::make_unique<vSlider>();
    s->resize(12, 78);
    s->Min = mn;
    s->Max = mx;
    s->PageStep = step;
    s->open();
    return s;
}

// Minimum is always 0 and the height 22; type, Maximum and the middle mark are fixed before open()
// so the first layout uses them.
std::unique_ptr<HLCDoubleSlider> makeHLC(int w, int type, int maximum, bool middle = false)
{
    auto s = std::make_unique<HLCDoubleSlider>();
    s->resize(w, 22);
    s->HLCType = type;
    s->Maximum = maximum;
    s->Minimum = 0;
    s->hasMiddle = middle;
    s->open();
    return s;
}

// The steps run on a slider painted after every step and on one painted only at the end: true
// when the two show the same at the end (a slider drawn at its next paint shows its last state).
template <typename Slider>
bool paintedLateAsEager(Slider& eager, Slider& late, const QList<std::function<void(Slider&)>>& steps)
{
    // Both sliders are grabbed before any step, so each has painted the state open() left.
    eager.grab();
    for (const auto& step : steps) {
        step(eager);
        eager.grab();
        step(late);
    }
    // Grabbing forces a paint, so `late` paints once here with whatever its last step left, while
    // `eager` has painted every intermediate state.
    return late.grab().toImage() == eager.grab().toImage();
}

// The knobs and ramps as a painter draws them line by line: the pictures the sliders
// write pixel by pixel must come out the same.
void knobsByLines(ControlPaint::MaskedPicture& knobs, const QColor& base, double toward, int w, int h, int knobTop,
                  int leftX, int rightX, bool hasMiddle, int middleX)
{
    // Channels are kept as doubles between lines but rounded with whole() on every line, so the
    // rounding error builds up.
    double c[3] = {double(base.red()), double(base.green()), double(base.blue())};
    const double st[3] = {(toward - c[0]) / 13, (toward - c[1]) / 13, (toward - c[2]) / 13};
    QPainter g(&knobs.pic);
    // The loop runs h + 6 times, so the same step keeps being applied after the thirteenth line.
    for (int i = 0; i <= h + 5; ++i) {
        for (int k = 0; k < 3; ++k)
            c[k] = whole(c[k] + st[k]);
        g.setPen(QColor(ControlMath::channel(c[0]), ControlMath::channel(c[1]), ControlMath::channel(c[2])));
        // Each line runs from -5 to w + 5, past both sides of the picture.
        g.drawLine(-5, i, w + 5, i);
    }
    if (hasMiddle) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x55, 0x55, 0x55));
        g.drawEllipse(QRectF(middleX - 2, 15, 5, 5));
        g.setPen(QColor(0x11, 0x11, 0x11));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(middleX - 3 + 0.5, 14 + 0.5, 6, 6));
        g.setRenderHint(QPainter::Antialiasing, false);
        g.drawLine(middleX, knobTop + 5, middleX, knobTop + 15);
    }
    g.end();
    QPainter m(&knobs.mask);
    m.fillRect(0, 0, w, h, Qt::white);
    m.setPen(Qt::black);
    // Twelve rows per knob: the left one spans leftX - 11 to leftX on its first row and narrows by
    // one pixel per row toward leftX, and the right one mirrors it toward rightX + 11.
    for (int i = 0; i <= 11; ++i) {
        m.drawLine(leftX, knobTop + i, leftX - 11 + i, knobTop + i);
        m.drawLine(rightX, knobTop + i, rightX + 11 - i, knobTop + i);
    }
    if (hasMiddle) {
        m.setRenderHint(QPainter::Antialiasing);
        m.setBrush(Qt::black);
        m.setPen(Qt::NoPen);
        m.drawEllipse(QRectF(middleX - 3, 14, 7, 7));
        m.setRenderHint(QPainter::Antialiasing, false);
        m.setPen(Qt::black);
        m.drawLine(middleX, knobTop + 5, middleX, knobTop + 15);
    }
}

QImage rampByLines(int kind)
{
    QImage pic(100, 10, QImage::Format_RGB32);
    pic.fill(Qt::white);
    QPainter p(&pic);
    // One column per ramp position, starting at x 0; an invalid colour ends the ramp and leaves
    // the remaining columns white.
    for (int i = 0; i <= 100; ++i) {
        const QColor c = HLCDoubleSlider::RampColour(kind, i);
        if (!c.isValid())
            break;
        p.setPen(c);
        p.drawLine(i, 0, i, 10);
    }
    return pic;
}

struct Click {
    int tick;
    QPoint at;
};

}

class SlidersTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test slot, so a clock set by doubleClicks does not reach later canvases.
    void cleanup() { doubleClickCanvas::setTickSource({}); }

    void wholeConversion_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        // Halves round away from zero, in both directions.
        QTest::newRow("half up") << 2.5 << 3;
        QTest::newRow("negative half") << -2.5 << -3;
        QTest::newRow("below half") << 24.44 << 24;
        QTest::newRow("above half") << 299.58 << 300;
        // NaN gives 0, and values outside the int range clamp to its ends.
        QTest::newRow("NaN") << std::nan("") << 0;
        QTest::newRow("too large") << 1e20 << 2147483647;
        QTest::newRow("too small") << -1e20 << int(-2147483647 - 1);
    }
    void wholeConversion()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        QCOMPARE(whole(x), expected);
    }

    // hSlider: value to knob pixel and pointer to value, at the worked examples.
    void hSliderMaps_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("mn");
        QTest::addColumn<int>("mx");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("knobLeft");
        // The knob's left edge runs over w - 12 pixels: (6 - 2) * 110 / 18 = 24.44, which rounds
        // to 24.
        QTest::newRow("harmony steps 6") << 122 << 2 << 20 << 6 << 24;   // 110 / 18 * 4 = 24.44
        QTest::newRow("cmyk limit at Min") << 249 << 200 << 400 << 200 << 0;
        QTest::newRow("cmyk limit at Max") << 249 << 200 << 400 << 400 << 237;
        // 0 is the middle of -128..128, so the knob sits at half of 184 - 12: 172 / 2 = 86.
        QTest::newRow("lightness offset 0") << 184 << -128 << 128 << 0 << 86;
    }
    void hSliderMaps()
    {
        QFETCH(int, w);
        QFETCH(int, mn);
        QFETCH(int, mx);
        QFETCH(int, value);
        QFETCH(int, knobLeft);
        auto s = makeH(w, 16, mn, mx);
        s->setValue(value);
        QCOMPARE(s->Value(), value);
        QCOMPARE(s->knobLeft(), knobLeft);
    }

    void hSliderGetValue()
    {
        auto s = makeH(249, 18, 200, 400);
        QCOMPARE(s->knobTop(), 3);
        // 237 pixels over 200 units is 1.185 pixels per unit; positions outside 0..237 clamp to
        // Min or Max.
        const struct { double x; int v; } cases[] = {{0, 200}, {237, 400}, {118, whole(118 / 1.185 + 200)}, {-20, 200}, {400, 400}};
        for (const auto& c : cases)
            QVERIFY2(s->GetValue(c.x) == c.v, qPrintable(QStringLiteral("x %1").arg(c.x)));
        // 118 / 1.185 + 200 = 299.58, which rounds to 300.
        QCOMPARE(s->GetValue(118), 300);
    }

    void hSliderAssignment()
    {
        auto s = makeH(122, 16, 2, 20);
        QSignalSpy changed(s.get(), &hSlider::ValueChanged);
        QSignalSpy action(s.get(), &hSlider::Action);
        // Assigning the current value still reports an Action.
        s->setValue(2);   // equal: Action, no ValueChanged
        QCOMPARE(changed.count(), 0);
        QCOMPARE(action.count(), 1);
        s->setValue(21);  // beyond Max: nothing
        QCOMPARE(action.count(), 1);
        QCOMPARE(s->Value(), 2);
        // The call form stores the value and sends ValueChanged only.
        s->Value(6);      // the call form: no Action
        QCOMPARE(changed.count(), 1);
        QCOMPARE(action.count(), 1);
    }

    void hSliderInitializeComesBeforeDrawing()
    {
        hSlider s;
        s.resize(122, 16);
        s.Min = 0;
        s.Max = 10;
        QList<QString> order;
        // open() sends Initialize before drawing, so Min, Max and the value set in the handler are
        // already in place for the first layout.
        connect(&s, &hSlider::Initialize, this, [&] {
            order << "init";
            s.Max = 20;
            s.Min = 2;
            s.setValue(6);
        });
        connect(&s, &hSlider::Action, this, [&](int v) { order << QStringLiteral("action %1").arg(v); });
        s.open();
        // The setValue inside the handler sends its Action after "init", and the knob is laid out
        // for 2..20 (24) rather than for the 0..10 set before open().
        QCOMPARE(order, QList<QString>({"init", "action 6"}));
        QCOMPARE(s.knobLeft(), 24);
    }

    void hSliderGrooveClick()
    {
        auto s = makeH(249, 18, 200, 400);
        QStringList order;
        connect(s.get(), &hSlider::ValueChanged, this, [&](int v) { order << QStringLiteral("changed %1").arg(v); });
        connect(s.get(), &hSlider::Action, this, [&](int v) { order << QStringLiteral("action %1").arg(v); });
        connect(s.get(), &hSlider::Idle, this, [&] { order << "idle"; });
        // A press on the groove away from the knob moves one unit toward the pointer at once: 200
        // becomes 201.
        press(s.get(), {200, 9});
        release(s.get(), {200, 9});
        // ValueChanged comes with the press; Action and Idle follow the release, in that order.
        QCOMPARE(order, QStringList({"changed 201", "action 201", "idle"}));
    }

    // The slider is drawn at its next paint as it was when it last changed: one painted after
    // every step and one painted only at the end show the same, and a knob colour set without a
    // change shows with the next change only.
    void hSliderPaintShowsTheLastChange()
    {
        using Step = std::function<void(hSlider&)>;
        const auto set = [](int v) { return Step([v](hSlider& s) { s.setValue(v); }); };
        const auto quietly = [](int v) { return Step([v](hSlider& s) { s.Value(v); }); };
        const Step red = [](hSlider& s) { s.KnobColor = QColor(0xC0, 0x20, 0x20); };
        const Step pressKnob = [](hSlider& s) { press(&s, {s.knobLeft() + 6, 8}); };
        const Step pull = [](hSlider& s) { drag(&s, {70, 8}); };
        const Step letGo = [](hSlider& s) { release(&s, {70, 8}); };
        struct Row { const char* name; int w; QList<Step> steps; };
        const QList<Row> rows = {
            {"opened", 122, {}},
            {"values one after another", 122, {set(5), quietly(40), set(50), set(0)}},
            {"colour set without a change", 122, {set(20), red}},
            {"colour shown with the next change", 90, {red, set(30)}},
            {"knob dragged and let go", 122, {set(10), pressKnob, pull, letGo}},
        };
        // Each row gets two new sliders of the row's width over 0..50; the row's name is the
        // failure message.
        for (const Row& row : rows)
            QVERIFY2(paintedLateAsEager(*makeH(row.w, 16, 0, 50), *makeH(row.w, 16, 0, 50), row.steps), row.name);
    }

    void hSliderAutoRepeat()
    {
        auto s = makeH(249, 18, 200, 400);
        QTimer* t = s->findChild<QTimer*>(QStringLiteral("mTimer"));
        QVERIFY(t);
        // 230 / 1.185 + 200 = 394.09, so repeating stops at 394.
        press(s.get(), {230, 9});   // target GetValue(230) = 394
        QCOMPARE(s->Value(), 201);
        QCOMPARE(t->interval(), 250);
        QList<int> periods;
        for (int i = 0; i < 6; ++i) {
            QVERIFY(fireTimer(t));
            periods << t->interval();
        }
        // One step per tick; the period shortens from 250 to 100 to 50 ms as the button stays
        // down.
        QCOMPARE(periods, QList<int>({100, 100, 100, 100, 50, 50}));
        QCOMPARE(s->Value(), 207);
        // After the first seven steps, the timer is fired until the value reaches the target.
        while (s->Value() < 394)
            QVERIFY(fireTimer(t));
        QVERIFY(fireTimer(t));   // at the target the timer keeps ticking without steps
        QCOMPARE(s->Value(), 394);
        QSignalSpy action(s.get(), &hSlider::Action);
        release(s.get(), {230, 9});
        QVERIFY(!t->isActive());
        QCOMPARE(action.at(0).at(0).toInt(), 394);
    }

    void hSliderRepeatStopsAtTheLimit()
    {
        auto s = makeH(122, 16, 2, 20);
        s->setValue(19);
        // x 121 lies right of the knob at 19, so the first step reaches Max at once.
        press(s.get(), {121, 8});   // beyond the knob: towards 20
        QCOMPARE(s->Value(), 20);
        QVERIFY(fireTimer(s->repeatTimer()));
        QCOMPARE(s->Value(), 20);
        QVERIFY(s->repeatTimer()->isActive());
        QSignalSpy action(s.get(), &hSlider::Action);
        release(s.get(), {121, 8});
        QCOMPARE(action.at(0).at(0).toInt(), 20);
    }

    void hSliderPressWhereThePointerValueIsTheValue()
    {
        // Min 2, Max 20 on 122 pixels: one unit spans 6.1 pixels, so a press just
        // left of the knob can read the current value. It steps nowhere.
        auto s = makeH(122, 16, 2, 20);
        s->setValue(10);
        const int x = s->knobLeft() - 2;
        QCOMPARE(s->GetValue(x), 10);
        QSignalSpy changed(s.get(), &hSlider::ValueChanged);
        press(s.get(), {x, 2});
        QVERIFY(!s->repeatTimer()->isActive());
        release(s.get(), {x, 2});
        QCOMPARE(s->Value(), 10);
        QCOMPARE(changed.count(), 0);
    }

    void hSliderKnobDrag()
    {
        auto s = makeH(249, 18, 200, 400);
        // The press at x 6 lands 6 pixels right of the knob's left edge; the drag keeps that
        // offset, so the pointer at 100 puts the edge at 94.
        press(s.get(), {6, 9});   // on the knob at 0
        drag(s.get(), {100, 9});
        QCOMPARE(s->knobLeft(), 94);
        QCOMPARE(s->Value(), whole(94 / 1.185 + 200));
        // Here the edge would be at 4, so the knob is drawn at 0.
        drag(s.get(), {10, 9});   // 12 or less: the knob snaps to 0
        QCOMPARE(s->knobLeft(), 0);
        // The value still comes from the unsnapped edge 4: whole(4 / 1.185 + 200) = 203.
        QCOMPARE(s->Value(), whole(4 / 1.185 + 200));
        release(s.get(), {10, 9});
    }

    // vSlider: knob tops and the snapping grid.
    void vSliderKnobTops()
    {
        auto s = makeV(1, 11, 2);
        // The knob top spans 67 pixels for the 10 units of 1..11, 6.7 per unit: value 3 gives
        // 13.4, which rounds to 13.
        const int expected[][2] = {{1, 0}, {3, whole(13.4)}, {5, whole(26.8)}, {7, whole(40.2)}, {9, whole(53.6)}, {11, 67}};
        for (const auto& e : expected) {
            s->setValue(e[0]);
            QVERIFY2(s->knobTop() == e[1], qPrintable(QStringLiteral("value %1").arg(e[0])));
        }
        QCOMPARE(s->knobLeft(), 1);
    }

    void vSliderGetValue_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("v");
        QTest::newRow("3") << 3.0 << 1;
        QTest::newRow("78") << 78.0 << 11;
        QTest::newRow("-5") << -5.0 << 1;
        // y 6 is 0.9 units from Min; the grid step of 2 then turns that 2 into 3.
        QTest::newRow("6 rounds to 2, then 3") << 6.0 << 3;
    }
    void vSliderGetValue()
    {
        QFETCH(double, y);
        QFETCH(int, v);
        auto s = makeV(1, 11, 2);
        QCOMPARE(s->GetValue(y), v);
    }

    void vSliderAssignment_data()
    {
        QTest::addColumn<int>("mn");
        QTest::addColumn<int>("mx");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("assigned");
        QTest::addColumn<int>("expected");   // -1: ignored
        // With Min 1 and step 2, the assigned 4 is stored as 5 and still sends one ValueChanged.
        QTest::newRow("4 gives 5") << 1 << 11 << 2 << 4 << 5;
        QTest::newRow("11 stays") << 1 << 11 << 2 << 11 << 11;
        QTest::newRow("12 ignored") << 1 << 11 << 2 << 12 << -1;
        // With step 3 the stored values are 5 and 10 rather than multiples of 3 from Min.
        QTest::newRow("step 3: 4 gives 5") << 0 << 10 << 3 << 4 << 5;
        QTest::newRow("step 3: 8 gives 10") << 0 << 10 << 3 << 8 << 10;
        QTest::newRow("step 3: 10 is limited") << 0 << 10 << 3 << 10 << 10;
        QTest::newRow("step 0 snaps nothing") << 0 << 10 << 0 << 4 << 4;
    }
    void vSliderAssignment()
    {
        QFETCH(int, mn);
        QFETCH(int, mx);
        QFETCH(int, step);
        QFETCH(int, assigned);
        QFETCH(int, expected);
        auto s = makeV(mn, mx, step);
        QSignalSpy changed(s.get(), &vSlider::ValueChanged);
        s->setValue(assigned);
        if (expected < 0) {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(s->Value(), mn);
        } else {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(s->Value(), expected);
        }
    }

    void vSliderEvents()
    {
        vSlider s;
        s.resize(12, 78);
        s.Min = 1;
        s.Max = 11;
        s.PageStep = 2;
        QSignalSpy changed(&s, &vSlider::ValueChanged);
        // Assignments before open() are dropped, not kept for later.
        s.setValue(5);   // before open: nothing at all
        QCOMPARE(changed.count(), 0);
        s.open();
        // open() sends ValueChanged once with Min, not with the 5 assigned before it.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QStringList order;
        connect(&s, &vSlider::ValueChanged, this, [&](int v) { order << QString::number(v); });
        connect(&s, &vSlider::Working, this, [&] { order << "working"; });
        connect(&s, &vSlider::Idle, this, [&] { order << "idle"; });
        // A press on the knob sends ValueChanged with the unchanged value, then Working; the
        // release sends Idle.
        press(&s, {6, 5});   // on the knob: same value again
        release(&s, {6, 5});
        QCOMPARE(order, QStringList({"1", "working", "idle"}));
        press(&s, {6, 40});
        // Only y counts: 78 lies below the groove, which clamps to Max 11.
        drag(&s, {30, 78});   // horizontal position ignored
        release(&s, {30, 78});
        QCOMPARE(s.Value(), 11);
    }

    // doubleSlider at the host's width of 122.
    void doubleSliderOpen_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("soft");
        QTest::newRow("lightness") << 0 << QList<int>({0, 50, 100});
        // The chroma range is 0..135, and its middle 67.5 rounds to 68.
        QTest::newRow("chroma") << 1 << QList<int>({0, whole(67.5), 135});
    }
    void doubleSliderOpen()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, soft);
        doubleSlider s;
        s.resize(122, 30);
        s.LCType = type;
        QSignalSpy spy(&s, &doubleSlider::SoftChanged);
        s.open();
        // open() forces the height to 22 whatever the size before.
        QCOMPARE(s.height(), 22);
        QCOMPARE(spy.count(), 1);
        QCOMPARE((QList<int>{spy.at(0).at(0).toInt(), spy.at(0).at(1).toInt(), spy.at(0).at(2).toInt()}), soft);
    }

    // The range slider draws its groove and knobs at its next paint, as its last update left the
    // knobs: the same as a slider painted after every step, through value changes, a type
    // change, a colour set without an update, a drag and a second opening.
    void doubleSliderPaintShowsTheLastUpdate()
    {
        using Step = std::function<void(doubleSlider&)>;
        const auto values = [](int lower, int middle, int upper) {
            return Step([=](doubleSlider& s) { s.SetValues(lower, middle, upper); });
        };
        const Step red = [](doubleSlider& s) { s.knobColor = QColor(0xC0, 0x20, 0x20); };
        const Step chroma = [](doubleSlider& s) { s.ChangeType(1); };
        const Step pressLeft = [](doubleSlider& s) { press(&s, {s.leftX() - 3, 11}); };
        const Step pull = [](doubleSlider& s) { drag(&s, {30, 11}); };
        const Step letGo = [](doubleSlider& s) { release(&s, {30, 11}); };
        const Step reopen = [](doubleSlider& s) { s.open(); };
        struct Row { const char* name; QList<Step> steps; };
        const QList<Row> rows = {
            {"opened", {}},
            {"values one after another", {values(10, 50, 90), values(30, 40, 60), values(0, 50, 100)}},
            {"colour set without an update", {values(20, 50, 70), red}},
            {"colour shown with the next update", {red, values(25, 50, 75)}},
            {"type changed", {values(20, 60, 80), chroma}},
            {"left knob dragged and let go", {values(20, 50, 80), pressLeft, pull, letGo}},
            {"opened again", {values(20, 50, 80), red, reopen}},
        };
        for (const Row& row : rows) {
            doubleSlider eager, late;
            for (doubleSlider* s : {&eager, &late}) {
                s->resize(122, 22);
                s->open();
            }
            QVERIFY2(paintedLateAsEager(eager, late, row.steps), row.name);
        }
    }

    void doubleSliderPlacement()
    {
        doubleSlider s;
        s.resize(122, 22);
        s.open();
        // The value width at 122 pixels is 122 - 22 = 100, one pixel per lightness unit.
        QCOMPARE(s.dW(), 100);
        QSignalSpy soft(&s, &doubleSlider::SoftChanged);
        s.SetValues(25, 50, 75);
        // Edges sit at 12 + value * dW / range: 12 + 25 = 37, 12 + 75 = 87, middle 12 + 50 = 62.
        QCOMPARE(s.leftX(), 37);
        QCOMPARE(s.rightX(), 87);
        QCOMPARE(s.middleX(), 62);
        QCOMPARE(soft.last(), QVariantList({25, 50, 75}));
        // Crossed values put both edges on the middle's pixel, 62, while SoftChanged still reports
        // the values as given.
        s.SetValues(60, 50, 40);
        QCOMPARE(s.leftX(), 62);
        QCOMPARE(s.rightX(), 62);
        QCOMPARE(soft.last(), QVariantList({60, 50, 40}));
        s.SetValues(25, 50, 75);
        soft.clear();
        // Changing to the type already in use sends nothing.
        s.ChangeType(0);
        QCOMPARE(soft.count(), 0);
        s.ChangeType(1);
        // The chroma range keeps the middle at 50: 12 + 50 * 100 / 135 = 49.04, which rounds to
        // 49; the upper edge stops at 110, which is width - 12.
        QCOMPARE(soft.last(), QVariantList({0, 50, 135}));
        QCOMPARE(s.leftX(), 12);
        QCOMPARE(s.middleX(), 49);
        QCOMPARE(s.rightX(), 110);
    }

    void doubleSliderStops()
    {
        for (int type : {0, 1}) {
            doubleSlider s;
            s.resize(122, 22);
            s.LCType = type;
            s.open();
            s.SetValues(25, 50, 75);
            QSignalSpy values(&s, &doubleSlider::ValuesChanged);
            // x 30 lies just left of the lower edge at 37, so the press takes the lower knob.
            press(&s, {30, 5});
            drag(&s, {0, 5});
            QCOMPARE(s.leftX(), 12);
            QCOMPARE(s.vMin(), 1);   // whole(wLC / dW): 1.00 or 1.35
            release(&s, {0, 5});
            press(&s, {100, 5});
            drag(&s, {121, 5});
            QCOMPARE(s.rightX(), 110);
            QCOMPARE(s.vMax(), type == 0 ? 100 : 135);
            release(&s, {121, 5});
            QCOMPARE(values.count(), 2);
            QCOMPARE(values.last(), QVariantList({50, type == 0 ? 100 : 135}));   // middle, then upper
        }
    }

    void doubleSliderPressOnTheMiddle()
    {
        doubleSlider s;
        s.resize(122, 22);
        s.open();
        s.SetValues(25, 50, 75);
        QSignalSpy values(&s, &doubleSlider::ValuesChanged);
        // A press on the middle pixel takes no knob and leaves the edges in place; its release
        // still reports the middle and upper values.
        press(&s, {62, 5});
        QCOMPARE(s.ActiveKnob(), -1);
        QCOMPARE(s.leftX(), 37);
        release(&s, {62, 5});
        QCOMPARE(values.last(), QVariantList({50, 75}));
        // A press at 0 moves the lower edge to whole(3.67); the release puts it back.
        press(&s, {0, 5});
        QCOMPARE(s.leftX(), 4);
        release(&s, {0, 5});
        QCOMPARE(s.leftX(), 37);
        QCOMPARE(s.vMin(), 25);
    }

    // HLCDoubleSlider at the hosts' widths.
    void hlcOpen()
    {
        HLCDoubleSlider s;
        s.resize(383, 22);
        s.HLCType = 0;
        s.Maximum = 360;
        s.hasMiddle = false;
        QSignalSpy soft(&s, &HLCDoubleSlider::SoftChanged);
        s.open();
        QCOMPARE(soft.count(), 1);
        QCOMPARE(soft.at(0), QVariantList({0, 180, 360}));
        // The HLC slider's value width is width - 23: 383 - 23 = 360.
        QCOMPARE(s.dW(), 360);
        QCOMPARE(s.GetRangeAsString(), QStringLiteral("0..360"));
        QCOMPARE(s.leftX(), 12);
        QCOMPARE(s.rightX(), 372);
    }

    void hlcValueToPixel_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // dW is 184 - 23 = 161, 1.61 pixels per unit: 12 + 20 * 1.61 = 44.2 and 12 + 80 * 1.61 =
        // 140.8.
        QTest::newRow("lightness 184") << 184 << 100 << QList<int>({20, 50, 80}) << whole(44.2) << whole(140.8);
        QTest::newRow("hue 383") << 383 << 360 << QList<int>({90, 180, 270}) << 102 << 282;
        // At Maximum the upper edge lands on 12 + dW = 175, which is width - 11.
        QTest::newRow("stops exact") << 186 << 135 << QList<int>({0, 50, 135}) << 12 << 175;
    }
    void hlcValueToPixel()
    {
        QFETCH(int, w);
        QFETCH(int, maximum);
        QFETCH(QList<int>, values);
        QFETCH(int, left);
        QFETCH(int, right);
        auto s = makeHLC(w, 1, maximum);
        s->SetValues(values[0], values[1], values[2]);
        QCOMPARE(s->leftX(), left);
        QCOMPARE(s->rightX(), right);
    }

    void hlcPixelToValue()
    {
        auto s = makeHLC(223, 3, 100);   // kSLider: dW 200
        QCOMPARE(s->dW(), 200);
        press(s.get(), {20, 5});
        drag(s.get(), {48, 5});   // edge at whole(51.67) = 52
        QCOMPARE(s->leftX(), 52);
        // With 2 pixels per unit, edge 52 gives (52 - 12) / 2 = 20.
        QCOMPARE(s->vMin(), 20);
        release(s.get(), {48, 5});
        press(s.get(), {200, 5});
        drag(s.get(), {222, 5});
        QCOMPARE(s->rightX(), 212);
        QCOMPARE(s->vMax(), 100);
        release(s.get(), {222, 5});
    }

    void hlcRangeText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QString>("text");
        QTest::newRow("hue") << 0 << 360 << false << "60..300";
        QTest::newRow("reversed hue") << 0 << 360 << true << "300..60";
        // With kind 1 the reversed slider shows the same text as the forward one; only kind 0
        // swaps the ends.
        QTest::newRow("reversed lightness") << 1 << 100 << true << "60..300";
    }
    void hlcRangeText()
    {
        QFETCH(int, type);
        QFETCH(int, maximum);
        QFETCH(bool, reverse);
        QFETCH(QString, text);
        auto s = makeHLC(383, type, maximum);
        s->SetValues(60, 180, 300);
        if (reverse)
            s->Reverse();
        QCOMPARE(s->GetRangeAsString(), text);
    }

    void hlcReverseOnlyForHLC()
    {
        auto s = makeHLC(223, 4, 100);
        QSignalSpy rev(s.get(), &HLCDoubleSlider::Reversed);
        // Reverse does nothing for kind 4 and sends no Reversed.
        s->Reverse();
        QCOMPARE(rev.count(), 0);
        QVERIFY(!s->isReversed());
        // After ResetType(2) the same slider reverses and reports true.
        s->ResetType(2);
        s->Reverse();
        QCOMPARE(rev.count(), 1);
        QCOMPARE(rev.at(0).at(0).toBool(), true);
    }

    void hlcDoubleClickReverses()
    {
        auto s = makeHLC(383, 0, 360);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QStringList order;
        connect(s.get(), &HLCDoubleSlider::Reversed, this, [&](bool r) { order << (r ? "reversed" : "forward"); });
        connect(s.get(), &HLCDoubleSlider::ValuesChanged, this, [&] { order << "values"; });
        // Two quick clicks: the control tells the double click itself.
        QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(200, 5));
        QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(202, 6));
        // Reversed comes between the two clicks' ValuesChanged, so it is sent before the second
        // click's own values.
        QCOMPARE(order, QStringList({"values", "reversed", "values"}));
        QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(200, 5));
        QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(200, 5));
        QCOMPARE(order.mid(3), QStringList({"values", "forward", "values"}));
    }

    void hlcIntervalLock()
    {
        auto s = makeHLC(223, -1, 100);
        // Edges at 12 + 2 * 20 = 52 and 12 + 2 * 60 = 132, 80 pixels apart.
        s->SetValues(20, 50, 60);   // edges 52 and 132
        QCOMPARE(s->rightX() - s->leftX(), 80);
        press(s.get(), {48, 5}, Qt::AltModifier);
        // With Alt held, both edges follow the pointer: it moves 40 pixels, so the lower edge goes
        // from 52 to 92 and the gap stays 80.
        drag(s.get(), {88, 5});
        QCOMPARE(s->rightX() - s->leftX(), 80);
        QCOMPARE(s->leftX(), 92);
        drag(s.get(), {220, 5});   // the upper edge stops at w - 11
        QCOMPARE(s->rightX(), 212);
        QCOMPARE(s->leftX(), 132);
        release(s.get(), {220, 5});
        QCOMPARE(s->vMax(), 100);
    }

    void hlcWithoutMiddle()
    {
        auto s = makeHLC(223, -1, 100);
        // The lower value lies above the middle; without a middle mark, each edge is placed from
        // its own value.
        s->SetValues(60, 50, 90);
        QCOMPARE(s->leftX(), whole(60 * 2.0 + 12));
        QCOMPARE(s->rightX(), whole(90 * 2.0 + 12));
        auto m = makeHLC(223, -1, 100, true);
        m->SetValues(60, 50, 90);
        // With the middle mark, the lower edge is pulled to the middle's pixel.
        QCOMPARE(m->leftX(), m->middleX());
    }

    void hlcRampsAndDisabledLook()
    {
        auto s = makeHLC(223, 3, 100);
        QVERIFY(!s->HLCPic().isNull());
        const QColor light = QColor(s->HLCPic().pixel(2, 5));
        const QColor strong = QColor(s->HLCPic().pixel(98, 5));
        // The kind 3 ramp gets more saturated from left to right.
        QVERIFY(strong.saturationF() > light.saturationF());
        s->SetValues(20, 50, 80);
        // Changing the kind keeps the lower and upper values.
        s->ResetType(4);
        QCOMPARE(s->vMin(), 20);
        QCOMPARE(s->vMax(), 80);
        // The hue ramp comes from the colour record: red-ish near 0, blue-ish near 270 degrees.
        s->ResetType(0);
        const QColor red = QColor(s->HLCPic().pixel(0, 5));
        const QColor blue = QColor(s->HLCPic().pixel(75, 5));
        QVERIFY(red.red() > red.blue());
        QVERIFY(blue.blue() > blue.red());
        const QImage enabled = s->grab().toImage();
        // Disabling changes the picture; enabling again gives back exactly the enabled picture.
        s->Enable(false);
        const QImage disabled = s->grab().toImage();
        QVERIFY(enabled != disabled);
        s->Enable(true);
        QCOMPARE(s->grab().toImage(), enabled);
    }

    // The slider shows at a paint what it was last asked to show: painted after every change
    // or only at the end, the same pixels. A setting changed without an update, or a knob
    // dragged by less than a value step, shows only with the next update.
    void hlcPaintShowsTheLastUpdate()
    {
        using Step = std::function<void(HLCDoubleSlider&)>;
        const auto values = [](int lo, int hi) { return Step([lo, hi](HLCDoubleSlider& s) { s.SetValues(lo, 50, hi); }); };
        const auto type = [](int k) { return Step([k](HLCDoubleSlider& s) { s.ResetType(k); }); };
        const Step reverse = [](HLCDoubleSlider& s) { s.Reverse(); };
        const Step disable = [](HLCDoubleSlider& s) { s.Enable(false); };
        const Step enable = [](HLCDoubleSlider& s) { s.Enable(true); };
        const Step quiet = [](HLCDoubleSlider& s) { s.knobColor = QColor(0xC0, 0x20, 0x20); s.hasMiddle = true; };
        const Step pressAt = [](HLCDoubleSlider& s) { press(&s, {60, 5}); };
        // At 184 pixels a pixel is 0.625 of a step: the edge moves from 96 to 97, the value stays 53.
        const Step pull = [](HLCDoubleSlider& s) { drag(&s, {92, 5}); };
        const Step nudge = [](HLCDoubleSlider& s) { drag(&s, {93, 5}); };
        const Step letGo = [](HLCDoubleSlider& s) { release(&s, {93, 5}); };
        struct Row { const char* name; int type, w, maximum; QList<Step> steps; };
        const QList<Row> rows = {
            {"opened", 0, 383, 360, {}},
            {"values one after another", 0, 383, 360, {values(60, 300), values(10, 30), values(0, 360)}},
            {"reversed and back", 1, 184, 100, {values(20, 80), reverse, values(30, 70), reverse}},
            {"kinds changed", 3, 223, 100, {values(20, 80), type(4), type(0), values(5, 95), type(6)}},
            {"plain groove to a ramp and back", -1, 223, 100, {values(20, 80), type(3), values(30, 60), type(-1)}},
            {"ramp to the plain groove", 2, 186, 135, {type(-1), values(10, 100)}},
            {"disabled and enabled", 1, 184, 100, {disable, values(20, 80), enable, disable}},
            {"settings changed without an update", 3, 223, 100, {values(20, 80), quiet}},
            {"settings shown with the next update", 3, 223, 100, {quiet, values(20, 80)}},
            {"a knob dragged and nudged", 1, 184, 100, {values(20, 80), pressAt, pull, nudge}},
            {"a knob dragged, nudged and let go", 1, 184, 100, {values(20, 80), pressAt, pull, nudge, letGo}},
        };
        for (const Row& row : rows) {
            const bool same = paintedLateAsEager(*makeHLC(row.w, row.type, row.maximum),
                                                 *makeHLC(row.w, row.type, row.maximum), row.steps);
            QVERIFY2(same, row.name);
        }
    }

    // Knobs and ramps come out as the painter draws them, for every kind and at the edges.
    void hlcPicturesAsDrawnByLines()
    {
        for (int kind = -1; kind <= 7; ++kind) {
            // Each slider starts at another kind than the one it is reset to (2 for kind 1, else
            // 1), so ResetType always rebuilds the ramp.
            auto s = makeHLC(223, kind == 1 ? 2 : 1, 100);
            s->ResetType(kind);
            QVERIFY2(s->HLCPic() == rampByLines(kind), qPrintable(QString::number(kind)));
        }
        struct Row { const char* name; QRgb base; double toward; int w, h, top, left, right; bool middle; int mid; qreal dpr; };
        const Row rows[] = {
            {"hue at its stops", 0x3D4A63, 180, 383, 22, 0, 12, 372, false, 191, 1},
            {"lightness inside", 0x3D4A63, 180, 184, 22, 0, 44, 141, false, 92, 1},
            {"plain with the middle mark", 0x000000, 240, 223, 22, 0, 52, 132, true, 92, 1},
            {"disabled grey", 0x7F7F7F, 180, 186, 22, 0, 12, 175, false, 93, 1},
            {"knobs together", 0xC02020, 180, 223, 22, 0, 100, 100, true, 100, 1},
            {"beyond the edges", 0x3D4A63, 180, 20, 22, 0, 3, 30, false, 10, 1},
            {"a lower control", 0x3D4A63, 180, 223, 16, 0, 52, 132, true, 92, 1},
            {"knobs set lower", 0x204060, 240, 223, 22, 4, 52, 132, false, 92, 1},
            {"at twice the density", 0x3D4A63, 180, 223, 22, 0, 52, 132, true, 92, 2},
        };
        for (const Row& r : rows) {
            // Drawn twice into the same pictures, as a slider redraws its knobs where they moved.
            ControlPaint::MaskedPicture direct(r.w, 22, r.dpr), lines(r.w, 22, r.dpr);
            // First drawn 17 pixels to the right, then at the row's own place over the same
            // pictures, so whatever the second pass does not cover is also compared.
            for (int shift : {17, 0}) {
                RangeSliderPaint::drawKnobs(direct, QColor(r.base), r.toward, r.w, r.h, r.top, r.left + shift,
                                            r.right + shift, r.middle, r.mid + shift);
                knobsByLines(lines, QColor(r.base), r.toward, r.w, r.h, r.top, r.left + shift, r.right + shift,
                             r.middle, r.mid + shift);
            }
            QVERIFY2(direct.pic == lines.pic, r.name);
            QVERIFY2(direct.mask == lines.mask, r.name);
        }
    }

    void hlcDegenerateScaleDoesNotCrash()
    {
        // dW = 20 - 23 = -3 and a range of zero; the drag must still leave a value of at least 0.
        auto s = makeHLC(20, -1, 0);   // Maximum = Minimum and a width below 24
        s->SetValues(0, 0, 0);
        press(s.get(), {3, 5});
        drag(s.get(), {15, 5});
        release(s.get(), {15, 5});
        QVERIFY(s->vMin() >= 0);
    }

    // The double-click test with a clock of our own.
    void doubleClicks_data()
    {
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<int>>("doubles");   // release index of each DoubleClick
        QStyleHints* hints = QGuiApplication::styleHints();
        hints->setMouseDoubleClickInterval(500);   // 30 ticks
        // The second release comes 20 ticks later and 5 pixels off along each axis: a double
        // click.
        QTest::newRow("close and quick") << QList<int>({100, 120}) << QList<QPoint>({{50, 50}, {55, 55}}) << QList<int>({1});
        // 6 pixels along x is too far; the third release, 2 pixels along each axis from the
        // second, pairs with it.
        QTest::newRow("six pixels off") << QList<int>({100, 120, 125}) << QList<QPoint>({{50, 50}, {56, 50}, {58, 52}})
                                       << QList<int>({2});
        // The third release after a double click does not pair with the second, so only one double
        // click is sent.
        QTest::newRow("three quick at one spot") << QList<int>({100, 105, 110}) << QList<QPoint>({{50, 50}, {50, 50}, {50, 50}})
                                                << QList<int>({1});
        QTest::newRow("exactly one interval") << QList<int>({100, 130}) << QList<QPoint>({{50, 50}, {50, 50}}) << QList<int>({1});
        // A gap of 30 ticks still counts; 31 does not.
        QTest::newRow("one tick late") << QList<int>({100, 131}) << QList<QPoint>({{50, 50}, {50, 50}}) << QList<int>();
        // x 100 lies outside the 100 pixel canvas, so the second release starts no double click.
        QTest::newRow("second outside") << QList<int>({100, 110}) << QList<QPoint>({{98, 50}, {100, 50}}) << QList<int>();
        // A first release outside still counts as the first click when the second lands inside.
        QTest::newRow("first outside, second inside") << QList<int>({100, 110}) << QList<QPoint>({{101, 50}, {97, 50}})
                                                     << QList<int>({1});
        QTest::newRow("first release at tick 0") << QList<int>({0, 3}) << QList<QPoint>({{10, 10}, {12, 12}}) << QList<int>({1});
    }
    void doubleClicks()
    {
        QFETCH(QList<int>, ticks);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<int>, doubles);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(500);
        int now = 0;
        doubleClickCanvas::setTickSource([&now] { return now; });
        doubleClickCanvas c;
        c.resize(100, 100);
        c.MouseDownHandler = [](int, int) { return true; };
        QList<int> seen;
        QStringList order;
        int index = 0;
        connect(&c, &doubleClickCanvas::DoubleClick, this, [&] { seen << index; order << "double"; });
        connect(&c, &doubleClickCanvas::MouseUp, this, [&] { order << "up"; });
        for (index = 0; index < ticks.size(); ++index) {
            now = ticks[index];
            press(&c, points[index]);
            release(&c, points[index]);
        }
        QCOMPARE(seen, doubles);
        // DoubleClick is sent before the MouseUp of the same release.
        if (!doubles.isEmpty())
            QCOMPARE(order.mid(doubles[0], 2), QStringList({"double", "up"}));
    }

    void untakenPressBringsNoRelease()
    {
        doubleClickCanvas c;
        c.resize(100, 100);
        QSignalSpy up(&c, &doubleClickCanvas::MouseUp);
        QSignalSpy down(&c, &doubleClickCanvas::MouseDown);
        // Without a MouseDownHandler the press still sends MouseDown, but its release sends no
        // MouseUp.
        press(&c, {5, 5});
        release(&c, {5, 5});
        QCOMPARE(down.count(), 1);
        QCOMPARE(up.count(), 0);
    }
};

QTEST_MAIN(SlidersTest)
#include "Sliders_test.moc"
