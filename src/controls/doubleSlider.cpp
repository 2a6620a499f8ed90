#include "controls/doubleSlider.h"

#include "controls/ControlMath.h"

#include <QMouseEvent>
#include <QPainter>

using ControlMath::hex;
using ControlMath::whole;

namespace {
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
    DrawSlider();
    mwLC = LCType == 0 ? 100 : 135;
    SetValuesSoft(0, whole(mwLC / 2), whole(mwLC));
    emit SoftChanged(mvMin, mvMid, mvMax);
    Update();
}

int doubleSlider::xOf(int v) const { return whole(v * static_cast<double>(mdW) / mwLC + 12); }

void doubleSlider::placeAll(int lower, int middle, int upper)
{
    mleftX = xOf(lower);
    mmiddleX = xOf(middle);
    mrightX = xOf(upper);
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
    const auto y = [this](int k) { return whole(h / 2.0 + k); };
    pSld.pic.fill(Qt::white);
    QPainter g(&pSld.pic);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::NoBrush);
    const struct { uint32_t c; int top; int height; } rows[] = {
        {0x7F7F7F, y(-2), h}, {0x9A9A9A, y(-1), h}, {0xB6B6B6, y(0), h}, {0xD2D2D2, y(1), h}, {0x7F7F7F, y(-3), 6}};
    for (const auto& r : rows) {
        g.setPen(hex(r.c));
        g.drawRoundedRect(QRectF(dX + 0.5, r.top + 0.5, mdW - 1, r.height - 1), 2.5, 2.5);
    }
    QPainter m(&pSld.mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.fillRect(0, 0, w, h, Qt::white);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::black);
    m.drawRoundedRect(QRectF(dX, y(-3), mdW, 6), 2.5, 2.5);
}

void doubleSlider::DrawKnobs()
{
    if (pKnb.isNull())
        return;
    double c[3] = {double(knobColor.red()), double(knobColor.green()), double(knobColor.blue())};
    const double st[3] = {(240 - c[0]) / 13, (240 - c[1]) / 13, (240 - c[2]) / 13};
    QPainter g(&pKnb.pic);
    for (int i = 0; i <= h + 5; ++i) {
        for (int k = 0; k < 3; ++k)
            c[k] = whole(c[k] + st[k]);
        g.setPen(QColor(ControlMath::channel(c[0]), ControlMath::channel(c[1]), ControlMath::channel(c[2])));
        g.drawLine(-5, i, w + 5, i);
    }
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(hex(0x555555));
    g.drawEllipse(QRectF(mmiddleX - 2, 15, 5, 5));
    g.setPen(hex(0x111111));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(mmiddleX - 3 + 0.5, 14 + 0.5, 6, 6));
    g.setRenderHint(QPainter::Antialiasing, false);
    g.drawLine(mmiddleX, knobTop + 5, mmiddleX, knobTop + 15);
    g.end();
    QPainter m(&pKnb.mask);
    m.fillRect(0, 0, w, h, Qt::white);
    m.setPen(Qt::black);
    for (int i = 0; i <= 11; ++i) {
        m.drawLine(mleftX, knobTop + i, mleftX - 11 + i, knobTop + i);
        m.drawLine(mrightX, knobTop + i, mrightX + 11 - i, knobTop + i);
    }
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(Qt::black);
    m.setPen(Qt::NoPen);
    m.drawEllipse(QRectF(mmiddleX - 3, 14, 7, 7));
    m.setRenderHint(QPainter::Antialiasing, false);
    m.setPen(Qt::black);
    m.drawLine(mmiddleX, knobTop + 5, mmiddleX, knobTop + 15);
}

void doubleSlider::Update()
{
    if (w <= 0)
        return;
    if (pKnb.isNull())
        pKnb = ControlPaint::MaskedPicture(w, 22, devicePixelRatioF());
    DrawKnobs();
    sldShown = pSld.composed();
    knbShown = pKnb.composed();
    repaint();
}

void doubleSlider::paintEvent(QPaintEvent*)
{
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
    SetValuesSoft(mvMin, mvMid, mvMax);
    emit ValuesChanged(mvMid, mvMax);
    mActiveKnob = -1;
}
