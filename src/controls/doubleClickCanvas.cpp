/*
 * Tells double clicks by comparing each taken left release with the last release that was not part
 * of one. The gap must be within DoubleClickTime in ticks, and the release must lie inside the
 * control and near that earlier one. A press counts only when onMouseDown answers true. Its
 * release then either becomes the pending first click or completes the double click, and the
 * DoubleClick signal comes before MouseUp. Time runs in 1/60 s ticks from a process-wide clock or
 * a replaced source.
 */
#include "controls/doubleClickCanvas.h"

#include "controls/ControlMath.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <cmath>

namespace {
std::function<int32_t()>& tickSource()
{
    // A function-local static, so one source serves every canvas.
    static std::function<int32_t()> s;
    return s;
}
}

doubleClickCanvas::doubleClickCanvas(QWidget* parent)
    : QWidget(parent)
{
}

int32_t doubleClickCanvas::Ticks()
{
    if (tickSource())
        return tickSource()();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // Milliseconds become ticks: 1000 ms gives 60.
    return static_cast<int32_t>(clock.elapsed() * 60 / 1000);
}

void doubleClickCanvas::setTickSource(std::function<int32_t()> source) { tickSource() = std::move(source); }

int32_t doubleClickCanvas::DoubleClickTime()
{
    const int ms = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // An interval of 400 ms gives 24 ticks.
    return ControlMath::whole(ms * 60.0 / 1000.0);
}

bool doubleClickCanvas::AreClicksClose(int x, int y, int x0, int y0)
{
    return std::abs(static_cast<double>(x0) - x) <= 5 && std::abs(static_cast<double>(y0) - y) <= 5;
}

bool doubleClickCanvas::IsInside(int x, int y) const { return 0 <= x && x < width() && 0 <= y && y < height(); }

bool doubleClickCanvas::onMouseDown(int x, int y)
{
    emit MouseDown(x, y);
    return MouseDownHandler ? MouseDownHandler(x, y) : false;
}

void doubleClickCanvas::onMouseUp(int x, int y) { emit MouseUp(x, y); }

void doubleClickCanvas::onDoubleClick() { emit DoubleClick(); }

void doubleClickCanvas::mousePressEvent(QMouseEvent* e)
{
    // Cleared first, so the release after a press by another button is ignored.
    mPressTaken = false;
    if (e->button() != Qt::LeftButton)
        return;
    mPressModifiers = e->modifiers();
    mPressTaken = onMouseDown(ControlMath::whole(e->position().x()), ControlMath::whole(e->position().y()));
}

void doubleClickCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (!mPressTaken || e->button() != Qt::LeftButton)
        return;
    mPressTaken = false;
    const int x = ControlMath::whole(e->position().x()), y = ControlMath::whole(e->position().y());
    const int32_t now = Ticks();
    // Subtracting as unsigned keeps the gap small and positive when the counter wraps past the
    // int32 maximum.
    const bool isDouble = pending && static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(MouseUpTime))
                                         <= DoubleClickTime()
        && IsInside(x, y) && AreClicksClose(x, y, MouseUpX, MouseUpY);
    if (isDouble) {
        MouseUpTime = 0;
        pending = false;
        onDoubleClick();
    } else {
        MouseUpX = x;
        MouseUpY = y;
        MouseUpTime = Ticks();
        pending = true;
    }
    onMouseUp(x, y);
}
