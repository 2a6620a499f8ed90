/*
 * Keeps the colours and mood kind to show and draws them with MoodDrawing into a backing image,
 * which paintEvent then copies onto the widget. Refresh takes a snapshot of the colours and kind
 * and schedules a paint; drawPending renders that snapshot once, at device-pixel size. Picture
 * runs the pending render first, so the image it returns matches the latest Refresh. The repeating
 * timer calls PerformAction, which rotates RGBColors and refreshes.
 */
#include "mood/ui/moodCanvas.h"

#include "mood/MoodDrawing.h"

#include <QPainter>
#include <QPalette>

#include <cmath>

moodCanvas::moodCanvas(QWidget* parent) : QWidget(parent)
{
    // paintEvent covers the widget with the buffer, so Qt is told not to erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    mTimer.setObjectName(QStringLiteral("mTimer"));
    connect(&mTimer, &QTimer::timeout, this, &moodCanvas::PerformAction);
}

moodCanvas::~moodCanvas()
{
    mTimer.stop();
}

void moodCanvas::open()
{
    // The clear colour is the window's background at this moment.
    clearColour = palette().color(QPalette::Window);
    mTimer.stop();
    mTimer.setSingleShot(false);
    emit EnableAnimation(false);
}

void moodCanvas::setMoodType(int type)
{
    mMoodtype = type;
    Refresh(true);
}

void moodCanvas::setAnimationFPS(int fps)
{
    mAnimationfps = fps;
    // A rate below 1 is stored but leaves the interval unchanged, which avoids dividing by zero.
    if (fps < 1)
        return;
    mTimer.setInterval(int(1000.0 / fps));
    if (mTimer.isActive())
        mTimer.start();
}

void moodCanvas::AddColor(QRgb colour, bool redraw)
{
    RGBColors.append(colour);
    if (redraw)
        Refresh(true);
    emit EnableAnimation(true);
}

void moodCanvas::DeleteAllColors(bool redraw)
{
    RGBColors.clear();
    if (redraw)
        Refresh(true);
    emit EnableAnimation(false);
}

void moodCanvas::ReorderColor(int from, int to)
{
    const int n = int(RGBColors.size());
    if (from < 0 || to < 0 || from >= n || to >= n)
        return;
    const QRgb moved = RGBColors.takeAt(from);
    RGBColors.insert(to, moved);
    Refresh(true);
}

void moodCanvas::Animate(double framesPerSecond, int direction)
{
    AnimationDirection = direction;
    // A fractional rate is truncated and anything below 1 becomes 1. For example, 0.5 gives 1 fps
    // (1000 ms per tick) and 3 gives 333 ms.
    setAnimationFPS(std::max(1, int(framesPerSecond)));
    mTimer.start();
    emit AnimationStarted();
}

void moodCanvas::Stop()
{
    mTimer.stop();
    emit AnimationStopped();
}

void moodCanvas::PerformAction()
{
    if (RGBColors.size() < 2) {
        Stop();
        return;
    }
    // With the colours A B C, direction 0 gives C A B; any other direction gives B C A.
    if (AnimationDirection == 0)
        RGBColors.prepend(RGBColors.takeLast());
    else
        RGBColors.append(RGBColors.takeFirst());
    Refresh(true);
}

// The drawing is made at the next paint from the colours and kind of this moment: the
// several redraws of an opening or a change of combination draw once.
void moodCanvas::Refresh(bool clear)
{
    drawnColours = RGBColors;
    drawnType = mMoodtype;
    pending = true;
    // Clear requests add up until drawn, so a Refresh(false) that follows a Refresh(true) still
    // clears.
    pendingClear = pendingClear || clear;
    update();
}

void moodCanvas::drawPending()
{
    if (!pending)
        return;
    pending = false;
    const bool clear = pendingClear;
    pendingClear = false;
    render(clear);
}

QImage moodCanvas::Picture()
{
    drawPending();
    return buffer;
}

void moodCanvas::render(bool clear)
{
    const qreal dpr = devicePixelRatioF();
    // The size in device pixels, for example 578 x 544 at a ratio of 1.5 gives 867 x 816.
    const QSize pixels(int(std::lround(width() * dpr)), int(std::lround(height() * dpr)));
    if (pixels.isEmpty())
        return;
    // A freshly sized image has undefined content, so it is always cleared.
    if (buffer.size() != pixels) {
        buffer = QImage(pixels, QImage::Format_RGB32);
        clear = true;
    }
    if (clear)
        buffer.fill(clearColour.isValid() ? clearColour : palette().color(QPalette::Window));
    {
        // The drawing works in device pixels: the painter must not scale by the ratio.
        buffer.setDevicePixelRatio(1);
        QPainter g(&buffer);
        MoodDrawing::Draw(g, pixels, drawnColours, drawnType);
    }
    // With the ratio restored, drawImage in paintEvent maps the device-pixel image onto the
    // widget's logical size.
    buffer.setDevicePixelRatio(dpr);
}

QImage moodCanvas::GetPDFPicture() const
{
    return MoodDrawing::GetPDFPicture(RGBColors, mMoodtype);
}

void moodCanvas::paintEvent(QPaintEvent*)
{
    drawPending();
    // Also renders when no buffer exists yet or the screen's ratio has changed. This path uses the
    // current colours rather than a snapshot, and EraseBackgroundGL decides whether to clear.
    if (buffer.isNull() || !qFuzzyCompare(buffer.devicePixelRatio(), devicePixelRatioF())) {
        drawnColours = RGBColors;
        drawnType = mMoodtype;
        render(EraseBackgroundGL);
    }
    QPainter g(this);
    g.drawImage(QPointF(0, 0), buffer);
}

void moodCanvas::resizeEvent(QResizeEvent*)
{
    Refresh(true);
}
