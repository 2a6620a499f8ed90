/*
 * Draws a vertical slider into a cached image and turns pointer positions into values. open()
 * sizes the image from the widget and shows Min. Every later value change goes through Update,
 * which sets mValue, emits ValueChanged, redraws the groove and knob into pPic, records the knob
 * box in hotSpot and repaints. GetValue and knobTop are inverse mappings over the h - 11 pixels
 * the knob's top can travel. A left press starts a drag by setting pressTaken, moves update the
 * value while it lasts, and the release ends it.
 */
#include "controls/vSlider.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"

#include <QMouseEvent>
#include <QPainter>

using ControlMath::whole;

vSlider::vSlider(QWidget* parent)
    : QWidget(parent)
{
}

void vSlider::open()
{
    // The size is read only here, so a later resize changes neither w, h nor the image.
    w = width();
    h = height();
    // qMax keeps the image at least 1 x 1 for a widget not yet laid out; a non-null pPic is what
    // lets Update and paintEvent do anything.
    pPic = ControlPaint::newImage(this, qMax(1, w), qMax(1, h), QImage::Format_ARGB32_Premultiplied);
    // The knob's left edge lies kMid pixels left of the widget's centre line.
    kMid = 5;
    mValue = Min;
    Update(Min);
}

int vSlider::knobLeft() const { return whole(w / 2.0 - kMid); }

// Example: h = 111, Min 0, Max 10 and value 5 give 100 / 10 * 5 = 50, so the knob's top sits at y
// 50; at Max it reaches h - 11 and the 11-pixel knob ends at the bottom edge.
int vSlider::knobTop() const { return whole(static_cast<double>(h - 11) / (Max - Min) * (mValue - Min)); }

// A PageStep below 1 snaps nothing (a step of 1 has no remainder).
int vSlider::snap(int v) const { return v + (v - Min) % step(); }

int vSlider::GetValue(double y) const
{
    // Inverse of knobTop: with the numbers above and PageStep 1, y 50 gives 50 / 10 + 0 = 5.
    int v = whole(y / (static_cast<double>(h - 11) / (Max - Min)) + Min);
    // Snapping adds to the value, so it can pass Max; the clamps below bring it back into range.
    v = snap(v);
    if (v > Max)
        v = Max;
    if (v < Min)
        v = Min;
    return v;
}

bool vSlider::KnobSpotted(int x, int y) const
{
    // Both bounds are inclusive, so the box spans 12 pixels on each axis.
    return hotSpot[0] <= x && x <= hotSpot[2] && hotSpot[1] <= y && y <= hotSpot[3];
}

void vSlider::setValue(int v)
{
    // Out-of-range values are dropped, not clamped.
    if (v < Min || v > Max)
        return;
    int s = snap(v);
    if (s > Max)
        s = Max;
    Update(s);
}

void vSlider::Update(int value)
{
    // Before open() there is no image, so nothing is stored or emitted.
    if (pPic.isNull())
        return;
    mValue = value;
    // Emitted even when the value equals the current one.
    emit ValueChanged(value);
    const int kx = knobLeft(), ky = knobTop();
    const int c = whole(w / 2.0 - 1);
    ControlPaint::MaskedPicture mp(w, h, devicePixelRatioF());
    const QPalette pal = palette();
    {
        // The mask receives the groove rectangle and the knob circle in black; mp.composed() joins
        // it with the picture drawn below.
        QPainter m(&mp.mask);
        m.setPen(Qt::black);
        m.setBrush(Qt::black);
        m.drawRect(c, 0, 4, h - 1);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.drawEllipse(QRectF(kx, ky, 11, 11));
    }
    QPainter g(&mp.pic);
    g.setPen(pal.color(QPalette::Light));
    g.drawRoundedRect(QRectF(c + 1, 0, 2, h - 1), 1, 1);
    g.setPen(pal.color(QPalette::Dark));
    g.drawRoundedRect(QRectF(c, 0, 2, h - 1), 1, 1);
    g.fillRect(c + 1, 1, 2, h - 2, pal.color(QPalette::Window));
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    const int kc[3] = {KnobColor.red(), KnobColor.green(), KnobColor.blue()};
    // Each channel steps one eleventh of its distance to white. For a black knob that is about 23,
    // so the six rings run from about 23 to about 138.
    const int st[3] = {whole((255 - kc[0]) / 11.0), whole((255 - kc[1]) / 11.0), whole((255 - kc[2]) / 11.0)};
    int cur[3] = {kc[0], kc[1], kc[2]};
    // Each ellipse is 2 pixels narrower and stays centred horizontally but keeps the same top
    // edge, so the lighter rings gather near the knob's top.
    for (int i = 0; i <= 5; ++i) {
        for (int k = 0; k < 3; ++k)
            cur[k] = qMin(255, cur[k] + st[k]);
        g.setBrush(QColor(cur[0], cur[1], cur[2]));
        g.drawEllipse(QRectF(kx + i, ky, 11 - 2 * i, 11 - 2 * i));
    }
    g.end();
    // These four corners are what KnobSpotted tests against.
    hotSpot[0] = kx;
    hotSpot[1] = ky;
    hotSpot[2] = kx + 11;
    hotSpot[3] = ky + 11;
    pPic = mp.composed();
    repaint();
}

void vSlider::paintEvent(QPaintEvent*)
{
    if (pPic.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), pPic);
}

void vSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    pressTaken = true;
    const int x = whole(e->position().x()), y = whole(e->position().y());
    // A press on the knob only re-emits the current value; a press elsewhere jumps to the value
    // under the pointer's row.
    if (KnobSpotted(x, y))
        Update(mValue);
    else
        Update(GetValue(y));
    emit Working();
}

void vSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressTaken)
        return;
    const int v = GetValue(e->position().y());
    // The v != mValue test skips redraw and signal for moves that stay within one value.
    if (v >= Min && v <= Max && v != mValue)
        Update(v);
}

void vSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    emit Idle();
}

void vSlider::enterEvent(QEnterEvent*) { setToolTip(toolTip()); }
