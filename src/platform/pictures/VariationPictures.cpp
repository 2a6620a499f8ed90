#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/VariationCells.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

// The pictures of the colour variation window: the field picture "variations" with its
// hit map, the cover "nocolor" of out-of-range cells, and the faces of its buttons.
//
// The cells of "variations" are set pixel by pixel from the layout (VariationCells.h), so
// that every pixel holds exactly one code colour: no smoothing, no blends. Ring cells are
// annular sectors around their points, with white gaps of about three pixels between
// them; the L* cells are rectangles.

namespace Pictures::Painters {

namespace {

using namespace VariationCells;

constexpr int kCentreRadius = 33;   // the centre cell's disc
constexpr int kBandHalf = 18;       // half the radial width of a ring
constexpr double kGap = 1.5;        // half the gap between two cells of a ring, in pixels
constexpr int kLCellLeft = 503;
constexpr int kLCellRight = 547;
constexpr int kLCellHalf = 17;

double outerRadius(int ring)
{
    // The outer ring keeps a white pixel row to the field's top and bottom edges.
    return ring == Rings ? CentreY - 2 : RingRadius(ring) + kBandHalf;
}

// The code colour of a field pixel.
QRgb codeAt(int x, int y)
{
    if (x >= kLCellLeft && x <= kLCellRight)
        for (int s = -LSteps; s <= LSteps; ++s)
            if (std::abs(y - LCellY(s)) <= kLCellHalf)
                return LCode(s).rgb();
    const double dx = x - CentreX;
    const double dy = CentreY - y;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r <= kCentreRadius)
        return CentreCode().rgb();
    for (int k = 1; k <= Rings; ++k) {
        if (r < RingRadius(k) - kBandHalf || r > outerRadius(k))
            continue;
        const int n = CellsInRing(k);
        const double width = 360.0 / n;
        double angle = std::atan2(dy, dx) * 180.0 / M_PI;
        if (angle < 0)
            angle += 360;
        const int cell = int(std::floor((angle + width / 2) / width)) % n;
        double off = angle - cell * width;
        if (off > 180)
            off -= 360;
        // Arc length from the pixel to the edge of its sector.
        if ((width / 2 - std::abs(off)) * M_PI / 180.0 * r < kGap)
            return OutsideCode().rgb();
        return RingCode(k, cell).rgb();
    }
    return OutsideCode().rgb();
}

// The overlay marks the cells of the centre colour: a dark line with a white line inside,
// around the centre disc and the L* centre cell, readable on any colour.
QRgb overlayAt(int x, int y, bool* covered)
{
    const QRgb dark = qRgb(0x3A, 0x3F, 0x46);
    const QRgb light = qRgb(255, 255, 255);
    *covered = true;
    const double dx = x - CentreX;
    const double dy = CentreY - y;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r <= kCentreRadius && r > kCentreRadius - 2)
        return dark;
    if (r <= kCentreRadius - 2 && r > kCentreRadius - 4)
        return light;
    if (x >= kLCellLeft && x <= kLCellRight && std::abs(y - CentreY) <= kLCellHalf) {
        const int edge = std::min({x - kLCellLeft, kLCellRight - x, kLCellHalf - std::abs(y - CentreY)});
        if (edge < 2)
            return dark;
        if (edge < 4)
            return light;
    }
    *covered = false;
    return qRgb(255, 255, 255);
}

// 1114 x 912: cells (0, 0), cell mask (0, 456), overlay (557, 0), overlay mask (557, 456).
QImage variations()
{
    QImage img(2 * Width, 2 * Height, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < Height; ++y) {
        auto* top = reinterpret_cast<QRgb*>(img.scanLine(y));
        auto* bottom = reinterpret_cast<QRgb*>(img.scanLine(y + Height));
        for (int x = 0; x < Width; ++x) {
            const QRgb code = codeAt(x, y);
            top[x] = code;
            bottom[x] = code == OutsideCode().rgb() ? white : black;
            bool covered = false;
            top[Width + x] = overlayAt(x, y, &covered);
            bottom[Width + x] = covered ? black : white;
        }
    }
    return img;
}

// Light hatching the size of the field: what a cell outside the allowed range shows.
QImage nocolor()
{
    QImage img(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < Width; ++x)
            line[x] = (x + y) % 8 < 2 ? qRgb(0xC4, 0xC7, 0xCC) : qRgb(0xF2, 0xF3, 0xF5);
    }
    return img;
}

QPen pen(const QColor& c, qreal width = 1.6)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void glyphMinus(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    p.setPen(pen(c, 2));
    p.drawLine(QPointF(o.x() - 4.5, o.y()), QPointF(o.x() + 4.5, o.y()));
}

void glyphPlus(QPainter& p, const QRectF& r, const QColor& c)
{
    glyphMinus(p, r, c);
    const QPointF o = r.center();
    p.drawLine(QPointF(o.x(), o.y() - 4.5), QPointF(o.x(), o.y() + 4.5));
}

// A padlock: a* and b* step together.
void glyphLock(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF o = r.center();
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(o.x() - 3.5, o.y() - 7, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(o.x() - 3.5, o.y() - 3), QPointF(o.x() - 3.5, o.y() - 1));
    p.drawLine(QPointF(o.x() + 3.5, o.y() - 3), QPointF(o.x() + 3.5, o.y() - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(o.x() - 5.5, o.y() - 1, 11, 8), 1.5, 1.5);
}

// A curved arrow back (undo) or forward (redo).
void glyphTurn(QPainter& p, const QRectF& r, const QColor& c, bool forward)
{
    p.save();
    if (forward) {
        p.translate(r.center().x() * 2, 0);
        p.scale(-1, 1);
    }
    const QPointF o = r.center();
    p.setPen(pen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(o.x() - 4, o.y() - 2);
    path.lineTo(o.x() + 2, o.y() - 2);
    path.cubicTo(o.x() + 6, o.y() - 2, o.x() + 6, o.y() + 5, o.x() + 2, o.y() + 5);
    path.lineTo(o.x() - 2, o.y() + 5);
    p.drawPath(path);
    p.drawLine(QPointF(o.x() - 4, o.y() - 2), QPointF(o.x() - 1, o.y() - 5));
    p.drawLine(QPointF(o.x() - 4, o.y() - 2), QPointF(o.x() - 1, o.y() + 1));
    p.restore();
}

}

QImage VariationPicture(const QString& name)
{
    if (name == QLatin1String("variations"))
        return variations();
    if (name == QLatin1String("nocolor"))
        return nocolor();
    if (name == QLatin1String("minus"))
        return FaceStrip(21, 21, glyphMinus);
    if (name == QLatin1String("plus"))
        return FaceStrip(21, 21, glyphPlus);
    if (name == QLatin1String("lock"))
        return FaceStrip(21, 21, glyphLock, Style::FaceSelected());
    if (name == QLatin1String("undobar") || name == QLatin1String("redobar")) {
        const bool forward = name == QLatin1String("redobar");
        return FaceStrip(20, 20, [forward](QPainter& p, const QRectF& r, const QColor& c) { glyphTurn(p, r, c, forward); });
    }
    return {};
}

}
