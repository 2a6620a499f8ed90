/*
 * Builds the 3D window's button pictures by name, each as a vertical strip of five equal frames.
 * Space3DPicture chooses a size and a glyph painter. strip paints the first four frames with
 * faceFill, a separator line and the glyph, then fills the fifth frame black. Every glyph painter
 * takes the painter, a target square and an ink colour, and sizes itself from the square's height,
 * so it scales with the frame.
 */
#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

// Faces of the 3D window's buttons: five frames stacked vertically (normal, hover, pressed,
// disabled, mask). The wide buttons carry a caption drawn by the button itself, so their
// glyph sits at the left end; the square ones show the glyph alone.

namespace Pictures::Painters {

namespace {

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Returns a w by 5h image: strip(66, 24, ...) gives 66x120 with frames starting at y 0, 24, 48, 72
// and 96. The glyph gets a square of side min(w, h) at the frame's left, 24 by 24 here, which
// leaves the rest of a wide face free for its caption.
QImage strip(int w, int h, const Glyph& glyph)
{
    QImage img(w, h * 5, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 4; ++k) {
        const QRectF r(0, k * h, w, h);
        p.fillRect(r, faceFill(k));
        p.setPen(QColor(0xC4, 0xC8, 0xCE));
        // The line sits half a pixel above the frame's lower edge, so the one-pixel pen is centred
        // on the last row instead of blending across two rows.
        p.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(w, r.bottom() - 0.5));
        QColor ink(0x30, 0x34, 0x3A);
        // Ink for the disabled frame (k 3) gets alpha 110. Painters that copy the ink's alpha into
        // their fills (dots, range) fade with it.
        if (k == 3)
            ink.setAlpha(110);
        // The pressed frame (k 2) moves the glyph one pixel down, so it looks sunk.
        if (glyph)
            glyph(p, QRectF(r.x(), r.y() + (k == 2 ? 1 : 0), std::min<qreal>(w, h), h), ink);
    }
    // The fifth frame is the mask, solid black.
    p.fillRect(QRect(0, 4 * h, w, h), Qt::black);
    return img;
}

// Every glyph draws with round caps and joins, 1.3 pixels wide unless a width is given.
QPen pen(const QColor& c, qreal w = 1.3) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void ball(QPainter& p, const QRectF& r, const QColor& c, const QColor& fill)
{
    // The radius is 0.32 of the square's height, 7.68 pixels in a 24-pixel frame.
    const qreal s = r.height() * 0.32;
    p.setPen(pen(c));
    p.setBrush(fill);
    p.drawEllipse(r.center(), s, s);
}

void cube(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.26;
    p.setPen(pen(c));
    p.setBrush(QColor(0x6C, 0x9E, 0xD6));
    // The front face is a square of side 2s-2, moved 2 pixels down. The lines after it join its
    // top corners to a back edge 3 pixels up and right and close the right side, so the box is
    // seen at an angle.
    p.drawRect(QRectF(o.x() - s, o.y() - s + 2, 2 * s - 2, 2 * s - 2));
    p.drawLine(QPointF(o.x() - s, o.y() - s + 2), QPointF(o.x() - s + 3, o.y() - s - 1));
    p.drawLine(QPointF(o.x() + s - 2, o.y() - s + 2), QPointF(o.x() + s + 1, o.y() - s - 1));
    p.drawLine(QPointF(o.x() - s + 3, o.y() - s - 1), QPointF(o.x() + s + 1, o.y() - s - 1));
    p.drawLine(QPointF(o.x() + s + 1, o.y() - s - 1), QPointF(o.x() + s + 1, o.y() + s - 3));
    p.drawLine(QPointF(o.x() + s - 2, o.y() + s), QPointF(o.x() + s + 1, o.y() + s - 3));
}

void diamond(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.32;
    QPainterPath path;
    path.moveTo(o.x(), o.y() - s);
    // The apex is s above the centre and the base only 0.7s below it. The closing line runs from
    // the apex to a point 0.2s right of centre on the base, as an inner edge.
    path.lineTo(o.x() + s, o.y() + s * 0.7);
    path.lineTo(o.x() - s, o.y() + s * 0.7);
    path.closeSubpath();
    p.setPen(pen(c));
    p.setBrush(QColor(0xE0, 0xA0, 0x3A));
    p.drawPath(path);
    p.drawLine(QPointF(o.x(), o.y() - s), QPointF(o.x() + s * 0.2, o.y() + s * 0.7));
}

void house(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.3;
    QPainterPath path;
    path.moveTo(o.x() - s, o.y());
    path.lineTo(o.x(), o.y() - s);
    path.lineTo(o.x() + s, o.y());
    // The walls start below the roof's ends and the path is never closed. With no brush, only the
    // outline shows.
    path.moveTo(o.x() - s * 0.7, o.y() - s * 0.2);
    path.lineTo(o.x() - s * 0.7, o.y() + s);
    path.lineTo(o.x() + s * 0.7, o.y() + s);
    path.lineTo(o.x() + s * 0.7, o.y() - s * 0.2);
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void sliders(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.3;
    p.setPen(pen(c));
    for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(o.x() - s, o.y() + i * s * 0.8), QPointF(o.x() + s, o.y() + i * s * 0.8));
    p.setBrush(Qt::white);
    // Knob offsets along each line, as fractions of s. They are indexed by i + 1, so rows -1, 0
    // and 1 read entries 0, 1 and 2.
    const qreal knobs[3] = {-0.4, 0.5, -0.1};
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(o.x() + knobs[i + 1] * s, o.y() + i * s * 0.8), 1.8, 1.8);
}

