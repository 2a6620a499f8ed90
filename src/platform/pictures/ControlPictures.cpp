#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"

#include <QHash>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cstring>
#include <functional>

// Pictures of the common controls and of the buttons placed in panels.
// Face strips here follow the picture-strip button's layout: five frames of equal
// size stacked vertically, 0 normal, 1 hover, 2 pressed, 3 disabled, 4 the mask
// (black opaque, white transparent).

namespace Pictures::Painters {

namespace {

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Draws the light faces of a strip of w x h frames on white, each followed by its glyph (cut at
// the face's edges) when there is one, and the mask; the disabled frame is left white. With
// `apart`, tells whether every face kept off the frame above it (a small rounded border can
// reach a pixel row out).
void drawLightFaces(QImage& img, int w, int h, const Glyph& glyph, bool* apart = nullptr)
{
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = qMin<qreal>(5, h / 4.0);
    if (apart)
        *apart = true;
    for (int k = 0; k < 3; ++k) {
        const QRectF r(0, k * h, w, h);
        const QByteArray above = apart && k > 0 ? QByteArray(reinterpret_cast<const char*>(img.constScanLine(k * h - 1)), w * 4)
                                                : QByteArray();
        p.fillRect(r, faceFill(k));
        p.setPen(QPen(k == 1 ? Style::Accent() : QColor(0x9A, 0xA1, 0xAA), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        if (!above.isNull() && memcmp(above.constData(), img.constScanLine(k * h - 1), std::size_t(w) * 4) != 0)
            *apart = false;
        if (glyph) {
            // The pressed face sinks by one pixel; a glyph is cut at its face's edges.
            p.save();
            p.setClipRect(r.toRect());
            glyph(p, k == 2 ? r.translated(0, 1) : r, Style::Face());
            p.restore();
        }
    }
    const QRectF m(0, 4 * h, w, h);
    p.fillRect(m, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(m, radius, radius);
}

// The light faces of a size without glyphs, drawn once (most faces share a few sizes), and
// whether each keeps off the frame above it.
struct PlainLightStrip {
    QImage strip;
    bool apart = false;
};
PlainLightStrip sharedPlainLightStrip(int w, int h)
{
    static QMutex mutex;
    static QHash<QPair<int, int>, PlainLightStrip> strips;
    QMutexLocker lock(&mutex);
    auto it = strips.constFind({w, h});
    if (it == strips.constEnd()) {
        PlainLightStrip plain{QImage(w, h * 5, QImage::Format_RGB32)};
        drawLightFaces(plain.strip, w, h, nullptr, &plain.apart);
        it = strips.insert({w, h}, plain);
    }
    return *it;
}

}

// The faces match the shell's buttons: light rounded faces with a hairline border,
// the accent border on hover, dark glyphs. A glyph is drawn on a copy of the plain faces of
// its size, within its own face, when that face is first needed. Where a face reaches into the
// frame above (small faces), the strip is drawn face by face at once.
Frames LightFaceStrip(int w, int h, const Glyph& glyph)
{
    const PlainLightStrip plain = sharedPlainLightStrip(w, h);
    if (!glyph || !plain.apart) {
        QImage img;
        if (!glyph) {
            img = plain.strip.copy();
        } else {
            img = QImage(w, h * 5, QImage::Format_RGB32);
            drawLightFaces(img, w, h, glyph);
        }
        FadeDisabledFrame(img, w, h);
        return img;
    }
    return Frames(plain.strip.copy(), w, h, [w, h, glyph](QImage& img, int k) {
        if (k == 3) {
            FadeDisabledFrame(img, w, h);
            return;
        }
        if (k == 4)
            return;
        const QRectF r(0, k * h, w, h);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(r.toRect());
        p.setPen(QPen(k == 1 ? Style::Accent() : QColor(0x9A, 0xA1, 0xAA), 1));
        p.setBrush(Qt::NoBrush);
        glyph(p, k == 2 ? r.translated(0, 1) : r, Style::Face());
    });
}

namespace {

Frames faceStrip(int w, int h, const Glyph& glyph)
{
    return LightFaceStrip(w, h, glyph);
}

QPen inkPen(const QColor& c, qreal width = 1.6)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void glyphCopy(QPainter& p, const QRectF& r, const QColor& c)
{
    const qreal s = r.height() * 0.36;
    const QPointF o = r.center();
    p.setPen(inkPen(c));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(o.x() - s * 0.85, o.y() - s * 0.85, s * 1.2, s * 1.2), 1.5, 1.5);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(o.x() - s * 0.35, o.y() - s * 0.35, s * 1.2, s * 1.2), 1.5, 1.5);
}

void glyphHarmony(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal rad = r.height() * 0.28;
    p.setPen(inkPen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(o, rad, rad);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 3; ++i) {
        const double ang = (-90 + 120 * i) * M_PI / 180;
        p.drawEllipse(QPointF(o.x() + rad * std::cos(ang), o.y() + rad * std::sin(ang)), 2.2, 2.2);
    }
}

void glyphPlus(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal a = r.height() * 0.26;
    p.setPen(inkPen(c, 2));
    p.drawLine(QPointF(o.x() - a, o.y()), QPointF(o.x() + a, o.y()));
    p.drawLine(QPointF(o.x(), o.y() - a), QPointF(o.x(), o.y() + a));
}

void glyphInfo(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal rad = r.height() * 0.32;
    p.setPen(inkPen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(o, rad, rad);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(o.x(), o.y() - rad * 0.45), 1.3, 1.3);
    p.drawRect(QRectF(o.x() - 0.9, o.y() - rad * 0.1, 1.8, rad * 0.75));
}

// Bar background: a light flat strip with a soft vertical shade, so that the
// bars' black captions read well.
QImage accbar()
{
    QImage img(128, 20, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(0xF4, 0xF5, 0xF7));
    g.setColorAt(1, QColor(0xDE, 0xE1, 0xE6));
    p.fillRect(img.rect(), g);
    return img;
}

// Shading of the progress fill, used as a mask: half transparent, so that the
// captions read through the fill, a little denser towards the bottom.
QImage accbarblack()
{
    QImage img(20, 20, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(185, 185, 185));
    g.setColorAt(1, QColor(140, 140, 140));
    p.fillRect(img.rect(), g);
    return img;
}

// Drag cursors: 32 x 64, the image above and its mask below.
QImage dragCursor(const std::function<void(QPainter&, bool mask)>& draw)
{
    QImage img(32, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, false);
    p.translate(0, 32);
    draw(p, true);
    return img;
}

QImage cursorAdd()
{
    return dragCursor([](QPainter& p, bool mask) {
        p.setPen(Qt::NoPen);
        p.setBrush(mask ? QColor(Qt::black) : Style::Accent());
        p.drawEllipse(QRectF(6, 6, 20, 20));
        if (!mask) {
            p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 10.5), QPointF(16, 21.5));
            p.drawLine(QPointF(10.5, 16), QPointF(21.5, 16));
        }
    });
}

QImage cursorNotAllowed()
{
    return dragCursor([](QPainter& p, bool mask) {
        const QColor red(0xD9, 0x3A, 0x3A);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(mask ? QColor(Qt::black) : red, 3.5));
        p.drawEllipse(QRectF(7, 7, 18, 18));
        p.drawLine(QPointF(10.5, 21.5), QPointF(21.5, 10.5));
    });
}

QImage cursorNew()
{
    return dragCursor([](QPainter& p, bool mask) {
        QPainterPath page;
        page.moveTo(8, 5);
        page.lineTo(19, 5);
        page.lineTo(24, 10);
        page.lineTo(24, 27);
        page.lineTo(8, 27);
        page.closeSubpath();
        p.setPen(mask ? QPen(Qt::black, 1.5) : QPen(Style::Background(), 1.5));
        p.setBrush(mask ? QColor(Qt::black) : Style::Ink());
        p.drawPath(page);
        if (!mask) {
            p.setPen(QPen(Style::Accent(), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 12), QPointF(16, 22));
            p.drawLine(QPointF(11, 17), QPointF(21, 17));
        }
    });
}

// Selector pictures of the colour sample: a soft horizontal ramp, drawn scaled.
QImage selectorGradient(bool leftToRight)
{
    QImage img(32, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QLinearGradient g(0, 0, 32, 0);
    QColor a = Style::Ink();
    a.setAlpha(leftToRight ? 0 : 150);
    QColor b = Style::Ink();
    b.setAlpha(leftToRight ? 150 : 0);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    return img;
}

}

Frames ControlPicture(const QString& name)
{
    if (name == QLatin1String("accbar"))
        return accbar();
    if (name == QLatin1String("accbarblack"))
        return accbarblack();
    if (name == QLatin1String("cursadd"))
        return cursorAdd();
    if (name == QLatin1String("cursnotallowed"))
        return cursorNotAllowed();
    if (name == QLatin1String("cursnew"))
        return cursorNew();
    if (name == QLatin1String("gradient1"))
        return selectorGradient(true);
    if (name == QLatin1String("gradient2"))
        return selectorGradient(false);
    if (name == QLatin1String("colexport24"))
        return faceStrip(24, 24, glyphCopy);
    if (name == QLatin1String("harmoniesI20"))
        return faceStrip(20, 20, glyphHarmony);
    if (name == QLatin1String("tabadd"))
        return faceStrip(20, 20, glyphPlus);
    if (name == QLatin1String("info20"))
        return faceStrip(20, 20, glyphInfo);
    if (name == QLatin1String("infobubble24"))
        return faceStrip(24, 24, glyphInfo);
    // "face:WxH": a plain face strip without glyph, for captioned buttons.
    static const QRegularExpression plain(QStringLiteral("^face:(\\d+)x(\\d+)$"));
    const auto m = plain.match(name);
    if (m.hasMatch()) {
        const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
        if (w > 0 && h > 0 && w <= 2000 && h <= 400)
            return faceStrip(w, h, nullptr);
    }
    return {};
}

}
