/*
 * Shows a colour swatch, split into two halves once a second colour is set, and turns mouse drags
 * into hue, lightness and chroma changes. Every change of state goes through DrawMe, which
 * snapshots the state into a Look and schedules a paint. drawDue moves that snapshot into shown,
 * and draw renders a picture from the Look alone, so paints and myPicture give the same result.
 * Drags report each step's change through a signal, and hlcs follows the same changes for the
 * readout.
 */
#include "controls/pick/colorSampleCanvas.h"

#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

#include <cmath>

std::function<qint64()> colorSampleCanvas::TickSource;

qint64 colorSampleCanvas::Ticks()
{
    // When TickSource is set it replaces the clock, so time can be driven from outside.
    if (TickSource)
        return TickSource();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // Milliseconds since the first call, in sixtieths of a second: 1500 ms gives 90.
    return clock.elapsed() * 60 / 1000;
}

namespace {

// Grey with hue 0, saturation 0 and HSV value v (0..1).
QColor hsvGrey(double v) { return QColor::fromHsvF(0, 0, float(v)); }

QFont systemFont(int pixels)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixels);
    return f;
}

int whole(double v)
{
    // Not-a-number and infinities become 0, values past a billion either way are clamped, and the
    // rest are floored: -0.5 gives -1.
    if (!std::isfinite(v))
        return 0;
    if (v > 1e9)
        return 1000000000;
    if (v < -1e9)
        return -1000000000;
    return int(std::floor(v));
}

}

colorSampleCanvas::colorSampleCanvas(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void colorSampleCanvas::open()
{
    isDRAGGING = false;
    w = width();
    h = height();
    firstColor = QColor(0x55, 0x5A, 0x55);
    secondColor = QColor(0xE2, 0xE2, 0xE2);
    isLocked = false;
    secondInited = false;
    DrawMe();
    // Double-click interval in the sixtieths that Ticks counts in.
    doubleClickTime = int(qint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) * 60 / 1000);
}

void colorSampleCanvas::SetColor(double hue, double lightness, double chroma, const QColor& colour, bool toSecond)
{
    hlcs[0] = hue;
    hlcs[1] = lightness;
    hlcs[2] = chroma;
    // While the swatch is locked every colour goes to the second half, and from then on the swatch
    // shows both halves.
    if (isLocked) {
        secondColor = colour;
        secondInited = true;
    } else if (toSecond) {
        secondColor = colour;
    } else {
        firstColor = colour;
    }
    DrawMe();
}

void colorSampleCanvas::Lock(const QString& helpText)
{
    // An empty text keeps the current tooltip.
    if (!helpText.isEmpty())
        setToolTip(helpText);
    isLocked = true;
    selectorIcon = Pictures::Get(QStringLiteral("gradient2"));
    DrawMe();
}

void colorSampleCanvas::Unlock(const QString& helpText)
{
    if (!helpText.isEmpty())
        setToolTip(helpText);
    isLocked = false;
    selectorIcon = Pictures::Get(QStringLiteral("gradient1"));
    DrawMe();
}

void colorSampleCanvas::Resize(int width, int height)
{
    // Negative sizes become 0, which draw turns into an empty picture.
    width = qMax(0, width);
    height = qMax(0, height);
    resize(width, height);
    w = width;
    h = height;
    DrawMe();
}

void colorSampleCanvas::DrawMe()
{
    w = width();
    h = height();
    // Only a snapshot is taken here. The picture is drawn at the next paint or myPicture call, so
    // several changes in a row cost one drawing. The undefined list starts empty, so each DrawMe
    // removes any pattern laid by SetUndefined.
    due = Look {w, h, devicePixelRatioF(), firstColor, secondColor, secondInited, isSingle, RoundMask,
        DrawRightBorder, isLocked, isDRAGGING, isHue, hlcs, selectorIcon, {}};
    hasDue = true;
    update();
}

void colorSampleCanvas::drawDue() const
{
    if (!hasDue)
        return;
    // The method is const so that myPicture can call it. It moves the pending snapshot into shown
    // once per DrawMe.
    auto* self = const_cast<colorSampleCanvas*>(this);
    self->hasDue = false;
    self->shown = due;
}

