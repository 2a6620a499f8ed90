/*
 * Draws a splitter bar with a four-line arrow into myPic and tracks the pointer through three
 * states: 0 idle, 1 hovered and 2 pressed. Mouse tracking lets moves arrive without a button,
 * which is how state 1 is reached. A left press counts only from state 1, and its release inside
 * the bar emits ActionShrink or ActionGrow by Action and then flips Action. Every state change
 * goes through Update, which redraws and repaints.
 */
#include "controls/vSplitter.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"

#include <QMouseEvent>
#include <QPainter>

using ControlMath::hex;
using ControlMath::whole;

vSplitter::vSplitter(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void vSplitter::open()
{
    // Because Action starts at 1, the first completed click emits ActionShrink.
    mState = 0;
    Action = 1;
    Update();
}

void vSplitter::Update()
{
    // redraw fails on a zero size, and then nothing is repainted.
    if (redraw())
        repaint();
}

bool vSplitter::redraw()
{
    w = width();
    h = height();
    if (w <= 0 || h <= 0)
        return false;
    myPic = ControlPaint::newImage(this, w, h);
    const QPalette pal = palette();
    QColor left = pal.color(QPalette::Light), right = pal.color(QPalette::Dark), arrow = hex(0xFF1320);
    if (mState == 1)
        arrow = hex(0xFF0000);
    else if (mState == 2) {
        // The pressed state swaps the bevel colours so the bar looks pushed in.
        std::swap(left, right);
        arrow = hex(0x555555);
    }
    QPainter p(&myPic);
    p.fillRect(0, 0, w, h, pal.color(QPalette::Window));
    p.setPen(left);
    p.drawLine(0, 0, 0, h);
    p.setPen(right);
    p.drawLine(w - 1, 0, w - 1, h);
    p.setPen(arrow);
    const auto X = [this](double a) { return whole(w / 2.0 + a); };
    const auto Y = [this](double b) { return whole(h / 2.0 + b); };
    const int spans[4] = {0, 1, 2, 3};
    // For Action 1, line i stands at centre + i - 2 with half height 0, 1, 2, 3 from left to
    // right, so the point is on the left; Action 0 reverses the heights.
    for (int i = 0; i < 4; ++i) {
        const int half = Action == 1 ? spans[i] : spans[3 - i];
        p.drawLine(X(i - 2), Y(-half), X(i - 2), Y(half));
    }
    return true;
}

void vSplitter::paintEvent(QPaintEvent*)
{
    // The size is compared on each paint so that a resized widget gets a fresh picture.
    if (width() != w || height() != h)
        redraw();
    if (myPic.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), myPic);
}

void vSplitter::mouseMoveEvent(QMouseEvent* e)
{
    const int x = whole(e->position().x()), y = whole(e->position().y());
    // Repeated positions are ignored.
    if (x == dx && y == dy)
        return;
    if (e->buttons() & Qt::LeftButton) {
        // Coming back in while the button is held shows the pressed look again after a leave has
        // reset the state to 0.
        if (pressTaken && inside(x, y) && mState == 0) {
            mState = 2;
            Update();
        }
    } else {
        if (inside(x, y) && mState != 1) {
            mState = 1;
            Update();
        } else if (!inside(x, y) && mState != 0) {
            mState = 0;
            Update();
        }
    }
    dx = x;
    dy = y;
}

void vSplitter::mousePressEvent(QMouseEvent* e)
{
    // Cleared first, so a press that fails the checks cannot leave an older one counted.
    pressTaken = false;
    if (e->button() != Qt::LeftButton || mState != 1)
        return;
    mState = 2;
    Update();
    dx = whole(e->position().x());
    dy = whole(e->position().y());
    pressTaken = true;
}

void vSplitter::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    const int x = whole(e->position().x()), y = whole(e->position().y());
    mState = 0;
    // inside() excludes the border pixels 0, width and height.
    if (inside(x, y)) {
        if (Action == 0)
            emit ActionGrow();
        else
            emit ActionShrink();
        // Toggles between 1 and 0.
        Action = 1 - Action;
    }
    Update();
    dx = x;
    dy = y;
}

void vSplitter::leaveEvent(QEvent*)
{
    // Leaving drops the hover and pressed looks, but pressTaken stays set, so a release can still
    // end the click.
    mState = 0;
    Update();
}
