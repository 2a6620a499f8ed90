#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

// The pictures of the colour variation window: the field picture "variations" with its
// hit map, the cover "nocolor" of out-of-range cells, and the faces of its buttons.
//
// The cells of "variations" are set pixel by pixel from the layout (VariationCells.h), so
// that every pixel holds exactly one code colour: no smoothing, no blends. Ring cells are
// annular sectors around their points, with white gaps of about three pixels between
// them; the L* cells are rectangles.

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

// The overlay marks the cells of the centre colour: a dark line with a white line inside,
// around the centre disc and the L* centre cell, readable on any colour. r is the pixel's
// distance from the centre.
QRgb overlayAt(int x, int y, double r, bool* covered)
{
    const QRgb dark = qRgb(0x3A, 0x3F, 0x46);
    const QRgb light = qRgb(255, 255, 255);
    *covered = true;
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

double radiusAt(int x, int y)
{
    const double dx = x - CentreX;
    const double dy = CentreY - y;
    return std::sqrt(dx * dx + dy * dy);
}

// The ring a distance from the centre lies in, 0 for none.
int ringAt(double r)
{
    for (int k = 1; k <= Rings; ++k)
        if (r >= RingRadius(k) - kBandHalf && r <= outerRadius(k))
            return k;
    return 0;
}

// The cell of ring k at an angle in degrees (0 to 360) and whether the pixel at distance r
// lies in the gap beside it.
struct Sector {
    int cell;
    bool gap;
};
Sector sectorAt(int k, double angle, double r)
{
    const int n = CellsInRing(k);
    const double width = 360.0 / n;
    const int cell = int(std::floor((angle + width / 2) / width)) % n;
    double off = angle - cell * width;
    if (off > 180)
        off -= 360;
    // Arc length from the pixel to the edge of its sector.
    return {cell, (width / 2 - std::abs(off)) * M_PI / 180.0 * r < kGap};
}

// atan2(dy, dx) in degrees, off by less than 5e-5 degrees: the octant's angle from the
// alternating series of atan on |z| <= tan(pi/8), whose error is below |z|^13 / 13.
double quickAngle(double dy, double dx)
{
    const double ax = std::abs(dx);
    const double ay = std::abs(dy);
    const double lo = std::min(ax, ay);
    const double hi = std::max(ax, ay);
    double t = hi > 0 ? lo / hi : 0;
    double base = 0;
    if (t > 0.41421356237309503) {
        t = (t - 1) / (t + 1);
        base = M_PI / 4;
    }
    const double t2 = t * t;
    double a = base + t * (1 - t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 * (1.0 / 7 - t2 * (1.0 / 9 - t2 / 11)))));
    if (ay > ax)
        a = M_PI / 2 - a;
    if (dx < 0)
        a = M_PI - a;
    if (dy < 0)
        a = -a;
    return a * 180.0 / M_PI;
}

}

QRgb VariationPictures::PlainCode(int x, int y)
{
    if (x >= kLCellLeft && x <= kLCellRight)
        for (int s = -LSteps; s <= LSteps; ++s)
            if (std::abs(y - LCellY(s)) <= kLCellHalf)
                return LCode(s).rgb();
    const double r = radiusAt(x, y);
    if (r <= kCentreRadius)
        return CentreCode().rgb();
    const int k = ringAt(r);
    if (k == 0)
        return OutsideCode().rgb();
    double angle = std::atan2(double(CentreY - y), double(x - CentreX)) * 180.0 / M_PI;
    if (angle < 0)
        angle += 360;
    const Sector s = sectorAt(k, angle, r);
    return s.gap ? OutsideCode().rgb() : RingCode(k, s.cell).rgb();
}

QRgb VariationPictures::PlainOverlay(int x, int y, bool* covered)
{
    return overlayAt(x, y, radiusAt(x, y), covered);
}

