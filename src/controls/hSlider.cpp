/*
 * A horizontal slider for a whole value Min..Max whose 12-pixel knob runs from x 0 to w - 12.
 * positionOf and GetValue convert between a value and the knob's left edge. A press either drags
 * the knob or, on the groove, steps the value by one from a repeating timer through Start and
 * PerformAction. Every change passes through Update, which records the knob's place and colour in
 * due; paintEvent then composes groove and knob into pPic once.
 */
#include "controls/hSlider.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using ControlMath::hex;
using ControlMath::whole;

hSlider::hSlider(QWidget* parent)
    : QWidget(parent)
{
}

void hSlider::open()
{
    w = width();
    h = height();
    pPic = QImage();
    kMid = 6;
    mValue = Min;
    kValue = 0;
    // Top of the 12-high knob, centring it vertically: h 20 gives 4.
    mx = whole(h / 2.0 - kMid);
    if (w > 0 && h > 0)
        pPic = ControlPaint::newImage(this, w, h, QImage::Format_ARGB32_Premultiplied);
    emit Initialize();
    // mValue already equals the value, so this only draws and raises no ValueChanged.
    Update(mValue, true);
    stopMe = true;
    if (!mTimer) {
        mTimer = new QTimer(this);
        mTimer->setObjectName(QStringLiteral("mTimer"));
        connect(mTimer, &QTimer::timeout, this, &hSlider::PerformAction);
    }
    mTimer->stop();
}

int hSlider::positionOf(int v) const
{
    if (v == Min)
        return 0;
    if (v == Max)
        return w - 12;
    // Example: w 112, Min 0, Max 100 gives one pixel per value, so v 50 puts the knob's left edge
    // at 50.
    return whole(static_cast<double>(w - 12) / (Max - Min) * (v - Min));
}

int hSlider::GetValue(double x) const
{
    // The inverse of positionOf, clamped to Min..Max; on the same slider x 25 reads 25 and x 150
    // reads 100.
    double v = x / (static_cast<double>(w - 12) / (Max - Min)) + Min;
    if (v < Min)
        v = Min;
    if (v > Max)
        v = Max;
    return whole(v);
}

bool hSlider::KnobSpotted(int x, int y) const
{
    return hotSpot[0] <= x && x <= hotSpot[2] && hotSpot[1] <= y && y <= hotSpot[3];
}

void hSlider::setValue(int v)
{
    if (v < Min || v > Max)
        return;
    kValue = positionOf(v);
    Update(v, true);
    emit Action(mValue);
}

void hSlider::Value(int v)
{
    if (v < Min || v > Max)
        return;
    kValue = positionOf(v);
    Update(v, true);
}

void hSlider::redraw()
{
    if (pPic.isNull())
        return;
    // The knob answers presses where it now is; it is drawn there, in the colour it has now, at
    // the next paint, so that a slider set several times while its window opens is drawn once.
    hotSpot[0] = kValue;
    hotSpot[1] = mx;
    // The bounds are inclusive, so the knob answers on 13 by 13 pixels.
    hotSpot[2] = kValue + 12;
    hotSpot[3] = mx + 12;
    due = Drawing{kValue, KnobColor};
}

void hSlider::draw()
{
    if (!due)
        return;
    const int knob = due->knob;
    const QColor colour = due->colour;
    due.reset();
    ControlPaint::MaskedPicture mp(w, h, devicePixelRatioF());
    {
        QPainter m(&mp.mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::black);
        m.drawRoundedRect(QRectF(0, whole(h / 2.0 - 3), w, 6), 2.5, 2.5);
        m.drawEllipse(QRectF(knob, mx, 12, 12));
    }
    QPainter g(&mp.pic);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::NoBrush);
    const struct { uint32_t c; double top; int height; } rows[] = {
        {0x7F7F7F, h / 2.0 - 2, h}, {0x9A9A9A, h / 2.0 - 1, h}, {0xB6B6B6, h / 2.0, h},
        {0xD2D2D2, h / 2.0 + 1, h}, {0x7F7F7F, h / 2.0 - 3, 6}};
    for (const auto& r : rows) {
        g.setPen(hex(r.c));
        g.drawRoundedRect(QRectF(0.5, whole(r.top) + 0.5, w - 1, r.height - 1), 2.5, 2.5);
    }
    // Knob: seven ever lighter ellipses towards a point below its centre.
    const int c[3] = {colour.red(), colour.green(), colour.blue()};
    // Each of the seven steps adds a seventh of the way to 255 per channel, capped at 255: red 150
    // steps by 15 and reaches 255 at the seventh ellipse.
    const int st[3] = {whole((255 - c[0]) / 7.0), whole((255 - c[1]) / 7.0), whole((255 - c[2]) / 7.0)};
    int cur[3] = {c[0], c[1], c[2]};
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QRectF(knob, mx, 12, 12));
    for (int i = 0; i <= 6; ++i) {
        for (int k = 0; k < 3; ++k)
            cur[k] = qMin(255, cur[k] + st[k]);
        g.setBrush(QColor(cur[0], cur[1], cur[2]));
        g.drawEllipse(QRectF(knob + i, mx + i + 1, 12 - 2 * i, 13 - 2 * i));
    }
    g.end();
    pPic = mp.composed();
}

