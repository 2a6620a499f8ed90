#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

// Pictures of the tool windows (colour values, nearest colours). Face strips follow the
// picture-strip button's layout: five frames stacked vertically, 0 normal, 1 hover,
// 2 pressed, 3 disabled, 4 the mask (black opaque, white transparent).

namespace Pictures::Painters {

namespace {

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// A dark face strip, a frame when first needed: the face, then its glyph (the pressed one sunk
// by a pixel); the mask frame opaque; the disabled frame faded from the normal one. Glyphs keep
// within their face (the face strip tests check every strip), so frames may be drawn in any
// order; they are drawn without a clip, which would round a thin pen's blending differently.
Frames faceStrip(int w, int h, const Glyph& glyph, const QColor& pressedFace = QColor())
{
    QImage start(w, h * 5, QImage::Format_RGB32);
    start.fill(Qt::white);
    const QColor faces[3] = {Style::Face(), Style::FaceHover(), pressedFace.isValid() ? pressedFace : Style::FacePressed()};
    return Frames(start, w, h, [w, h, glyph, f0 = faces[0], f1 = faces[1], f2 = faces[2]](QImage& img, int k) {
        if (k == 3) {
            FadeDisabledFrame(img, w, h);
            return;
        }
        const QRectF r(0, k * h, w, h);
        QPainter p(&img);
        if (k == 4) {
            p.fillRect(r, Qt::black);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(r, k == 0 ? f0 : k == 1 ? f1 : f2);
        if (glyph)
            glyph(p, k == 2 ? r.translated(0, 1) : r, Style::Ink());
    });
}

QPen inkPen(const QColor& c, qreal width = 1.5)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A white page with a folded corner of `fold` pixels in the middle of a square.
void drawPage(QPainter& p, const QRectF& r, const QColor& c, qreal fold, qreal pen)
{
    const QPointF o = r.center();
    const qreal w = r.width() * 0.46, h = r.height() * 0.62;
    QPainterPath page;
    page.moveTo(o.x() - w / 2, o.y() - h / 2);
    page.lineTo(o.x() + w / 2 - fold, o.y() - h / 2);
    page.lineTo(o.x() + w / 2, o.y() - h / 2 + fold);
    page.lineTo(o.x() + w / 2, o.y() + h / 2);
    page.lineTo(o.x() - w / 2, o.y() + h / 2);
    page.closeSubpath();
    p.setPen(inkPen(c, pen));
    p.setBrush(Qt::white);
    p.drawPath(page);
}

// A page with a folded corner and "PDF" underneath.
void glyphPdf(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal w = r.width() * 0.46;
    drawPage(p, r, c, 4, 1.2);
    p.setPen(Qt::NoPen);
    QColor red(0xC0, 0x1E, 0x1E);
    red.setAlpha(c.alpha());
    p.setBrush(red);
    p.drawRect(QRectF(o.x() - w / 2 - 2, o.y() + 1, w + 4, 5));
}

// Three stacked boxes seen at an angle: the colour space.
void glyph3D(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.22;
    p.setPen(inkPen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    const QPointF top(o.x(), o.y() - 2 * s), left(o.x() - 1.7 * s, o.y() - s), right(o.x() + 1.7 * s, o.y() - s);
    const QPointF mid(o.x(), o.y());
    QPolygonF roof{top, right, mid, left};
    p.drawPolygon(roof);
    p.drawLine(left, left + QPointF(0, 2 * s));
    p.drawLine(right, right + QPointF(0, 2 * s));
    p.drawLine(mid, mid + QPointF(0, 2 * s));
    p.drawLine(left + QPointF(0, 2 * s), mid + QPointF(0, 2 * s));
    p.drawLine(right + QPointF(0, 2 * s), mid + QPointF(0, 2 * s));
}

// A tab with an arrow out to the upper right: enlarge the view.
void glyphExpandTab(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.26;
    p.setPen(inkPen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(o.x() - a, o.y() - a + 1, 2 * a - 1, 2 * a - 1));
    p.drawLine(QPointF(o.x(), o.y()), QPointF(o.x() + a + 1, o.y() - a - 1));
    p.drawLine(QPointF(o.x() + a + 1, o.y() - a - 1), QPointF(o.x() + 1, o.y() - a - 1));
    p.drawLine(QPointF(o.x() + a + 1, o.y() - a - 1), QPointF(o.x() + a + 1, o.y() - 1));
}

// Two lists with arrows between them: compare all colours.
void glyphCompareAll(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.3;
    p.setPen(inkPen(c, 1.2));
    for (int i = -1; i <= 1; ++i) {
        p.drawLine(QPointF(o.x() - s - 2, o.y() + i * s * 0.7), QPointF(o.x() - s * 0.3, o.y() + i * s * 0.7));
        p.drawLine(QPointF(o.x() + s * 0.3, o.y() + i * s * 0.7), QPointF(o.x() + s + 2, o.y() + i * s * 0.7));
    }
    p.drawLine(QPointF(o.x() - 1, o.y() - s - 2), QPointF(o.x() - 1, o.y() + s + 2));
    p.drawLine(QPointF(o.x() + 1, o.y() - s - 2), QPointF(o.x() + 1, o.y() + s + 2));
}

// A round ink drop in the channel's colour; "max" is the sum sign.
void glyphInk(QPainter& p, const QRectF& r, const QColor& ink, const QColor& c)
{
    const QPointF o = r.center();
    QColor fill = ink;
    if (c.alpha() < 255)
        fill.setAlpha(90);
    p.setPen(QPen(QColor(0x55, 0x5A, 0x55, c.alpha()), 1));
    p.setBrush(fill);
    p.drawEllipse(o, r.height() * 0.27, r.height() * 0.27);
}

void glyphSum(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.25;
    p.setPen(inkPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    QPolygonF sigma{QPointF(o.x() + a, o.y() - a), QPointF(o.x() - a, o.y() - a), QPointF(o.x() + a * 0.2, o.y()),
                    QPointF(o.x() - a, o.y() + a), QPointF(o.x() + a, o.y() + a)};
    p.drawPolyline(sigma);
}

// Three horizontal lines with a chevron: show the whole list.
void glyphShowMore(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.25;
    p.setPen(inkPen(c, 1.3));
    for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(o.x() - a, o.y() + i * a * 0.8), QPointF(o.x() + a, o.y() + i * a * 0.8));
}


// A 20-pixel face strip of plain faces (normal, hover, pressed, disabled) and the black mask frame.
QImage flatBar(int w, const std::array<QColor, 4>& faces)
{
    const int h = 20;
    QImage img(w, h * 5, QImage::Format_RGB32);
    QPainter p(&img);
    for (int k = 0; k < 4; ++k)
        p.fillRect(QRect(0, k * h, w, h), faces[std::size_t(k)]);
    p.fillRect(QRect(0, 4 * h, w, h), Qt::black);
    return img;
}

// A colour chip with an arrow into a stack of cards: the list becomes a colour system.
void glyphExportSystem(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.16;
    p.setPen(inkPen(c, 1.1));
    const QColor chips[3] = {QColor(0xC8, 0x4B, 0x3C), QColor(0xE0, 0xB0, 0x3A), QColor(0x3C, 0x78, 0xB4)};
    for (int i = 0; i < 3; ++i) {
        QColor fill = chips[i];
        fill.setAlpha(c.alpha());
        p.setBrush(fill);
        p.drawRect(QRectF(o.x() - 3.2 * s + i * 1.3 * s, o.y() - 2.4 * s + i * 1.3 * s, 2.6 * s, 2.6 * s));
    }
}

// Two opposed arrows: turn a range round.
void glyphReverse(QPainter& p, const QRectF& r, const QColor& c, bool reversed)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.3;
    p.setPen(inkPen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    if (reversed) {
        // Outside the bounds: arrows pointing outwards.
        p.drawLine(QPointF(o.x() - a, o.y()), QPointF(o.x() + a, o.y()));
        p.drawPolyline(QPolygonF{QPointF(o.x() - a + 2.5, o.y() - 2.5), QPointF(o.x() - a, o.y()), QPointF(o.x() - a + 2.5, o.y() + 2.5)});
        p.drawPolyline(QPolygonF{QPointF(o.x() + a - 2.5, o.y() - 2.5), QPointF(o.x() + a, o.y()), QPointF(o.x() + a - 2.5, o.y() + 2.5)});
    } else {
        p.drawLine(QPointF(o.x() - a, o.y() - a * 0.45), QPointF(o.x() + a, o.y() - a * 0.45));
        p.drawPolyline(QPolygonF{QPointF(o.x() + a - 2.5, o.y() - a * 0.45 - 2.5), QPointF(o.x() + a, o.y() - a * 0.45),
                                 QPointF(o.x() + a - 2.5, o.y() - a * 0.45 + 2.5)});
        p.drawLine(QPointF(o.x() + a, o.y() + a * 0.45), QPointF(o.x() - a, o.y() + a * 0.45));
        p.drawPolyline(QPolygonF{QPointF(o.x() - a + 2.5, o.y() + a * 0.45 - 2.5), QPointF(o.x() - a, o.y() + a * 0.45),
                                 QPointF(o.x() - a + 2.5, o.y() + a * 0.45 + 2.5)});
    }
}

// The harmony window's component and type marks: a hue wheel (H), a grey ramp (L), a
// saturation ramp (C) and a two-colour run (G), drawn into a square.
void glyphHarmonyKind(QPainter& p, const QRectF& r, const QColor& c, char kind)
{
    const QRectF sq(r.center().x() - r.height() * 0.3, r.center().y() - r.height() * 0.3, r.height() * 0.6,
                    r.height() * 0.6);
    const int alpha = c.alpha();
    auto withAlpha = [alpha](QColor col) {
        col.setAlpha(alpha);
        return col;
    };
    if (kind == 'H') {
        for (int k = 0; k < 12; ++k) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor::fromHsv(k * 30, 200, 230)));
            p.drawPie(sq, k * 30 * 16, 30 * 16);
        }
    } else {
        QLinearGradient g(sq.left(), 0, sq.right(), 0);
        if (kind == 'L') {
            g.setColorAt(0, withAlpha(QColor(20, 20, 20)));
            g.setColorAt(1, withAlpha(QColor(240, 240, 240)));
        } else if (kind == 'C') {
            g.setColorAt(0, withAlpha(QColor(140, 140, 140)));
            g.setColorAt(1, withAlpha(QColor(220, 40, 40)));
        } else {
            g.setColorAt(0, withAlpha(QColor(230, 180, 40)));
            g.setColorAt(1, withAlpha(QColor(40, 90, 200)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(sq);
    }
    p.setPen(inkPen(c, 0.8));
    p.setBrush(Qt::NoBrush);
    if (kind == 'H')
        p.drawEllipse(sq);
    else
        p.drawRect(sq);
}

// A light tab of width w with the kind's mark in the 20-pixel square at its left, a frame when
// first needed (the mark keeps within its square).
Frames harmonyTab(int w, char kind)
{
    const std::array<QColor, 4> faces{QColor(0xEC, 0xEC, 0xEC), QColor(0xF6, 0xF6, 0xF6), QColor(0xD4, 0xD4, 0xD4),
                                      QColor(0xF2, 0xF2, 0xF2)};
    if (!kind)
        return flatBar(w, faces);
    QImage start(w, 20 * 5, QImage::Format_RGB32);
    start.fill(Qt::black);
    return Frames(start, w, 20, [w, kind, faces](QImage& img, int k) {
        if (k == 4)
            return;
        QPainter p(&img);
        p.fillRect(QRect(0, k * 20, w, 20), faces[std::size_t(k)]);
        p.setRenderHint(QPainter::Antialiasing);
        QColor ink(0x40, 0x40, 0x40);
        if (k == 3)
            ink.setAlpha(90);
        glyphHarmonyKind(p, QRectF(0, k * 20, 20, 20), ink, kind);
    });
}

// Play (a triangle) and stop (a square) of the hue animation.
void glyphPlay(QPainter& p, const QRectF& r, const QColor& c, bool stop)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.22;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (stop)
        p.drawRect(QRectF(o.x() - a, o.y() - a, 2 * a, 2 * a));
    else
        p.drawPolygon(QPolygonF{QPointF(o.x() - a * 0.8, o.y() - a * 1.1), QPointF(o.x() + a * 1.1, o.y()),
                                QPointF(o.x() - a * 0.8, o.y() + a * 1.1)});
}

// A circular arrow: back to the start.
void glyphResetCurve(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o(r.left() + r.height() / 2 + 1, r.center().y());
    const qreal a = r.height() * 0.27;
    p.setPen(inkPen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(o.x() - a, o.y() - a, 2 * a, 2 * a), 60 * 16, 280 * 16);
    const QPointF tip(o.x() + a * 0.5, o.y() - a * 0.87);
    p.drawPolyline(QPolygonF{QPointF(tip.x() - 3, tip.y() - 2), tip, QPointF(tip.x() - 1, tip.y() + 3)});
    // The menu part: a small triangle at the right.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal x = r.right() - 7, y = r.center().y();
    p.drawPolygon(QPolygonF{QPointF(x - 2.5, y - 1.5), QPointF(x + 2.5, y - 1.5), QPointF(x, y + 1.5)});
}

// A colour run with arrows at both ends: turn the hue the other way round.
void glyphGradientSwitch(QPainter& p, const QRectF& r, const QColor& c)
{
    const QRectF bar(r.left() + 12, r.center().y() - 3, r.width() - 24, 6);
    QLinearGradient g(bar.left(), 0, bar.right(), 0);
    for (int k = 0; k <= 6; ++k) {
        QColor col = QColor::fromHsv((k * 60) % 360, 180, 230);
        col.setAlpha(c.alpha());
        g.setColorAt(k / 6.0, col);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(bar);
    p.setPen(inkPen(c, 1.2));
    const qreal y = r.center().y();
    p.drawPolyline(QPolygonF{QPointF(r.left() + 8, y - 3), QPointF(r.left() + 5, y), QPointF(r.left() + 8, y + 3)});
    p.drawPolyline(QPolygonF{QPointF(r.right() - 8, y - 3), QPointF(r.right() - 5, y), QPointF(r.right() - 8, y + 3)});
}



// ---- faces of the colour mood window: light faces like the panels' buttons ----------------

// The glyph square of a face: the whole face, or its left square where a caption follows.
QRectF glyphSquare(const QRectF& r)
{
    return QRectF(r.x(), r.y(), r.height(), r.height());
}

const QColor kMoodChips[3] = {QColor(0xC8, 0x4B, 0x3C), QColor(0xE0, 0xB0, 0x3A), QColor(0x3C, 0x78, 0xB4)};

// A blank page with a folded corner: a new set.
void glyphNewSet(QPainter& p, const QRectF& face, const QColor& c)
{
    drawPage(p, glyphSquare(face), c, 3, 1.1);
}

// An open folder: open a set.
void glyphOpenSet(QPainter& p, const QRectF& face, const QColor& c)
{
    const QRectF r = glyphSquare(face);
    const QPointF o = r.center();
    const qreal a = r.height() * 0.3;
    p.setPen(inkPen(c, 1.1));
    p.setBrush(Qt::NoBrush);
    QPolygonF back{QPointF(o.x() - a, o.y() + a * 0.8), QPointF(o.x() - a, o.y() - a * 0.8),
                   QPointF(o.x() - a * 0.3, o.y() - a * 0.8), QPointF(o.x(), o.y() - a * 0.5),
                   QPointF(o.x() + a * 0.8, o.y() - a * 0.5), QPointF(o.x() + a * 0.8, o.y() - a * 0.1)};
    p.drawPolyline(back);
    QPolygonF front{QPointF(o.x() - a, o.y() + a * 0.8), QPointF(o.x() - a * 0.6, o.y() - a * 0.1),
                    QPointF(o.x() + a * 1.1, o.y() - a * 0.1), QPointF(o.x() + a * 0.7, o.y() + a * 0.8)};
    p.drawPolygon(front);
}

// An arrow down into a tray: save the set.
void glyphSaveSet(QPainter& p, const QRectF& face, const QColor& c)
{
    const QRectF r = glyphSquare(face);
    const QPointF o = r.center();
    const qreal a = r.height() * 0.3;
    p.setPen(inkPen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(o.x(), o.y() - a), QPointF(o.x(), o.y() + a * 0.4));
    p.drawPolyline(QPolygonF{QPointF(o.x() - a * 0.5, o.y() - a * 0.1), QPointF(o.x(), o.y() + a * 0.4),
                             QPointF(o.x() + a * 0.5, o.y() - a * 0.1)});
    p.drawPolyline(QPolygonF{QPointF(o.x() - a, o.y() + a * 0.3), QPointF(o.x() - a, o.y() + a),
                             QPointF(o.x() + a, o.y() + a), QPointF(o.x() + a, o.y() + a * 0.3)});
}

void glyphMinus(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.26;
    p.setPen(inkPen(c, 2));
    p.drawLine(QPointF(o.x() - a, o.y()), QPointF(o.x() + a, o.y()));
}

// A cross: remove every colour.
void glyphClearAll(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.22;
    p.setPen(inkPen(c, 1.8));
    p.drawLine(QPointF(o.x() - a, o.y() - a), QPointF(o.x() + a, o.y() + a));
    p.drawLine(QPointF(o.x() - a, o.y() + a), QPointF(o.x() + a, o.y() - a));
}

// The six mood drawings in small, in three colours.
void glyphMood(QPainter& p, const QRectF& r, const QColor& c, int mood)
{
    const qreal s = r.height() * 0.56;
    const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    p.save();
    p.setPen(Qt::NoPen);
    switch (mood) {
    case 0:
    case 1:
        for (int i = 0; i < 3; ++i) {
            p.setBrush(kMoodChips[i]);
            p.drawRect(mood == 0 ? QRectF(box.x(), box.y() + i * s / 3, s, s / 3)
                                 : QRectF(box.x() + i * s / 3, box.y(), s / 3, s));
        }
        break;
    case 2:
    case 3:
        for (int i = 0; i < 3; ++i) {
            p.setBrush(kMoodChips[i]);
            const QRectF b = box.adjusted(i * s / 6, i * s / 6, -i * s / 6, -i * s / 6);
            if (mood == 2)
                p.drawRect(b);
            else
                p.drawEllipse(b);
        }
        break;
    case 4:
        for (int i = 0; i < 3; ++i) {
            p.setBrush(kMoodChips[i]);
            p.drawPie(box, -i * 120 * 16, -120 * 16);
        }
        break;
    default:
        p.setClipRect(box);
        for (int i = 0; i <= 8; ++i) {
            p.setPen(QPen(kMoodChips[i % 3], 1));
            const qreal o = -1 + i * 0.25;
            p.drawLine(QPointF(box.center().x() - o * s / 2, box.bottom()), QPointF(box.center().x() + o * s / 2, box.top()));
            p.drawLine(QPointF(box.left(), box.center().y() - o * s / 2), QPointF(box.right(), box.center().y() + o * s / 2));
        }
        break;
    }
    p.restore();
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

// The colour designer's strip: a picture grid, a brush, a return arrow, undo/redo arrows, a disk,
// a printer and the lightness zero mark.
void glyphDesigner(QPainter& p, const QRectF& r, const QColor& c, char kind)
{
    p.save();
    p.setPen(inkPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    const QPointF o(r.left() + 10, r.top() + r.height() / 2);
    switch (kind) {
    case 'g': // picture grid
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.drawRect(QRectF(o.x() - 6 + i * 7, o.y() - 6 + j * 7, 5, 5));
        break;
    case 'b': { // brush with a drop of paint
        p.drawLine(QPointF(o.x() + 5, o.y() - 6), QPointF(o.x() - 1, o.y() + 1));
        p.setBrush(c);
        QPainterPath tip;
        tip.moveTo(o.x() - 1, o.y() + 1);
        tip.quadTo(o.x() - 6, o.y() + 1, o.x() - 6, o.y() + 6);
        tip.quadTo(o.x() - 1, o.y() + 6, o.x() - 1, o.y() + 1);
        p.drawPath(tip);
        break;
    }
    case 'r': { // revert: a circular arrow
        QPainterPath arc;
        arc.arcMoveTo(QRectF(o.x() - 5, o.y() - 5, 10, 10), 60);
        arc.arcTo(QRectF(o.x() - 5, o.y() - 5, 10, 10), 60, 270);
        p.drawPath(arc);
        const QPointF e = arc.currentPosition();
        p.drawLine(e, e + QPointF(3.5, -1));
        p.drawLine(e, e + QPointF(0.5, -3.5));
        break;
    }
    case 'u':
    case 'o': { // undo / redo: a hooked arrow
        const double d = kind == 'u' ? 1 : -1;
        QPainterPath hook;
        hook.moveTo(o.x() - 5 * d, o.y() - 2);
        hook.lineTo(o.x() + 2 * d, o.y() - 2);
        hook.quadTo(o.x() + 6 * d, o.y() - 2, o.x() + 6 * d, o.y() + 2);
        hook.quadTo(o.x() + 6 * d, o.y() + 5, o.x() + 2 * d, o.y() + 5);
        p.drawPath(hook);
        p.drawLine(QPointF(o.x() - 5 * d, o.y() - 2), QPointF(o.x() - 2 * d, o.y() - 5));
        p.drawLine(QPointF(o.x() - 5 * d, o.y() - 2), QPointF(o.x() - 2 * d, o.y() + 1));
        break;
    }
    case 's': // disk
        p.drawRoundedRect(QRectF(o.x() - 6, o.y() - 6, 12, 12), 1.5, 1.5);
        p.drawRect(QRectF(o.x() - 3, o.y() - 6, 6, 4));
        p.drawRect(QRectF(o.x() - 4, o.y() + 1, 8, 5));
        break;
    case 'p': // printer
        p.drawRect(QRectF(o.x() - 7, o.y() - 2, 14, 6));
        p.drawRect(QRectF(o.x() - 4, o.y() - 7, 8, 5));
        p.drawRect(QRectF(o.x() - 4, o.y() + 2, 8, 5));
        break;
    default: { // zero: a half-filled circle
        p.drawEllipse(QRectF(o.x() - 5, o.y() - 5, 10, 10));
        QPainterPath half;
        half.moveTo(o.x(), o.y() - 5);
        half.arcTo(QRectF(o.x() - 5, o.y() - 5, 10, 10), 90, 180);
        half.closeSubpath();
        p.fillPath(half, c);
        break;
    }
    }
    p.restore();
}

}

void FadeDisabledFrame(QImage& strip, int w, int h)
{
    // Grey levels are pulled two thirds of the way to a light grey: a dark face becomes a pale
    // tile, its glyph a faint mark on it, colours a grey of their brightness.
    constexpr int kLight = 0xDA;
    const auto faded = [](QRgb c) { return kLight + (qGray(c) - kLight) * 35 / 100; };
    if (strip.format() == QImage::Format_RGB32 && w <= strip.width() && 4 * h <= strip.height()) {
        // The opaque strips of the faces, a row at a time.
        uchar* bits = strip.bits();
        const qsizetype line = strip.bytesPerLine();
        for (int y = 0; y < h; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(bits + y * line);
            auto* to = reinterpret_cast<QRgb*>(bits + (3 * h + y) * line);
            for (int x = 0; x < w; ++x) {
                const int g = faded(from[x]);
                to[x] = qRgb(g, g, g);
            }
        }
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = strip.pixelColor(x, y);
            const int g = faded(c.rgb());
            strip.setPixelColor(x, 3 * h + y, QColor(g, g, g, c.alpha()));
        }
}

Frames FaceStrip(int w, int h, const std::function<void(QPainter&, const QRectF&, const QColor&)>& glyph,
                 const QColor& pressedFace)
{
    return faceStrip(w, h, glyph, pressedFace);
}

Frames ToolPicture(const QString& name)
{
    static const struct {
        const char* name;
        int width;
        char kind;
    } designerFaces[] = {{"showallFace", 120, 'g'}, {"paintFace", 120, 'b'}, {"revertFace", 20, 'r'},
                         {"undoFace", 20, 'u'},     {"redoFace", 20, 'o'},   {"saveFace", 20, 's'},
                         {"printFace", 20, 'p'},    {"zeroFace", 20, 'z'}};
    for (const auto& f : designerFaces)
        if (name == QLatin1String(f.name)) {
            const char kind = f.kind;
            // The captioned page buttons show pressed in a light face so their black caption reads.
            const QColor pressed = f.width > 20 ? QColor(0xD3, 0xD8, 0xDF) : QColor();
            return faceStrip(
                f.width, 20, [kind](QPainter& p, const QRectF& r, const QColor& c) { glyphDesigner(p, r, c, kind); },
                pressed);
        }

    static const struct {
        const char* name;
        int width;
        char kind;
    } tabs[] = {{"harmoniesH20140", 135, 'H'}, {"harmoniesL20140", 135, 'L'}, {"harmoniesC20140", 135, 'C'},
                {"harmoniesG20140", 135, 'G'}, {"valuestab", 50, 0}};
    for (const auto& t : tabs)
        if (name == QLatin1String(t.name))
            return harmonyTab(t.width, t.kind);
    static const struct {
        const char* name;
        char kind;
    } components[] = {{"harmoniesH20", 'H'}, {"harmoniesL20", 'L'}, {"harmoniesC20", 'C'}};
    for (const auto& k : components)
        if (name == QLatin1String(k.name)) {
            const char kind = k.kind;
            return faceStrip(20, 20, [kind](QPainter& p, const QRectF& r, const QColor& c) { glyphHarmonyKind(p, r, c, kind); });
        }
    if (name == QLatin1String("harmonyplay") || name == QLatin1String("harmonystop")) {
        const bool stop = name == QLatin1String("harmonystop");
        return faceStrip(20, 20, [stop](QPainter& p, const QRectF& r, const QColor& c) { glyphPlay(p, r, c, stop); });
    }
    if (name == QLatin1String("harmoniesreset"))
        return faceStrip(30, 20, glyphResetCurve);
    if (name == QLatin1String("gradientswitch"))
        return faceStrip(64, 20, glyphGradientSwitch);
    if (name == QLatin1String("harmoniesbcs")) { // backdrop of the system-name box
        QImage img(200, 20, QImage::Format_RGB32);
        img.fill(QColor(0xE4, 0xE6, 0xE9));
        QPainter p(&img);
        p.setPen(QColor(0x94, 0x94, 0x94));
        p.drawRect(0, 0, 199, 19);
        return img;
    }
    if (name == QLatin1String("xyPlot"))
        return ChromaticityDiagram();
    if (name == QLatin1String("cmnew"))
        return LightFaceStrip(80, 20, glyphNewSet);
    if (name == QLatin1String("cmopen"))
        return LightFaceStrip(80, 20, glyphOpenSet);
    if (name == QLatin1String("cmsave"))
        return LightFaceStrip(80, 20, glyphSaveSet);
    if (name == QLatin1String("tabremove"))
        return LightFaceStrip(20, 20, glyphMinus);
    if (name == QLatin1String("tabdeleteall"))
        return LightFaceStrip(20, 20, glyphClearAll);
    if (name == QLatin1String("cmplay") || name == QLatin1String("cmstop")) {
        const bool stop = name == QLatin1String("cmstop");
        return LightFaceStrip(20, 20, [stop](QPainter& p, const QRectF& r, const QColor& c) { glyphPlay(p, r, c, stop); });
    }
    static const char* moods[6] = {"cmhbars", "cmvbars", "cmsquares", "cmcircles", "cmpies", "cmmoire"};
    for (int k = 0; k < 6; ++k)
        if (name == QLatin1String(moods[k]))
            return LightFaceStrip(20, 20, [k](QPainter& p, const QRectF& r, const QColor& c) { glyphMood(p, r, c, k); });
    if (name == QLatin1String("exportbcs24"))
        return faceStrip(24, 24, glyphExportSystem);
    if (name == QLatin1String("sreverse") || name == QLatin1String("snormal")) {
        const bool reversed = name == QLatin1String("snormal");
        return faceStrip(16, 16, [reversed](QPainter& p, const QRectF& r, const QColor& c) { glyphReverse(p, r, c, reversed); });
    }
    if (name == QLatin1String("exportpdf24"))
        return faceStrip(24, 24, glyphPdf);
    if (name == QLatin1String("showin3d24"))
        return faceStrip(24, 24, glyph3D);
    if (name == QLatin1String("fsexpandtab20"))
        return faceStrip(20, 20, glyphExpandTab);
    if (name == QLatin1String("harmoniesPDF20"))
        return faceStrip(20, 20, glyphPdf);
    if (name == QLatin1String("whitebarbutton")) // white bars for the captioned send-to buttons
        return flatBar(130, {QColor(0xF4, 0xF4, 0xF4), QColor(0xFF, 0xFF, 0xFF), QColor(0xD8, 0xD8, 0xD8),
                             QColor(0xEE, 0xEE, 0xEE)});
    if (name == QLatin1String("compareall24"))
        return faceStrip(24, 24, glyphCompareAll);
    if (name == QLatin1String("emptyTab")) // a light tab for captioned buttons, so that the black caption reads well
        return flatBar(153, {QColor(0xEC, 0xEC, 0xEC), QColor(0xF6, 0xF6, 0xF6), QColor(0xD4, 0xD4, 0xD4),
                             QColor(0xF2, 0xF2, 0xF2)});
    if (name == QLatin1String("bottombar")) { // the manager's status bar, stretched to its width
        QImage img(64, 28, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 0, 28);
        g.setColorAt(0, QColor(0xEE, 0xF0, 0xF3));
        g.setColorAt(1, QColor(0xD3, 0xD7, 0xDD));
        p.fillRect(img.rect(), g);
        p.setPen(QColor(0xA4, 0xA9, 0xB1));
        p.drawLine(0, 0, 63, 0);
        return img;
    }
    if (name == QLatin1String("showMore"))
        return faceStrip(20, 20, glyphShowMore);
    if (name == QLatin1String("genmax"))
        return faceStrip(20, 20, glyphSum, QColor(0xB8, 0xBC, 0xC2));
    static const struct {
        const char* name;
        QColor ink;
    } inks[] = {{"gencyan", QColor(0x00, 0x91, 0xCF)},
                {"genmagenta", QColor(0xCC, 0x00, 0x6A)},
                {"genyellow", QColor(0xFF, 0xF1, 0x0B)},
                {"genblack", QColor(0x10, 0x10, 0x10)}};
    for (const auto& i : inks)
        if (name == QLatin1String(i.name)) {
            const QColor ink = i.ink;
            return faceStrip(20, 20, [ink](QPainter& p, const QRectF& r, const QColor& c) { glyphInk(p, r, ink, c); },
                             QColor(0xB8, 0xBC, 0xC2));
        }
    return {};
}

}
