/*
 * Draws a header bar: a stretched background picture, a caption with an optional second and
 * dynamic caption, border lines and a progress fill. A bar marked as a splitter can also be
 * dragged vertically within its parent. Setters store state and mark the bar dirty; the next paint
 * or picture() call snapshots the state into a Look through redraw(). render() then turns a Look
 * into an image over a cached ground. A press either starts a splitter drag or goes to MouseDown
 * and the optional MouseDownHandler, whose answer decides whether the release is taken.
 */
#include "controls/barCanvas.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"
#include "platform/pictures/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <vector>

using ControlMath::hex;
using ControlMath::whole;

barCanvas::barCanvas(QWidget* parent)
    : QWidget(parent)
{
}

void barCanvas::setCaption(const QString& s)
{
    // An unchanged value skips the redraw; the border setters below always redraw.
    if (s == mCaption)
        return;
    mCaption = s;
    Update();
}

void barCanvas::setSecondCaption(const QString& s)
{
    if (s == mSecondcaption)
        return;
    mSecondcaption = s;
    Update();
}

void barCanvas::setDinamicCaption(const QString& s)
{
    if (s == mDinamiccaption)
        return;
    mDinamiccaption = s;
    Update();
}

void barCanvas::setBold(bool b)
{
    if (b == mBold)
        return;
    mBold = b;
    Update();
}

void barCanvas::setUnderline(bool b)
{
    if (b == mUnderline)
        return;
    mUnderline = b;
    Update();
}

void barCanvas::setTextColor(const QColor& c)
{
    if (c == mTextcolor)
        return;
    mTextcolor = c;
    Update();
}

void barCanvas::setBorderTop(bool b) { mBordertop = b; Update(); }
void barCanvas::setBorderBottom(bool b) { mBorderbottom = b; Update(); }
void barCanvas::setBorderRight(bool b) { mBorderright = b; Update(); }
void barCanvas::setValue(double v)
{
    // repaint paints at once instead of waiting for the event loop, so each value shows as it is
    // set.
    mValue = v;
    repaintProgress();
}

void barCanvas::open()
{
    // Opening always starts with the progress fill hidden.
    ShowProgress = false;
    Update();
}

void barCanvas::Enable(bool enabled)
{
    setEnabled(enabled);
    Update();
}

void barCanvas::SetStyle(bool bold, bool underline, const QColor& textColor)
{
    mTextcolor = textColor;
    mUnderline = underline;
    mBold = bold;
    Update();
}

void barCanvas::ShowProgressBar(bool show)
{
    ShowProgress = show;
    // Showing or hiding both restart the value at 0.
    mValue = 0;
    // The progress picture is made once: a 20 x 20 dark grey fill masked by the "accbarblack"
    // picture, kept for every later showing.
    if (show && progressPicture.isNull()) {
        ControlPaint::MaskedPicture mp(20, 20);
        QPainter m(&mp.mask);
        m.drawImage(QPoint(0, 0), Pictures::Get(QStringLiteral("accbarblack")));
        m.end();
        mp.pic.fill(hex(0x555A55));
        progressPicture = mp.composed();
    }
    repaintProgress();
}

void barCanvas::Update()
{
    h = height();   // the splitter's limit reads it before the first paint
    dirty = true;
    update();
}

void barCanvas::repaintProgress()
{
    h = height();
    dirty = true;
    repaint();
}

QImage barCanvas::picture() const
{
    // A const read still draws a dirty state first; a bar never drawn at a nonzero size gives a
    // null image.
    if (dirty)
        const_cast<barCanvas*>(this)->redraw();
    return drawnLook.w > 0 ? render(drawnLook) : QImage();
}

bool barCanvas::redraw()
{
    w = width();
    h = height();
    // At zero size nothing is taken and the bar stays dirty, so the next paint tries again.
    if (w <= 0 || h <= 0)
        return false;
    dirty = false;
    ++draws;
    // The pixel ratio of the screen at the bar's first drawing at this size.
    const qreal ratio = drawnLook.w == w && drawnLook.h == h ? drawnLook.ratio : devicePixelRatioF();
    drawnLook = Look {w, h, ratio, mCaption, mSecondcaption, mDinamiccaption, mBold, mUnderline, mTextcolor, isEnabled(),
        mBorderleft, mBorderright, mBordertop, mBorderbottom, ShowProgress && !progressPicture.isNull(), mValue, progressPicture};
    return true;
}

