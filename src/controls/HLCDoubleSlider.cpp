/*
 * A range slider over a colour ramp. Two knobs, and optionally a middle mark, map pixel positions
 * between x 12 and width - 11 to whole values between Minimum and Maximum. open sizes the pictures
 * and places the knobs. SetValues and SetValuesSoft turn values into positions, while the mouse
 * handlers move positions and read them back through GetValues. Update records a Look and
 * repaints; paintEvent draws only the pictures that are due. A double click reverses the range,
 * which changes how the selection is drawn and the range text.
 */
#include "controls/HLCDoubleSlider.h"

#include "controls/ControlMath.h"
#include "controls/HueRamp.h"
#include "controls/RangeSliderPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

using ControlMath::hex;
using ControlMath::whole;

namespace {
// A press places the knob 11/3 pixels from the pointer, toward the split point: to the right for
// the left knob and to the left for the right knob.
constexpr double kPointerOffset = 11.0 / 3.0;
}

HLCDoubleSlider::HLCDoubleSlider(QWidget* parent)
    : doubleClickCanvas(parent)
{
}

// Kind 0 runs through hue at 3.6 degrees a step (i 100 gives 360). Kinds 1 to 6 are HSV ramps
// driven by f, for example kind 1 at i 50 has value 0.5. Any other kind gives an invalid colour.
QColor HLCDoubleSlider::RampColour(int kind, int i)
{
    const double f = i / 100.0;
    switch (kind) {
    case 0: return HueRamp::HueColour(3.6 * i);
    case 1: return QColor::fromHsvF(0.6f, 0.1f, f);
    case 2: return QColor::fromHsvF(0.65f, f, std::min(1.0, 0.7 + i / 300.0));
    case 3: return QColor::fromHsvF(0.54f, 0.98 * f, 0.9f);
    case 4: return QColor::fromHsvF(0.88f, 0.98 * f, 0.9f);
    case 5: return QColor::fromHsvF(0.16f, 0.98 * f, 0.9f);
    case 6: return QColor::fromHsvF(0.6f, 0.1f, 1.0 - f);
    default: return {};
    }
}

void HLCDoubleSlider::open()
{
    resize(width(), 22);
    h = height();
    w = width();
    dX = 11;
    pSld = ControlPaint::MaskedPicture(w, 22, devicePixelRatioF());
    pKnb = ControlPaint::MaskedPicture(w, 22, devicePixelRatioF());
    ePic = ControlPaint::MaskedPicture(w, h, devicePixelRatioF());
    if (!ePic.isNull()) {
        // Mask grey 0x7F gives the veil alpha 255 - 127 = 128, half covering the slider in the
        // window colour.
        ePic.mask.fill(hex(0x7F7F7F));
        ePic.pic.fill(palette().color(QPalette::Window));
        veilShown = QImage();
    }
    knobTop = 0;
    mleftX = 12;
    mrightX = w - 11;
    mmiddleX = whole(w / 2.0);
    // Example: w 200 gives a track from 12 to 189, mdW 177.
    mdW = mrightX - mleftX;
    mActiveKnob = -1;
    sliderAsked = false;
    if (HLCType != -1)
        BuildHLCPic();
    const int mid = whole((Minimum + Maximum) / 2.0);
    // mActiveKnob is -1 here, so all three values are placed through placeAll.
    SetValuesSoft(Minimum, mid, Maximum);
    mvMin = Minimum;
    mvMid = mid;
    mvMax = Maximum;
    emit SoftChanged(mvMin, mvMid, mvMax);
    Update();
}

void HLCDoubleSlider::BuildHLCPic()
{
    // One column per percent, written straight into the picture.
    mHLCPic = QImage(100, 10, QImage::Format_RGB32);
    mHLCPic.fill(Qt::white);
    for (int i = 0; i < mHLCPic.width(); ++i) {
        const QColor c = RampColour(HLCType, i);
        // An invalid colour stops filling, so the remaining columns stay white.
        if (!c.isValid())
            break;
        const QRgb px = c.rgb();
        for (int y = 0; y < mHLCPic.height(); ++y)
            reinterpret_cast<QRgb*>(mHLCPic.scanLine(y))[i] = px;
    }
}