QImage colorSampleCanvas::myPicture() const
{
    drawDue();
    return draw(shown);
}

QImage colorSampleCanvas::draw(const Look& s)
{
    const int w = s.w, h = s.h;
    if (w <= 0 || h <= 0)
        return {};
    const qreal dpr = s.dpr;
    QImage pic(qRound(w * dpr), qRound(h * dpr), QImage::Format_ARGB32_Premultiplied);
    if (pic.isNull())
        return {};
    pic.setDevicePixelRatio(dpr);
    pic.fill(Qt::black);

    // The mask as an alpha picture: mask black is opaque, white transparent.
    QImage mask(pic.size(), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(dpr);
    mask.fill(QColor(0, 0, 0, 255));
    // A single square swatch gets no mask and stays fully opaque.
    const bool hasMask = s.roundMask || !s.isSingle;
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setCompositionMode(QPainter::CompositionMode_Source);
        if (s.roundMask) {
            // The mask starts transparent everywhere and is then made opaque inside a rounded
            // rectangle of radius 4, so the corners show what lies beneath.
            m.fillRect(QRectF(0, 0, w, h), QColor(0, 0, 0, 0));
            QPainterPath path;
            path.addRoundedRect(QRectF(0, 0, w, h), 4, 4);
            m.fillPath(path, QColor(0, 0, 0, 255));
        }
        if (!s.isSingle) {
            // Mask grey 0x44 lets the background through in proportion.
            QPainterPath sel;
            sel.addRoundedRect(QRectF(whole(w / 2.0 - 16), whole(h / 2.0 - 5), 32, 10), 2, 2);
            m.fillPath(sel, QColor(0, 0, 0, 255 - 0x44));
        }
    }

    QPainter p(&pic);
    if (s.secondInited) {
        // The split: a 41-pixel swatch gets 20 pixels of the first colour and 21 of the second.
        const int half = whole(w / 2.0);
        p.fillRect(QRect(0, 0, half, h), s.first);
        p.fillRect(QRect(half, 0, w - half, h), s.second);
    } else {
        p.fillRect(QRect(0, 0, w, h), s.first);
    }

    if (s.roundMask) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0x8D, 0x8D, 0x8D));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
        p.setRenderHint(QPainter::Antialiasing, false);
    } else if (s.rightBorder) {
        // The rectangle (-1, -1, w + 1, h + 2) outlined: only its right edge lies inside.
        p.setPen(QColor(0x7F, 0x7F, 0x7F));
        p.drawLine(w - 1, 0, w - 1, h - 1);
    }

    if (!s.isSingle) {
        const int half = whole(w / 2.0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0xFF, 0x13, 0x20));
        p.setBrush(Qt::NoBrush);
        // The red outline marks the half being set: the second half while locked, the first
        // otherwise.
        if (s.locked)
            p.drawRoundedRect(QRectF(half + 0.5, 0.5, w - half - 1, h - 1), 4, 4);
        else
            p.drawRoundedRect(QRectF(0.5, 0.5, half - 1, h - 1), 4, 4);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (!s.selectorIcon.isNull())
            p.drawImage(QRect(whole(w / 2.0 - 16), whole(h / 2.0 - 5), 32, h), s.selectorIcon);
    }

    // The readout appears only on a single swatch while a drag is under way.
    if (s.isSingle && s.dragging)
        drawOverlay(p, s);
    p.end();

    if (hasMask) {
        QPainter c(&pic);
        // DestinationIn keeps each pixel's colour and scales its alpha by the mask's alpha.
        c.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        c.drawImage(0, 0, mask);
    }
    // Patterns are laid after masking, and drawUndefined's SourceAtop leaves the masked shape as
    // it is.
    for (const Look::Undefined& u : s.undefined)
        drawUndefined(pic, u);
    return pic;
}