namespace {

// A bar's ground at one size and pixel ratio: the "accbar" picture stretched over it, or plain
// grey without the picture. The last few sizes are kept, so that the bars of one size (a
// window's headers, the input panels' sections) stretch the picture once.
QImage ground(int w, int h, qreal ratio)
{
    struct Made {
        int w, h;
        qreal ratio;
        QImage picture;
    };
    // Up to 8 grounds are kept; the oldest goes first.
    static std::vector<Made> made;   // drawing happens on the GUI thread only
    for (const Made& m : made)
        if (m.w == w && m.h == h && m.ratio == ratio)
            return m.picture;
    // The pixel size is rounded up, e.g. width 101 at ratio 1.5 gives 152 pixels.
    QImage pic(qCeil(w * ratio), qCeil(h * ratio), QImage::Format_ARGB32_Premultiplied);
    pic.setDevicePixelRatio(ratio);
    QPainter p(&pic);
    // Source mode copies the background picture's pixels, alpha included, instead of blending them
    // over the new image's uninitialised data.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage bg = Pictures::Get(QStringLiteral("accbar"));
    if (!bg.isNull())
        p.drawImage(QRect(0, 0, w, h), bg, QRect(0, 0, qMin(128, bg.width()), qMin(20, bg.height())));
    else
        p.fillRect(0, 0, w, h, hex(0xE8E8E8));
    p.end();
    if (made.size() == 8)
        made.erase(made.begin());
    made.push_back({w, h, ratio, pic});
    return pic;
}

}

QImage barCanvas::render(const Look& s)
{
    const int w = s.w, h = s.h;
    // Painting on this image detaches it from the cached one through QImage's implicit sharing, so
    // the cache keeps the plain ground.
    QImage pic = ground(w, h, s.ratio);
    QPainter p(&pic);
    p.setPen(s.enabled ? s.textColour : hex(0x6C6C6C));
    QFont f = ControlPaint::font(QStringLiteral("System"), 10, s.bold);
    f.setUnderline(s.underline);
    QFontMetricsF fm(f);
    // The baseline centres the text one pixel high, e.g. height 20, font height 16 and ascent 13
    // give 14.
    const int y = whole((h - fm.height()) / 2.0 + fm.ascent() - 1);
    p.setFont(f);
    p.drawText(QPoint(5, y), s.caption);
    // The second and dynamic captions follow the first in the plain font (most bars have none:
    // their places are not measured then).
    if (!s.second.isEmpty() || !s.dynamic.isEmpty()) {
        // The second caption starts 5 pixels after the bold caption.
        const int x2 = whole(5 + fm.horizontalAdvance(s.caption) + 5);
        f.setBold(false);
        p.setFont(f);
        QFontMetricsF fm2(f);
        p.drawText(QPoint(x2, y), s.second);
        if (!s.dynamic.isEmpty())
            p.drawText(QPoint(whole(x2 + 5 + fm2.horizontalAdvance(s.second)), y), s.dynamic);
    }
    const QColor line = s.enabled ? hex(0x949494) : hex(0xE2E2E2);
    if (s.progress) {
        // The value is a fraction of the width, e.g. 0.25 of 400 gives 100 pixels. The fill is 20
        // pixels high and drawn before the borders, which stay on top.
        const int pw = whole(s.value * w);
        if (pw > 0)
            p.drawImage(QRect(0, 0, pw, 20), s.progressPicture);
    }
    p.setPen(line);
    if (s.top)
        p.drawLine(0, 0, w, 0);
    if (s.left)
        p.drawLine(0, 0, 0, h);
    // The bottom and right lines sit on the last row and column, inside the bar.
    if (s.bottom)
        p.drawLine(0, h - 1, w, h - 1);
    if (s.right)
        p.drawLine(w - 1, 0, w - 1, h);
    return pic;
}

void barCanvas::paintEvent(QPaintEvent*)
{
    // A change of state or of width redraws the bar within this paint.
    if (dirty || width() != w)
        redraw();
    if (drawnLook.w <= 0)
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), render(drawnLook));
}

void barCanvas::mousePressEvent(QMouseEvent* e)
{
    pressTaken = false;
    if (e->button() != Qt::LeftButton)
        return;
    const int x = whole(e->position().x()), y = whole(e->position().y());
    // A splitter keeps the grab point inside the bar and sends no MouseDown.
    if (IsSplitter) {
        mx = x;
        my = y;
        setCursor(Qt::ClosedHandCursor);
        pressTaken = true;
        return;
    }
    emit MouseDown(x, y);
    // Without a handler, the press is not taken and the release does nothing.
    pressTaken = MouseDownHandler ? MouseDownHandler(x, y) : false;
}

void barCanvas::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressTaken || !IsSplitter || !parentWidget())
        return;
    // The new top is the pointer's position in the parent minus the grab offset.
    const int parentY = whole(parentWidget()->mapFromGlobal(e->globalPosition()).y());
    const int newTop = parentY - my;
    // A limit of -1 means the parent's edge, e.g. with a parent 300 high and a bar 20 high the top
    // stays within 0..280.
    const bool upper = LimitTop == -1 ? newTop >= 0 : newTop >= LimitTop;
    const bool lower = LimitBottom == -1 ? newTop <= parentWidget()->height() - h : newTop <= LimitBottom;
    if (newTop != y() && upper && lower) {
        move(x(), newTop);
        // LiveResize reports every move; otherwise one ResizeAll comes at the release.
        if (LiveResize)
            emit ResizeAll();
    }
}

void barCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    unsetCursor();
    if (!LiveResize)
        emit ResizeAll();
}