void HLCDoubleSlider::DrawSlider(const Look& look)
{
    if (pSld.isNull())
        return;
    const auto y = [this](int k) { return whole(h / 2.0 + k); };
    pSld.pic.fill(Qt::white);
    QPainter g(&pSld.pic);
    QPainter m(&pSld.mask);
    g.setRenderHint(QPainter::Antialiasing);
    m.setRenderHint(QPainter::Antialiasing);
    m.fillRect(0, 0, w, h, Qt::white);
    m.setPen(Qt::NoPen);
    // Type -1 draws a plain groove with no ramp or range marks.
    if (look.type == -1) {
        RangeSliderPaint::drawPlainGroove(g, m, dX, h, mdW + 4);
        return;
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // The 100-column ramp is stretched to the track's width.
    g.drawImage(QRectF(dX + 1, y(-5), mdW + 2, 9), look.ramp);
    g.setPen(hex(0x7F7F7F));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(dX + 0.5, y(-5) + 0.5, mdW + 4 - 1, 10 - 1), 2.5, 2.5);
    // The mask shades the groove: opaque body, then lighter greys (alpha 170, then 136) over its
    // upper rows.
    m.setBrush(Qt::black);
    m.drawRoundedRect(QRectF(dX, y(-5), mdW + 4, 10), 3.5, 3.5);
    m.setBrush(hex(0x555555));
    m.drawRoundedRect(QRectF(dX, y(-5), mdW + 4, 5), 2.5, 2.5);
    m.setBrush(hex(0x777777));
    m.drawRoundedRect(QRectF(dX, y(-5), mdW + 4, 4), 2, 2);
    m.setRenderHint(QPainter::Antialiasing, false);
    m.setPen(hex(0xCDCDCD));
    // Two light rows mark the selection. Reversed, they mark the two stretches outside the knobs
    // instead.
    for (int row : {y(3), y(2)}) {
        if (!look.reversed) {
            m.drawLine(look.leftX, row, look.rightX, row);
        } else {
            m.drawLine(dX, row, look.leftX, row);
            m.drawLine(look.rightX, row, w, row);
        }
    }
}

void HLCDoubleSlider::DrawKnobs(const Look& look)
{
    if (pKnb.isNull())
        return;
    const QColor base = look.enabled ? look.knobColor : hex(0x7F7F7F);
    RangeSliderPaint::drawKnobs(pKnb, base, look.type == -1 ? 240 : 180, w, h, knobTop, look.leftX, look.rightX,
                                look.hasMiddle, look.middleX);
}

void HLCDoubleSlider::Update()
{
    // Before open has set w there is nothing to draw.
    if (w <= 0)
        return;
    if (ePic.isNull()) {
        ePic = ControlPaint::MaskedPicture(w, h, devicePixelRatioF());
        ePic.mask.fill(hex(0x7F7F7F));
        ePic.pic.fill(palette().color(QPalette::Window));
        veilShown = QImage();
    }
    if (pKnb.isNull())
        pKnb = ControlPaint::MaskedPicture(w, 22, devicePixelRatioF());
    if (HLCType != -1 && mHLCPic.isNull())
        BuildHLCPic();
    Look now;
    now.enabled = isEnabled();
    now.reversed = misReversed;
    now.hasMiddle = hasMiddle;
    now.type = HLCType;
    now.leftX = mleftX;
    now.rightX = mrightX;
    now.middleX = mmiddleX;
    now.knobColor = knobColor;
    now.ramp = HLCType != -1 ? mHLCPic : QImage();
    // The plain groove does not move with the knobs: it is drawn for the first update only.
    if (HLCType != -1 || !sliderAsked) {
        sliderLook = now;
        sliderDue = true;
        sliderAsked = true;
    }
    knobsLook = std::move(now);
    knobsDue = true;
    // Repaints at once, so drawPending composes the new pictures before returning.
    repaint();
}

