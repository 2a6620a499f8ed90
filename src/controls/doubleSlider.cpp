/*
 * A two-knob range slider whose knobs run between x 12 and w - 12 and never cross a fixed middle
 * mark. xOf maps values to pixels and GetValues reads pixels back. placeAll and SetValuesSoft
 * place the knobs from values, and the mouse handlers place them from the pointer. open and Update
 * only record that the groove or a knob snapshot is due, and paintEvent draws each into a cached
 * image.
 */
#include "controls/doubleSlider.h"

#include "controls/ControlMath.h"
#include "controls/RangeSliderPaint.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

using ControlMath::whole;

namespace {
// Gap between the pointer and the knob it moves: added for the lower knob, subtracted for the
// upper.
constexpr double kPointerOffset = 11.0 / 3.0;
}

doubleSlider::doubleSlider(QWidget* parent)
    : QWidget(parent)
{
}

void doubleSlider::open()
{
    resize(width(), 22);
    h = height();
    w = width();
    dX = 11;
    mdW = w - 22;
    pSld = ControlPaint::MaskedPicture(w, 22, devicePixelRatioF());
    pKnb = ControlPaint::MaskedPicture(w, 22, devicePixelRatioF());
    knobTop = 0;
    mleftX = 12;
    mrightX = w - 12;
    mmiddleX = whole(w / 2.0);
    mActiveKnob = -1;
    // The groove is drawn at the first paint: a slider that stays hidden never draws it.
    grooveDue = true;
    mwLC = LCType == 0 ? 100 : 135;
    // No knob is active yet, so all three are placed; for LCType 0 that is 0, 50 and 100.
    SetValuesSoft(0, whole(mwLC / 2), whole(mwLC));
    emit SoftChanged(mvMin, mvMid, mvMax);
    Update();
}

// Example: w 122 makes dW 100; with wLC 100, v 50 gives 62 and v 0 gives the lower stop 12.
int doubleSlider::xOf(int v) const { return whole(v * static_cast<double>(mdW) / mwLC + 12); }

void doubleSlider::placeAll(int lower, int middle, int upper)
{
    mleftX = xOf(lower);
    mmiddleX = xOf(middle);
    mrightX = xOf(upper);
    // Values are stored as given, but positions are clamped. The lower knob stays between 12 and
    // the middle, and the upper stays between the middle and w - 12; the middle itself is not
    // clamped.
    if (mmiddleX < mleftX)
        mleftX = mmiddleX;
    if (mleftX < 12)
        mleftX = 12;
    if (mrightX < mmiddleX)
        mrightX = mmiddleX;
    if (w - 12 < mrightX)
        mrightX = w - 12;
    mvMin = lower;
    mvMax = upper;
    mvMid = middle;
}

void doubleSlider::SetValues(int lower, int middle, int upper)
{
    placeAll(lower, middle, upper);
    emit SoftChanged(lower, middle, upper);
    Update();
}

void doubleSlider::ChangeType(int kind)
{
    if (kind == LCType)
        return;
    LCType = kind;
    mwLC = kind == 0 ? 100 : 135;
    // During a drag SetValuesSoft re-places only the active knob.
    SetValuesSoft(0, mvMid, whole(mwLC));
    emit SoftChanged(mvMin, mvMid, mvMax);
}

void doubleSlider::SetValuesSoft(int lower, int middle, int upper)
{
    if (mActiveKnob == 0) {
        mleftX = xOf(lower);
        if (mmiddleX < mleftX)
            mleftX = mmiddleX;
        if (mleftX < 12)
            mleftX = 12;
        mvMin = lower;
    } else if (mActiveKnob == 1) {
        mrightX = xOf(upper);
        if (mrightX < mmiddleX)
            mrightX = mmiddleX;
        if (w - 12 < mrightX)
            mrightX = w - 12;
        mvMax = upper;
    } else {
        placeAll(lower, middle, upper);
    }
    Update();
}

