/*
 * Draws a sideways-scrolling strip of square colour swatches and turns mouse, keyboard and menu
 * input into changes of its lists and into signals. Colors and Values run side by side by index,
 * mColorindex marks the current swatch, and mScrollIndex is the strip's left edge in widget pixels
 * (0 or less once clamped). Every change goes through Update, which clamps the scroll, paints the
 * whole strip into mypic and copies the visible part into mybackdrop; paintEvent only draws that
 * backdrop. User selections end in raiseChanged, which emits ColorChanged.
 */
#include "controls/swatchscroll.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <cmath>

using ControlMath::hex;
using ControlMath::whole;

namespace {
// Seconds added to every nowSeconds reading, shared by all strips, so a test offset moves the
// press clock of each one.
double& clockOffset()
{
    static double o = 0;
    return o;
}
}

swatchscroll::swatchscroll(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void swatchscroll::setClockOffsetForTest(double seconds) { clockOffset() = seconds; }

double swatchscroll::nowSeconds()
{
    // One timer for the whole process, started on the first call; its readings only matter as
    // differences, such as the 1.5 s drag delay.
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t.nsecsElapsed() / 1e9 + clockOffset();
}

void swatchscroll::open()
{
    grays.clear();
    // Twenty grey levels, one per pixel row from the top of the strip; each number becomes an
    // equal red, green and blue.
    const QStringList levels = QStringLiteral("0.3.7.16.27.37.49.57.66.71.75.77.75.68.57.42.28.14.5.0").split(u'.');
    for (const QString& v : levels)
        grays.append(QColor(v.toInt(), v.toInt(), v.toInt()));
    mColorindex = -1;
    mScrollIndex = 0;
    Update();
}

void swatchscroll::clampScroll()
{
    // The lower bound (right end of the strip at the widget's right edge) is applied first, so a
    // strip narrower than the widget ends at 0. With W 300 and H 30, 5 swatches give a bound of
    // 150, which the second test brings back to 0; 20 swatches allow -300 to 0.
    const int W = width(), H = height();
    const int count = Colors.size();
    if (mScrollIndex < W - count * H)
        mScrollIndex = W - count * H;
    if (mScrollIndex > 0)
        mScrollIndex = 0;
}

QImage swatchscroll::Profile(qreal dpr, int w, int h, const QList<QColor>& grays)
{
    // The strip's grey profile is one grey line per row from the top, the same at every x. Lines
    // drawn across the whole strip cost more than all the rest of it, so they are drawn on a
    // narrow piece and its columns repeated to the strip's width.
    if (w <= 0 || h <= 0 || !(dpr > 0))
        return {};
    // Rows from 20 down keep the black fill.
    QImage narrow(qCeil(4 * dpr), qCeil(h * dpr), QImage::Format_RGB32);
    narrow.setDevicePixelRatio(dpr);
    narrow.fill(Qt::black);
    QPainter p(&narrow);
    for (int i = 0; i < 20 && i < grays.size(); ++i) {
        p.setPen(grays[i]);
        p.drawLine(0, i, 4, i);
    }
    p.end();
    // Fast transformation repeats the narrow columns across the width instead of blending them, so
    // every column matches.
    QImage wide = narrow.scaled(qCeil(w * dpr), narrow.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    wide.setDevicePixelRatio(dpr);
    return wide;
}

void swatchscroll::Update()
{
    const int W = width(), H = height();
    const int count = Colors.size();
    h = H;
    // During this method w is the full strip width, at least the widget width, so a short strip
    // still covers the control.
    w = qMax(count * H, W);
    if (w <= 0 || h <= 0)
        return;
    // The backdrop is rebuilt only when the widget size or the pixel ratio changed; otherwise it
    // is cleared and reused below.
    if (mybackdrop.isNull() || mybackdrop.deviceIndependentSize().toSize() != QSize(W, h)
        || mybackdrop.devicePixelRatio() != devicePixelRatioF())
        mybackdrop = ControlPaint::newImage(this, W, h, QImage::Format_ARGB32_Premultiplied);
    clampScroll();
    mypic = Profile(devicePixelRatioF(), w, h, grays);
    ControlPaint::MaskedPicture overlay;
    overlay.pic = mypic;
    overlay.mask = ControlPaint::newImage(this, w, h);
    // The mask brightens towards the middle: four nested bands 10, 8, 6 and 4 pixels tall step up
    // from 0xAAAAAA to 0xFEFEFE.
    overlay.mask.fill(hex(0x999999));
    {
        QPainter m(&overlay.mask);
        m.fillRect(0, whole(h / 2.0 - 4), w, 10, hex(0xAAAAAA));
        m.fillRect(0, whole(h / 2.0 - 3), w, 8, hex(0xBBBBBB));
        m.fillRect(0, whole(h / 2.0 - 2), w, 6, hex(0xCCCCCC));
        m.fillRect(0, whole(h / 2.0 - 1), w, 4, hex(0xFEFEFE));
    }
    QPainter p(&mypic);
    // Swatch k covers x from k*h to k*h+h; a separator follows at each multiple of h.
    for (int k = 0; k < count; ++k)
        p.fillRect(k * h, 0, h, h, Colors[k]);
    p.setPen(hex(0x5A5A5A));
    for (int x = h; x <= w; x += h)
        p.drawLine(x, 0, x, h);
    p.drawImage(QPoint(0, 0), overlay.composed());
    p.setPen(hex(0xAAAAAA));
    p.drawLine(0, 0, w, 0);
    p.drawLine(0, h - 1, w, h - 1);
    if (mColorindex >= 0 && mColorindex <= count - 1) {
        const int i = mColorindex;
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Colors[i]);
        p.setPen(hex(0xAAAAAA));
        // The current swatch gets a plate about two pixels wider than its square whose top lies
        // above the image, so only its lower corners show rounded.
        p.drawRoundedRect(QRectF(i * h - 1 + 0.5, -10 + 0.5, h + 3 - 1, h + 9 - 1), 4, 4);
    }
    p.end();
    mybackdrop.fill(Qt::transparent);
    QPainter b(&mybackdrop);
    // Only the part from -mScrollIndex to -mScrollIndex+W lands in the backdrop.
    b.drawImage(QPoint(mScrollIndex, 0), mypic);
    b.end();
    // w and h go back to the widget size, so after Update h is the swatch side that swatchAt
    // reads.
    w = W;
    h = H;
    repaint();
}

void swatchscroll::paintEvent(QPaintEvent*)
{
    // Before an Update has got past its size check there is nothing to show.
    if (mybackdrop.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), mybackdrop);
}