void hSlider::Update(int value, bool notify)
{
    if (value != mValue) {
        mValue = value;
        if (notify)
            emit ValueChanged(value);
    }
    redraw();
    // repaint paints at once, so a visible slider shows the change before Update returns.
    repaint();
}

void hSlider::Update()
{
    // Snaps the knob back to the position of the current value.
    kValue = positionOf(mValue);
    redraw();
    repaint();
}

void hSlider::paintEvent(QPaintEvent*)
{
    draw();
    if (pPic.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), pPic);
}

void hSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    pressTaken = true;
    const int x = whole(e->position().x()), y = whole(e->position().y());
    if (KnobSpotted(x, y)) {
        Stop();
        canDrag = true;
        // The value under the knob's centre is taken, but the knob itself does not move until the
        // pointer does.
        Update(GetValue(x - 6), true);
        return;
    }
    canDrag = false;
    const int t = GetValue(x);
    // A press whose pointer value is the current value has no direction: nothing steps.
    if (t == mValue)
        return;
    const int d = t < mValue ? -1 : 1;
    // One step is taken at once; the timer repeats it towards the pointer's value t.
    Value(mValue + d);
    Start(d, t);
}

void hSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressTaken || !canDrag)
        return;
    const int x = whole(e->position().x());
    // x - 6 is the knob's left edge with the pointer on its centre. The knob moves only when the
    // value under it changes, so it jumps from value to value.
    if (x - 6 == kValue)
        return;
    const int v = GetValue(x - 6);
    if (v == mValue)
        return;
    kValue = x - 6;
    // Within 6 pixels of the start the knob snaps to 0.
    if (kValue <= 6)
        kValue = 0;
    if (kValue > w - 12)
        kValue = w - 12;
    Update(v, true);
}

void hSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    const int x = whole(e->position().x());
    // PerformAction never stops the timer at its target, so this branch also catches a stepping
    // press that has finished; the knob is snapped to its value.
    if (mTimer && mTimer->isActive()) {
        Stop();
        Update();
    } else if (canDrag && x - 6 != kValue) {
        // A drag ends with the knob under the pointer, clamped as in mouseMoveEvent; the value is
        // not re-read.
        kValue = x - 6;
        if (kValue <= 6)
            kValue = 0;
        if (kValue > w - 12)
            kValue = w - 12;
        Update(mValue, true);
    }
    // Action and Idle follow every left release that had a press, even one that changed nothing.
    emit Action(mValue);
    emit Idle();
}

void hSlider::enterEvent(QEnterEvent*) { setToolTip(toolTip()); }

void hSlider::EnableArrowKeys() { setFocusPolicy(Qt::StrongFocus); }

void hSlider::keyPressEvent(QKeyEvent* e)
{
    if (focusPolicy() == Qt::NoFocus) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        // setValue ignores a step past Min or Max, so at an end the key emits nothing.
        setValue(mValue + 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        setValue(mValue - 1);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void hSlider::Start(int step, int target)
{
    if (!mTimer)
        return;
    mTimer->stop();
    mTimer->setInterval(250);
    initCount = 5;
    modifyStep = step;
    stopMe = false;
    stopMarker = target;
    mTimer->setSingleShot(false);
    mTimer->start();
}

void hSlider::Stop()
{
    stopMe = true;
    if (mTimer)
        mTimer->stop();
}

void hSlider::PerformAction()
{
    if (stopMe) {
        if (mTimer)
            mTimer->stop();
        return;
    }
    if (mValue != stopMarker) {
        Value(mValue + modifyStep);
        --initCount;
        // The first tick comes after 250 ms and sets 100 ms. Ticks two to five run at 100 ms, and
        // the fifth sets 50 ms. The count stops falling once stopMarker is reached.
        if (initCount == 0)
            mTimer->setInterval(50);
        else if (mTimer->interval() > 100)
            mTimer->setInterval(100);
    }
}