void colorSampleCanvas::drawOverlay(QPainter& p, const Look& s)
{
    const int w = s.w, h = s.h;
    const double hue = s.hlcs[0];
    const double L = s.hlcs[1];
    const double C = s.hlcs[2];
    // The grey is chosen by lightness: the darkest (value 0.5) above 80, a lighter one (0.7) below
    // 50, and the lightest (0.9) in between.
    QColor grey = L > 80 ? hsvGrey(0.5) : (L < 50 ? hsvGrey(0.7) : hsvGrey(0.9));
    p.setPen(grey);
    p.setBrush(grey);
    p.setFont(systemFont(10));
    const QFontMetricsF fm(p.font());
    p.setRenderHint(QPainter::Antialiasing);
    if (s.hue) {
        const QString label = QStringLiteral("H: ") + NumberText::Str(hue);
        p.drawText(QPointF(whole(w / 2.0 - fm.horizontalAdvance(label) / 2.0), whole(h / 2.0)), label);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(whole(w / 2.0 - 36), whole(h / 2.0 - 36), 72, 72));
        // Degrees to radians. The dot runs counter-clockwise from the right on a circle of radius
        // 36, with y subtracted because screen y runs down: hue 90 puts it 36 pixels above the
        // centre.
        const double cx = w / 2.0 + 36 * std::cos(hue * 0.01745329252);
        const double cy = h / 2.0 - 36 * std::sin(hue * 0.01745329252);
        p.setBrush(grey);
        p.drawEllipse(QRectF(whole(cx - 5), whole(cy - 5), 10, 10));
    } else {
        // Chroma 0 to 135 maps across the width and lightness 0 to 100 from the bottom up: C 67.5
        // and L 50 mark the centre.
        const double cx = C / 135.0 * w;
        const double cy = h - L / 100.0 * h;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawLine(QPointF(whole(cx), 0), QPointF(whole(cx), h));
        p.drawLine(QPointF(0, whole(cy)), QPointF(w, whole(cy)));
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(QRectF(whole(cx - 5), whole(cy - 5), 10, 10));
        const QString label = QStringLiteral("L: ") + NumberText::Str(L) + QStringLiteral(", C: ") + NumberText::Str(C);
        const double lw = fm.horizontalAdvance(label);
        // The label moves to the left of the point once C reaches 98. It moves above the point
        // when L is 10 or less, keeping it away from the right and bottom edges.
        const double x = C < 98 ? cx + 3 : cx - 2 - lw;
        const double y = L > 10 ? cy + 13 : cy - 5;
        p.drawText(QPointF(whole(x), whole(y)), label);
    }
}

void colorSampleCanvas::SetUndefined()
{
    // The pattern is added to shown, the look already on screen, and lasts until the next DrawMe.
    drawDue();
    if (shown.w <= 0 || shown.h <= 0)
        return;
    shown.undefined.push_back({RoundMask, size()});
    repaint();
}

void colorSampleCanvas::drawUndefined(QImage& picture, const Look::Undefined& u)
{
    // n is the picture's width in logical pixels. The pattern fills an n by n square with white
    // and pairs of 6-pixel grey squares repeated every 12 pixels.
    const int n = qRound(picture.width() / picture.devicePixelRatio());
    QPainter p(&picture);
    // Keep the mask of the last drawing: paint only where the picture is opaque.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(QRect(0, 0, n, n), Qt::white);
    const QColor grey(0xBF, 0xBF, 0xBF);
    for (int x = 0; x <= n; x += 12) {
        for (int y = 0; y <= n; y += 12) {
            p.fillRect(QRect(x, y, 6, 6), grey);
            p.fillRect(QRect(x + 6, y + 6, 6, 6), grey);
        }
    }
    if (u.round) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0xE2, 0xE2, 0xE2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, u.size.width() - 1, u.size.height() - 1), 4, 4);
    }
    p.end();
}

void colorSampleCanvas::paintEvent(QPaintEvent*)
{
    drawDue();
    // Each paint draws the picture afresh from shown.
    const QImage picture = draw(shown);
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture);
}

bool colorSampleCanvas::hueModeFor(Qt::KeyboardModifiers mods) const
{
    // Hue mode comes from an earlier contextual click, or from Alt in the event or held at this
    // moment.
    return isRClick || (mods & Qt::AltModifier)
        || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
}