bool doubleSlider::GetValues()
{
    // With w 122 and wLC 100, the lower stop 12 reads 1 and the upper stop 110 reads 99 * 100 / 99
    // = 100; the middle value is not read back.
    const int lower = whole((mleftX - 11) * mwLC / mdW);
    const int upper = whole((mrightX - 11) * mwLC / (mdW - 1));
    const bool changed = lower != mvMin || upper != mvMax;
    mvMin = lower;
    mvMax = upper;
    return changed;
}

void doubleSlider::DrawSlider()
{
    if (pSld.isNull())
        return;
    pSld.pic.fill(Qt::white);
    QPainter g(&pSld.pic);
    QPainter m(&pSld.mask);
    g.setRenderHint(QPainter::Antialiasing);
    m.setRenderHint(QPainter::Antialiasing);
    m.fillRect(0, 0, w, h, Qt::white);
    RangeSliderPaint::drawPlainGroove(g, m, dX, h, mdW);
}

void doubleSlider::DrawKnobs()
{
    if (pKnb.isNull() || !knobsDue)
        return;
    // std::exchange clears knobsDue, so each snapshot is drawn once.
    const KnobLook k = *std::exchange(knobsDue, std::nullopt);
    RangeSliderPaint::drawKnobs(pKnb, k.colour, 240, k.w, k.h, k.top, k.left, k.right, true, k.middle);
}

void doubleSlider::Update()
{
    if (w <= 0)
        return;
    if (pKnb.isNull())
        pKnb = ControlPaint::MaskedPicture(w, 22, devicePixelRatioF());
    // The knobs as they are now are drawn at the next paint: the changes of an opening (and
    // those while the slider is hidden) are drawn once, as the last of them left the knobs.
    knobsDue = KnobLook{knobColor, w, h, knobTop, mleftX, mrightX, mmiddleX};
    update();
}

void doubleSlider::paintEvent(QPaintEvent*)
{
    if (grooveDue) {
        grooveDue = false;
        DrawSlider();
        sldShown = pSld.composed();
    }
    if (knobsDue) {
        DrawKnobs();
        knbShown = pKnb.composed();
    }
    QPainter p(this);
    if (!sldShown.isNull())
        p.drawImage(QPoint(0, 0), sldShown);
    if (!knbShown.isNull())
        p.drawImage(QPoint(0, 0), knbShown);
}

void doubleSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    pressTaken = true;
    const int x = whole(e->position().x());
    // A press left of the middle grabs the lower knob and a press right of it grabs the upper.
    // Each knob moves to the pointer plus or minus kPointerOffset and stops at the middle; a press
    // on the middle grabs neither.
    if (x < mmiddleX) {
        mleftX = x + kPointerOffset < mmiddleX ? whole(x + kPointerOffset) : mmiddleX;
        mActiveKnob = 0;
    } else if (x > mmiddleX) {
        mrightX = mmiddleX < x - kPointerOffset ? whole(x - kPointerOffset) : mmiddleX;
        mActiveKnob = 1;
    } else {
        mActiveKnob = -1;
    }
    Update();
}

void doubleSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressTaken || mActiveKnob == -1)
        return;
    const double x = whole(e->position().x());
    if (mActiveKnob == 0) {
        const double t = x + kPointerOffset;
        // Example with the middle at 61: pointer 20 puts the knob at whole(23.67). Pointer 5 gives
        // t under 11 and the stop 12, and pointer 60 passes the middle and stops at 61.
        mleftX = t >= mmiddleX ? mmiddleX : (t > 11 ? whole(t) : 12);
    } else {
        const double t = x - kPointerOffset;
        mrightX = t <= mmiddleX ? mmiddleX : (t < w - 11 ? whole(t) : w - 12);
    }
    const bool changed = GetValues();
    emit SoftChanged(mvMin, mvMid, mvMax);
    if (changed)
        Update();
}

void doubleSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    // With ActiveKnob still set, this snaps only the dragged knob to the position of its read
    // value; if ActiveKnob were cleared first, all three would be re-placed.
    SetValuesSoft(mvMin, mvMid, mvMax);
    emit ValuesChanged(mvMid, mvMax);
    mActiveKnob = -1;
}