int swatchscroll::swatchAt(int x) const
{
    const int H = h > 0 ? h : height();
    if (H <= 0)
        return -1;
    // Floor rather than truncation keeps points left of the strip negative. With mScrollIndex -60
    // and H 30, x 10 gives 70/30, swatch 2; an offset of -5 gives -1 rather than 0.
    const int k = static_cast<int>(std::floor(static_cast<double>(x - mScrollIndex) / H));
    return k >= 0 && k <= Colors.size() - 1 ? k : -1;
}

void swatchscroll::setColorIndex(int index)
{
    mColorindex = index;
    Update();
}

void swatchscroll::raiseChanged()
{
    // Values.value gives an empty text where Values is shorter than Colors.
    if (mColorindex >= 0 && mColorindex < Colors.size())
        emit ColorChanged(Values.value(mColorindex), Colors[mColorindex]);
}

void swatchscroll::bringIntoView()
{
    const int W = width(), H = height();
    // p is the current swatch's left edge in widget pixels. When the swatch is cut off at either
    // side, the strip moves so that it ends at the right edge. With W 300, H 30, index 12 and
    // scroll 0, p is 360 > 270, so the scroll becomes -90 and the swatch spans 270 to 300. There
    // is no clamp here; the callers then run Update.
    const int p = H * mColorindex + mScrollIndex;
    if (p < 0 || p > W - H)
        mScrollIndex = W - (mColorindex + 1) * H;
}

void swatchscroll::AddColor(const QColor& colour, const QString& values, bool insert)
{
    const int H = height();
    const int count = Colors.size();
    // An inserted swatch follows the current one and becomes current, with the strip moved one
    // swatch left to follow it; with no current swatch or the last one current, it is appended.
    // Without insert, only the current swatch is replaced, and nothing happens when none is
    // current. Neither way emits ColorChanged.
    if (insert) {
        if (mColorindex >= 0 && mColorindex < count - 1) {
            Colors.insert(mColorindex + 1, colour);
            Values.insert(mColorindex + 1, values);
            ++mColorindex;
            mScrollIndex -= H;
        } else {
            Colors.append(colour);
            Values.append(values);
            mColorindex = Colors.size() - 1;
        }
    } else if (mColorindex >= 0 && mColorindex <= count - 1) {
        Colors[mColorindex] = colour;
        Values[mColorindex] = values;
    }
    bringIntoView();
    Update();
}