void colorSampleCanvas::moveHlcs(double dH, double dL, double dC)
{
    // Hue wraps once: -10 gives 350 and 370 gives 10. Lightness stays within 0..100 and chroma
    // within 0..135.
    hlcs[0] += dH;
    if (hlcs[0] < 0)
        hlcs[0] += 360;
    if (hlcs[0] > 360)
        hlcs[0] -= 360;
    hlcs[1] = qBound(0.0, hlcs[1] + dL, 100.0);
    hlcs[2] = qBound(0.0, hlcs[2] + dC, 135.0);
}

void colorSampleCanvas::mousePressEvent(QMouseEvent* e)
{
    emit FirstMouseDown();
    const int X = int(e->position().x());
    const int Y = int(e->position().y());
    // A swatch with isHLCMobile set takes every press as the start of a drag. Otherwise
    // MouseDownHandler decides; a press it refuses, or any press with no handler, leaves later
    // moves and the release ignored.
    if (isHLCMobile) {
        mx = X;
        my = Y;
        isDRAGGING = true;
        isRClick = e->button() == Qt::RightButton;
        pressTaken = true;
    } else {
        pressTaken = MouseDownHandler ? MouseDownHandler(X, Y) : false;
    }
    e->accept();
}

void colorSampleCanvas::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressTaken || e->buttons() == Qt::NoButton)
        return;
    const int X = int(e->position().x());
    const int Y = int(e->position().y());
    if (X == mx && Y == my)
        return;
    // A swatch of 15 pixels or less has no drag scale: its drags are ignored.
    if (w - 15 <= 0 || h - 15 <= 0)
        return;
    const double dx = X - mx;
    const double dy = my - Y;
    wasDragged = true;
    isHue = (e->buttons() & Qt::RightButton) || hueModeFor(e->modifiers());
    // Dragging across w - 15 pixels covers the full range. With w 115, 10 pixels to the right give
    // hue -36 or chroma +13.5; with h 115, 10 pixels up give lightness +10.
    const double f = dx / double(w - 15);
    double dH = 0, dL = 0, dC = 0;
    if (isHue) {
        dH = -f * 360;
    } else {
        dC = f * 135;
        dL = dy / double(h - 15) * 100;
    }
    moveHlcs(dH, dL, dC);
    // liveUpdate picks DeltaHLC, flagged true, over DeltaHLCSoft, flagged false.
    if (liveUpdate)
        emit DeltaHLC(dH, dL, dC, true);
    else
        emit DeltaHLCSoft(dH, dL, dC, false);
    // The next step measures from here, so each signal carries only its own change.
    mx = X;
    my = Y;
}

void colorSampleCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken)
        return;
    pressTaken = false;
    const int X = int(e->position().x());
    const int Y = int(e->position().y());
    isDRAGGING = false;
    if (wasDragged) {
        double dH = 0, dL = 0, dC = 0;
        // Movement since the last move event is reported with the full width and height as the
        // scale, not w - 15 and h - 15.
        if (isHLCMobile && (X != mx || Y != my) && width() > 0 && height() > 0) {
            isHue = hueModeFor(e->modifiers());
            const double f = (X - mx) / double(width());
            if (isHue) {
                dH = -f * 360;
            } else {
                dC = f * 135;
                dL = (my - Y) / double(height()) * 100;
            }
            emit DeltaHLC(dH, dL, dC, true);
            mx = X;
            my = Y;
        }
        moveHlcs(dH, dL, dC);
        // The hue mode from a contextual click lasts for one drag.
        isRClick = false;
    } else {
        currentClickTicks = Ticks();
        // A second click within doubleClickTime ticks and 3 pixels of the last one raises
        // DoubleClick.
        if (hasLastClick && currentClickTicks - lastClickTicks <= doubleClickTime
            && std::abs(X - lastClickX) <= 3 && std::abs(Y - lastClickY) <= 3)
            emit DoubleClick();
        lastClickTicks = Ticks();
        lastClickX = X;
        lastClickY = Y;
        hasLastClick = true;
    }
    wasDragged = false;
    // isDRAGGING is now cleared, so redrawing removes the drag readout.
    DrawMe();
    emit MouseUp(X, Y);
}

void colorSampleCanvas::contextMenuEvent(QContextMenuEvent* e)
{
    // No menu: a contextual click only turns the following drag into a hue drag.
    isRClick = true;
    e->accept();
}