// The same pixels as PlainCode, with the angle from quickAngle wherever it decides the
// cell and the gap beyond its error; a pixel closer than that to a sector's edge or to its
// gap is worked out by PlainCode.
VariationPictures::Layers VariationPictures::MakeLayers()
{
    // Margin of the quick angle, in degrees: twenty times its error.
    constexpr double kMargin = 1e-3;
    QRgb ringCodes[Rings + 1][32];
    for (int k = 1; k <= Rings; ++k)
        for (int j = 0; j < CellsInRing(k); ++j)
            ringCodes[k][j] = RingCode(k, j).rgb();
    const QRgb outside = OutsideCode().rgb();
    const QRgb centre = CentreCode().rgb();

    Layers out;
    out.cells = QImage(Width, Height, QImage::Format_RGB32);
    out.cellMask = QImage(Width, Height, QImage::Format_Grayscale8);
    out.overlay = QImage(Width, Height, QImage::Format_RGB32);
    out.overlayMask = QImage(Width, Height, QImage::Format_Grayscale8);
    if (out.cells.isNull() || out.cellMask.isNull() || out.overlay.isNull() || out.overlayMask.isNull())
        return {};
    for (int y = 0; y < Height; ++y) {
        auto* cells = reinterpret_cast<QRgb*>(out.cells.scanLine(y));
        uchar* cellMask = out.cellMask.scanLine(y);
        auto* overlay = reinterpret_cast<QRgb*>(out.overlay.scanLine(y));
        uchar* overlayMask = out.overlayMask.scanLine(y);
        // The L* cell this row crosses, if any (the first of the column's cells, as the rule reads them).
        QRgb lCode = 0;
        bool inLRow = false;
        for (int s = -LSteps; s <= LSteps && !inLRow; ++s)
            if (std::abs(y - LCellY(s)) <= kLCellHalf) {
                lCode = LCode(s).rgb();
                inLRow = true;
            }
        const double dy = CentreY - y;
        for (int x = 0; x < Width; ++x) {
            const double r = radiusAt(x, y);
            QRgb code = outside;
            if (inLRow && x >= kLCellLeft && x <= kLCellRight) {
                code = lCode;
            } else if (r <= kCentreRadius) {
                code = centre;
            } else if (const int k = ringAt(r)) {
                double angle = quickAngle(dy, double(x - CentreX));
                if (angle < 0)
                    angle += 360;
                const double width = 360.0 / CellsInRing(k);
                const double q = (angle + width / 2) / width;
                const double edge = std::min(q - std::floor(q), std::floor(q) + 1 - q) * width;
                const Sector s = sectorAt(k, angle, r);
                double off = angle - s.cell * width;
                if (off > 180)
                    off -= 360;
                const double gapEdge = std::abs((width / 2 - std::abs(off)) * M_PI / 180.0 * r - kGap);
                if (edge < kMargin || gapEdge < kMargin * M_PI / 180.0 * r)
                    code = PlainCode(x, y);
                else
                    code = s.gap ? outside : ringCodes[k][s.cell];
            }
            cells[x] = code;
            cellMask[x] = code == outside ? 255 : 0;
            bool covered = false;
            overlay[x] = overlayAt(x, y, r, &covered);
            overlayMask[x] = covered ? 0 : 255;
        }
    }
    return out;
}

namespace Pictures::Painters {

namespace {

using namespace VariationCells;

// 1114 x 912: cells (0, 0), cell mask (0, 456), overlay (557, 0), overlay mask (557, 456).
QImage variations()
{
    const VariationPictures::Layers layers = VariationPictures::MakeLayers();
    QImage img(2 * Width, 2 * Height, QImage::Format_RGB32);
    if (layers.cells.isNull() || img.isNull())
        return {};
    for (int y = 0; y < Height; ++y) {
        auto* top = reinterpret_cast<QRgb*>(img.scanLine(y));
        auto* bottom = reinterpret_cast<QRgb*>(img.scanLine(y + Height));
        const auto* cells = reinterpret_cast<const QRgb*>(layers.cells.constScanLine(y));
        const auto* overlay = reinterpret_cast<const QRgb*>(layers.overlay.constScanLine(y));
        const uchar* cellMask = layers.cellMask.constScanLine(y);
        const uchar* overlayMask = layers.overlayMask.constScanLine(y);
        for (int x = 0; x < Width; ++x) {
            top[x] = cells[x];
            top[Width + x] = overlay[x];
            bottom[x] = qRgb(cellMask[x], cellMask[x], cellMask[x]);
            bottom[Width + x] = qRgb(overlayMask[x], overlayMask[x], overlayMask[x]);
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
            line[x] = VariationPictures::NoColorAt(x, y);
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