void swatchscroll::mousePressEvent(QMouseEvent* e)
{
    pressTaken = false;
    setCursor(Qt::ArrowCursor);
    mx = whole(e->position().x());
    startClick = nowSeconds();
    canDrag = false;
    // Only a left press can start a drag or a click; pressTaken gates both the move and the
    // release.
    if (e->button() != Qt::LeftButton)
        return;
    pressTaken = true;
}

void swatchscroll::mouseMoveEvent(QMouseEvent* e)
{
    const int x = whole(e->position().x());
    if (e->buttons() & Qt::LeftButton) {
        if (!pressTaken)
            return;
        // This is worked out again on every move. Before 1.5 s, a step is taken only once the
        // pointer is more than 5 pixels from mx, which follows the pointer after each step, so
        // small moves build up until they pass that distance.
        canDrag = (nowSeconds() - startClick >= 1.5) || std::abs(x - mx) > 5;
        if (canDrag) {
            setCursor(Qt::ClosedHandCursor);
            mScrollIndex += x - mx;
            clampScroll();
            Update();
            mx = x;
        }
        return;
    }
    // Hover reports come only when no button is held.
    if (e->buttons() != Qt::NoButton || canDrag)
        return;
    const int k = swatchAt(x);
    if (k >= 0)
        emit OverColor(Values.value(k), Colors[k]);
    else
        emit OverColor(QString(), QColor(0, 0, 0));
}

void swatchscroll::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    const int x = whole(e->position().x());
    // The cursor is still the arrow only when no drag step has run since the press, so a drag
    // never selects. A click on the current swatch emits ColorChanged again.
    if (cursor().shape() == Qt::ArrowCursor) {
        const int k = swatchAt(x);
        if (k >= 0) {
            mColorindex = k;
            Update();
            raiseChanged();
        }
    }
    setCursor(Qt::ArrowCursor);
    canDrag = false;
}

void swatchscroll::clearAll()
{
    Colors.clear();
    Values.clear();
    // With no swatches, the clamp in Update brings mScrollIndex back to 0.
    mColorindex = -1;
    canDrag = false;
    Update();
}

void swatchscroll::keyPressEvent(QKeyEvent* e)
{
    const int count = Colors.size();
    if (count == 0) {
        // The key is ignored so it goes on to the parent; with swatches present, every key is
        // accepted below, including keys it does nothing with.
        e->ignore();
        return;
    }
    const int W = width(), H = height();
    const int key = e->key();
    const bool ctrl = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (key == Qt::Key_Left && mColorindex > 0) {
        const int i = mColorindex;
        // The first test keeps swatch i-1's right edge within W; the second puts its left edge at
        // 0 when it lay left of the view. With W 300, H 30, i 5 and scroll -200: 120 < 200, so the
        // scroll becomes -120 and swatch 4 spans 0 to 30.
        if (W - i * H < mScrollIndex)
            mScrollIndex = W - i * H;
        if ((i - 1) * H < std::abs(mScrollIndex))
            mScrollIndex = (1 - i) * H;
        setColorIndex(i - 1);
        raiseChanged();
    }
    if (key == Qt::Key_Right && mColorindex < count - 1) {
        const int i = mColorindex;
        // Keeps swatch i+1's right edge, (i+2)*H plus the scroll, within W.
        if (W - (i + 2) * H < mScrollIndex)
            mScrollIndex = W - (i + 2) * H;
        setColorIndex(i + 1);
        raiseChanged();
    }
    if (key == Qt::Key_Up) {
        mScrollIndex = 0;
        setColorIndex(0);
        raiseChanged();
    }
    if (key == Qt::Key_Down) {
        // Positive for a strip narrower than the widget; the clamp in Update brings it to 0.
        mScrollIndex = W - count * H;
        setColorIndex(count - 1);
        raiseChanged();
    }
    if (e->text() == QLatin1String(" ")) {
        bringIntoView();
        Update();
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (ctrl) {
            // Control or Meta empties the strip without emitting ColorChanged.
            clearAll();
        } else if (mColorindex >= 0 && mColorindex < count) {
            // Without a current swatch there is nothing to remove.
            const int i = mColorindex;
            Colors.removeAt(i);
            Values.removeAt(i);
            const int n = Colors.size();
            int next = -1;
            if (n > 0) {
                // Backspace moves to the swatch before the removed one (or the first); Delete
                // keeps the index, where the next swatch has slid in, or takes the new last. An
                // emptied strip gets -1, and raiseChanged emits nothing.
                if (key == Qt::Key_Backspace)
                    next = i > 0 ? i - 1 : 0;
                else
                    next = i < n ? i : n - 1;
            }
            canDrag = false;
            setColorIndex(next);
            raiseChanged();
        }
    }
    e->accept();
}