void copyChip(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    const qreal s = r.height() * 0.24;
    p.setPen(pen(c, 1.1));
    p.setBrush(Qt::white);
    // The white back square is drawn first. The red one, 0.5s right and 0.6s + 1 down, then covers
    // its lower right part.
    p.drawRect(QRectF(o.x() - s, o.y() - s - 1, 1.6 * s, 1.6 * s));
    p.setBrush(QColor(0xC8, 0x4B, 0x3C));
    p.drawRect(QRectF(o.x() - 0.5 * s, o.y() - 0.4 * s, 1.6 * s, 1.6 * s));
}

void plane(QPainter& p, const QRectF& r, const QColor& c)
{
    // Wide faces centre the glyph 0.7 of the height from the left edge, 16.8 pixels in a 24-pixel
    // frame. With s = 7.2 the arrow spans x 9.6 to 24, inside the left square.
    const QPointF o(r.x() + r.height() * 0.7, r.center().y());
    const qreal s = r.height() * 0.3;
    QPainterPath path;
    path.moveTo(o.x() - s, o.y() + s * 0.6);
    path.lineTo(o.x() + s, o.y() - s * 0.6);
    path.moveTo(o.x() + s, o.y() - s * 0.6);
    path.lineTo(o.x() + s * 0.2, o.y() - s * 0.7);
    path.moveTo(o.x() + s, o.y() - s * 0.6);
    path.lineTo(o.x() + s * 0.6, o.y() + s * 0.1);
    p.setPen(pen(c, 1.5));
    p.drawPath(path);
}

void cylinder(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o(r.x() + r.height() * 0.7, r.center().y());
    const qreal s = r.height() * 0.28;
    p.setPen(pen(c, 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(o.x() - s, o.y() - s, 2 * s, s * 0.8));
    p.drawLine(QPointF(o.x() - s, o.y() - s * 0.6), QPointF(o.x() - s, o.y() + s * 0.6));
    p.drawLine(QPointF(o.x() + s, o.y() - s * 0.6), QPointF(o.x() + s, o.y() + s * 0.6));
    // Qt angles are sixteenths of a degree, counted anticlockwise from three o'clock, so this
    // draws only the lower half of the bottom ellipse.
    p.drawArc(QRectF(o.x() - s, o.y() + s * 0.2, 2 * s, s * 0.8), 180 * 16, 180 * 16);
}

void dots(QPainter& p, const QRectF& r, const QColor& c, bool ring)
{
    const QPointF o(r.x() + r.height() * 0.7, r.center().y());
    const qreal s = r.height() * 0.26;
    const QColor fills[4] = {QColor(0xC8, 0x4B, 0x3C), QColor(0xE0, 0xB0, 0x3A), QColor(0x3C, 0x9A, 0x5A), QColor(0x3C, 0x78, 0xB4)};
    p.setPen(pen(c, 0.8));
    for (int i = 0; i < 4; ++i) {
        // Steps of about a quarter turn (1.5708 radians) from an offset of 0.6 radians place the
        // four dots on a circle of radius s.
        const qreal a = i * 1.5708 + 0.6;
        QColor f = fills[i];
        // Each fill takes the ink's alpha, so the dots fade in the disabled frame.
        f.setAlpha(c.alpha());
        p.setBrush(f);
        p.drawEllipse(QPointF(o.x() + s * std::cos(a), o.y() + s * std::sin(a)), ring ? 2.2 : 2.6, ring ? 2.2 : 2.6);
    }
    if (ring) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(o, s, s);
    }
}

void range(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o(r.x() + r.height() * 0.7, r.center().y());
    const qreal s = r.height() * 0.28;
    p.setPen(pen(c, 1.1));
    p.setBrush(QColor(0x6C, 0x9E, 0xD6, c.alpha()));
    // A filled 70-degree wedge starting at 20 degrees, with the full circle outlined over it.
    p.drawPie(QRectF(o.x() - s, o.y() - s, 2 * s, 2 * s), 20 * 16, 70 * 16);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(o, s, s);
}

}

// Maps a name to its strip. The 66- and 198-wide faces leave room beside the glyph square, and the
// 20-wide ones are square. An unknown name returns a null QImage.
QImage Space3DPicture(const QString& name)
{
    if (name == QLatin1String("spaceball"))
        return strip(66, 24, [](QPainter& p, const QRectF& r, const QColor& c) { ball(p, r, c, QColor(0xC8, 0x4B, 0x3C)); });
    if (name == QLatin1String("spacecube"))
        return strip(66, 24, cube);
    if (name == QLatin1String("spacediamond"))
        return strip(66, 24, diamond);
    if (name == QLatin1String("spacehome"))
        return strip(20, 20, house);
    if (name == QLatin1String("spaceoptions"))
        return strip(20, 20, sliders);
    if (name == QLatin1String("spacecolorexport"))
        return strip(20, 20, copyChip);
    if (name == QLatin1String("spaceflyto"))
        return strip(198, 24, plane);
    if (name == QLatin1String("spaceshowcolours"))
        return strip(198, 24, [](QPainter& p, const QRectF& r, const QColor& c) { dots(p, r, c, false); });
    if (name == QLatin1String("spaceshowbounds"))
        return strip(198, 24, cylinder);
    if (name == QLatin1String("spaceshowharms"))
        return strip(198, 24, [](QPainter& p, const QRectF& r, const QColor& c) { dots(p, r, c, true); });
    if (name == QLatin1String("spaceshowrange"))
        return strip(198, 24, range);
    return {};
}

}