// The pictures as the last Update asked for them, made when they are to be shown: the
// several updates of an opening draw once.
void HLCDoubleSlider::drawPending()
{
    if (sliderDue) {
        sliderDue = false;
        DrawSlider(sliderLook);
        sldShown = pSld.composed();
    }
    if (knobsDue) {
        knobsDue = false;
        DrawKnobs(knobsLook);
        knbShown = pKnb.composed();
    }
}

void HLCDoubleSlider::paintEvent(QPaintEvent*)
{
    drawPending();
    QPainter p(this);
    if (!sldShown.isNull())
        p.drawImage(QPoint(0, 0), sldShown);
    if (!knbShown.isNull())
        p.drawImage(QPoint(0, 0), knbShown);
    // The disabled look stays on every repaint, not only right after Update. Its veil is
    // composed when the slider is first shown disabled.
    if (!isEnabled()) {
        // The veil is composed once and reused. Rebuilding ePic clears veilShown so it is composed
        // again.
        if (veilShown.isNull() && !ePic.isNull())
            veilShown = ePic.composed();
        if (!veilShown.isNull())
            p.drawImage(QPoint(0, 0), veilShown);
    }
}

int HLCDoubleSlider::xOf(int v) const
{
    const double S = Maximum - Minimum;
    // Example: Minimum 0, Maximum 100, mdW 177, v 50 gives 88.5 + 12 = 100.5, rounded to 101.
    return whole((v - Minimum) * static_cast<double>(mdW) / S + 12);
}

void HLCDoubleSlider::placeAll(int lower, int middle, int upper)
{
    mleftX = xOf(lower);
    mmiddleX = xOf(middle);
    mrightX = xOf(upper);
    // The left knob may not pass the middle mark (or the right knob) or go below 12. The right
    // knob may not fall below the middle (or left) or pass w - 11.
    int limit = hasMiddle ? mmiddleX : mrightX;
    if (limit < mleftX)
        mleftX = limit;
    if (mleftX < 12)
        mleftX = 12;
    limit = hasMiddle ? mmiddleX : mleftX;
    if (mrightX < limit)
        mrightX = limit;
    if (w - 11 < mrightX)
        mrightX = w - 11;
    mvMin = lower;
    mvMax = upper;
    mvMid = middle;
}

void HLCDoubleSlider::snapStops()
{
    // Values at the range's ends pin the knobs to the exact ends, whatever the rounding gave.
    if (mvMin == Minimum)
        mleftX = 12;
    if (mvMax == Maximum)
        mrightX = w - 11;
}

void HLCDoubleSlider::SetValues(int lower, int middle, int upper)
{
    placeAll(lower, middle, upper);
    snapStops();
    emit SoftChanged(lower, middle, upper);
    Update();
}

void HLCDoubleSlider::SetValuesSoft(int lower, int middle, int upper)
{
    // While a knob is held, only that knob is re-placed from its value, and the other stays where
    // it is.
    if (mActiveKnob == 0) {
        mleftX = xOf(lower);
        const int limit = hasMiddle ? mmiddleX : mrightX;
        if (limit < mleftX)
            mleftX = limit;
        if (mleftX < 12)
            mleftX = 12;
        mvMin = lower;
    } else if (mActiveKnob == 1) {
        const int limit = hasMiddle ? mmiddleX : mleftX;
        mrightX = xOf(upper);
        if (mrightX < limit)
            mrightX = limit;
        if (w - 11 < mrightX)
            mrightX = w - 11;
        mvMax = upper;
    } else {
        placeAll(lower, middle, upper);
    }
    snapStops();
    Update();
}