void swatchscroll::contextMenuEvent(QContextMenuEvent* e)
{
    const int count = Colors.size();
    const int k = swatchAt(e->pos().x());
    mMenuIndex = k;
    QMenu menu(this);
    // The tags are 5+k for selecting or removing swatch k (told apart later by their text), 2
    // first, 3 last, 4 remove all, -3 to -6 the send targets, and -1 and -2 for separators and the
    // submenu.
    auto add = [](QMenu& m, const QString& text, int tag, bool enabled) {
        QAction* a = m.addAction(text);
        a->setData(tag);
        a->setEnabled(enabled);
        return a;
    };
    if (k >= 0) {
        add(menu, QStringLiteral("Farbe auswählen"), 5 + k, k != mColorindex);
        add(menu, QStringLiteral("Farbe entfernen"), 5 + k, true);
        QMenu* send = menu.addMenu(QStringLiteral("Sende Farbton an..."));
        send->menuAction()->setData(-2);
        add(*send, QStringLiteral("Nächste Farben"), -3, true);
        add(*send, QStringLiteral("Farbharmonie"), -4, true);
        add(*send, QStringLiteral("Farbvariation"), -5, true);
        add(*send, QStringLiteral("Barrierefreie Farben"), -6, true);
        menu.addSeparator()->setData(-1);
        add(menu, QStringLiteral("Zur ersten Farbe"), 2, k != 0 && mColorindex != 0);
        add(menu, QStringLiteral("Zur letzten Farbe"), 3, k != count - 1 && mColorindex != count - 1);
        menu.addSeparator()->setData(-1);
        add(menu, QStringLiteral("Alle Farben entfernen"), 4, true);
    } else if (count > 0) {
        add(menu, QStringLiteral("Zur ersten Farbe"), 2, true);
        add(menu, QStringLiteral("Zur letzten Farbe"), 3, true);
        menu.addSeparator();
        add(menu, QStringLiteral("Alle Farben entfernen"), 4, true);
    }
    // An empty strip offers no menu.
    if (menu.actions().isEmpty())
        return;
    QAction* chosen = ControlPaint::execMenu(menu, e->globalPos());
    if (!chosen || chosen->isSeparator() || !chosen->data().isValid())
        return;
    const int t = chosen->data().toInt();
    const int W = width(), H = height();
    if (t == 2) {
        mScrollIndex = 0;
        setColorIndex(0);
        raiseChanged();
    } else if (t == 3) {
        mScrollIndex = W - Colors.size() * H;
        setColorIndex(Colors.size() - 1);
        raiseChanged();
    } else if (t == 4) {
        clearAll();
    } else if (t <= -3 && t >= -6) {
        if (mMenuIndex >= 0 && mMenuIndex < Values.size())
            emit SendTo(-3 - t, Values[mMenuIndex]);
    } else if (t >= 5) {
        const int sk = t - 5;
        mMenuIndex = sk;
        if (sk >= Colors.size())
            return;
        if (chosen->text() == QStringLiteral("Farbe auswählen")) {
            setColorIndex(sk);
            raiseChanged();
            return;
        }
        Colors.removeAt(sk);
        Values.removeAt(sk);
        const int n = Colors.size();
        // Removing the current swatch selects the one before it (or the first, or none) and
        // reports it. Removing one before it lowers mColorindex, so the same swatch stays current
        // without an event.
        if (sk == mColorindex) {
            const int next = n == 0 ? -1 : (sk > 0 ? sk - 1 : 0);
            setColorIndex(next);
            raiseChanged();
        } else if (sk < mColorindex) {
            --mColorindex;
        }
        canDrag = false;
        Update();
    }
}