bool HLCDoubleSlider::GetValues()
{
    const double S = Maximum - Minimum;
    // The inverse of xOf: ends give exactly Minimum or Maximum. Example: mleftX 101, mdW 177, S
    // 100 gives whole(89 * 100 / 177) = 50.
    const int lower = mleftX == 12 ? Minimum : Minimum + whole((mleftX - 12) * S / mdW);
    const int upper = mrightX == w - 11 ? Maximum : Minimum + whole((mrightX - 12) * S / mdW);
    // Compared against the values before clamping, so the caller knows whether to redraw.
    const bool changed = lower != mvMin || upper != mvMax;
    mvMin = std::max(lower, Minimum);
    mvMax = std::min(upper, Maximum);
    return changed;
}

QString HLCDoubleSlider::GetRangeAsString() const
{
    // A reversed hue range reads from high to low, for example "300..60".
    if (HLCType == 0 && misReversed)
        return QString::number(mvMax) + QStringLiteral("..") + QString::number(mvMin);
    return QString::number(mvMin) + QStringLiteral("..") + QString::number(mvMax);
}

void HLCDoubleSlider::Reverse()
{
    // Only types 0, 1 and 2 can be reversed.
    if (HLCType >= 3)
        return;
    misReversed = !misReversed;
    Update();
    emit Reversed(misReversed);
}

void HLCDoubleSlider::ResetType(int kind)
{
    if (kind == HLCType)
        return;
    HLCType = kind;
    BuildHLCPic();
    Update();
}

void HLCDoubleSlider::Enable(bool enabled)
{
    setEnabled(enabled);
    Update();
}

bool HLCDoubleSlider::onMouseDown(int x, int)
{
    // The split point c is the middle mark, or halfway between the knobs. A press left of c moves
    // the left knob, but never past c.
    const int c = hasMiddle ? mmiddleX : whole((mrightX - mleftX) / 2.0 + mleftX);
    if (x < c) {
        mleftX = x + kPointerOffset < c ? whole(x + kPointerOffset) : c;
        mActiveKnob = 0;
    } else if (x > c) {
        mrightX = c < x - kPointerOffset ? whole(x - kPointerOffset) : c;
        mActiveKnob = 1;
    } else {
        // A press exactly on c grabs no knob, and moves then do nothing.
        mActiveKnob = -1;
    }
    Update();
    // Holding Alt at the press keeps the distance between the knobs while dragging.
    keepInterval = pressModifiers() & Qt::AltModifier;
    intervalDelta = mrightX - mleftX;
    return true;
}

void HLCDoubleSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressTaken() || mActiveKnob == -1)
        return;
    const double x = whole(e->position().x());
    if (mActiveKnob == 0) {
        // With the interval kept, the left knob stops where the right one would reach w - 11.
        // Example: w 200, delta 50 gives a limit of 139.
        const int L = hasMiddle ? mmiddleX : (keepInterval ? whole((w - 11) - intervalDelta) : mrightX);
        const double t = x + kPointerOffset;
        mleftX = t >= L ? L : (t > 11 ? whole(t) : 12);
        if (keepInterval)
            mrightX = whole(mleftX + intervalDelta);
    } else {
        const int L = hasMiddle ? mmiddleX : (keepInterval ? whole(intervalDelta + 11) : mleftX);
        const double t = x - kPointerOffset;
        mrightX = t <= L ? L : (t < w - 11 ? whole(t) : w - 11);
        if (keepInterval)
            mleftX = whole(mrightX - intervalDelta);
    }
    // SoftChanged is emitted on every move, but the pictures are redrawn only when a value
    // changed.
    const bool changed = GetValues();
    emit SoftChanged(mvMin, mvMid, mvMax);
    if (changed)
        Update();
}

void HLCDoubleSlider::onMouseUp(int, int)
{
    // Runs while mActiveKnob still names the dragged knob, so only that knob snaps to its value's
    // position before the final ValuesChanged.
    SetValuesSoft(mvMin, mvMid, mvMax);
    emit ValuesChanged(mvMin, mvMax);
    mActiveKnob = -1;
}

// Double-clicking reverses the range.
void HLCDoubleSlider::onDoubleClick() { Reverse(); }
