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

// Indices of the code map: outside, the centre, the ring cells ring by ring, the L* column
// from the bottom cell up.
constexpr int kCentreIndex = 1;
constexpr int kFirstRingIndex = 2;

constexpr int ringIndex(int ring, int cell)
{
    int first = kFirstRingIndex;
    for (int k = 1; k < ring; ++k)
        first += CellsInRing(k);
    return first + cell;
}

constexpr int kFirstLIndex = ringIndex(Rings + 1, 0);
static_assert(kFirstLIndex + 2 * LSteps + 1 == VariationPictures::CodeCount);

constexpr int lIndex(int steps) { return kFirstLIndex + steps + LSteps; }

constexpr int square(int v) { return v * v; }

// The code index of a field pixel by the rules, with the exact angle.
int plainIndex(int x, int y)
{
    if (x >= kLCellLeft && x <= kLCellRight)
        for (int s = -LSteps; s <= LSteps; ++s)
            if (std::abs(y - LCellY(s)) <= kLCellHalf)
                return lIndex(s);
    const double r = radiusAt(x, y);
    if (r <= kCentreRadius)
        return kCentreIndex;
    const int k = ringAt(r);
    if (k == 0)
        return 0;
    double angle = std::atan2(double(CentreY - y), double(x - CentreX)) * 180.0 / M_PI;
    if (angle < 0)
        angle += 360;
    const Sector s = sectorAt(k, angle, r);
    return s.gap ? 0 : ringIndex(k, s.cell);
}

// The edges between the cells of each ring as unit vectors: edge b of ring k (between cells
// b and b + 1) at the angle (b + 1/2) times the cell width.
struct RingEdges {
    double cos[Rings + 1][32];
    double sin[Rings + 1][32];
    RingEdges()
    {
        for (int k = 1; k <= Rings; ++k)
            for (int b = 0; b < CellsInRing(k); ++b) {
                const double t = (b + 0.5) * (2 * M_PI / CellsInRing(k));
                cos[k][b] = std::cos(t);
                sin[k][b] = std::sin(t);
            }
    }
};

// The largest |dx| of a pixel on the row dy from the centre with dx² + dy² <= limit, or -1
// where the row passes beyond it.
int halfWidth(int limit, int dy)
{
    const int rest = limit - dy * dy;
    if (rest < 0)
        return -1;
    int h = int(std::sqrt(double(rest)));
    while (h * h > rest)
        --h;
    while ((h + 1) * (h + 1) <= rest)
        ++h;
    return h;
}

// The mirror images of a cell of ring k: across the vertical axis through the centre (the
// angle t becomes 180 - t) and across the horizontal one (t becomes -t).
constexpr int mirroredLeft(int k, int cell) { return (CellsInRing(k) * 3 / 2 - cell) % CellsInRing(k); }
constexpr int mirroredDown(int k, int cell) { return (CellsInRing(k) - cell) % CellsInRing(k); }

// The rows dy above the centre and dy below it (null where there is none: the centre row, a
// row beyond the field), for ringRun to fill together.
struct RowPair {
    int dy;
    uchar* up;
    uchar* down;
};

// A run of ring k's pixels from dx `from` to `to` (from >= 0) on the row dy above the
// centre, and its three mirror images: left of the centre and on the row dy below it. The
// cells and gaps are symmetric about both axes, so a pixel decided with a clear margin
// decides its three images; the few in the thin band at a gap's edge are each worked out by
// the rules at their own place.
//
// Along a row the cell changes only where the row crosses an edge, so the run follows its
// cell from edge to edge: a pixel's distances to the two edges of its cell (straight lines
// through the centre) decide it. The gap is where the arc to the nearer edge is shorter
// than kGap; the arc is at least the straight distance and at most 5e-4 pixels longer
// (r >= 37, distance about 1.5), so only pixels in that thin band are worked out by the
// rules themselves.
//
// `start` holds the cell the same run began with on the row before, or -1: runs of
// neighbouring rows begin a few degrees apart, so it is a guess put right below, and only
// a run without one takes the angle.
void ringRun(int k, const RowPair& rows, int from, int to, int& start)
{
    static const RingEdges edges;
    constexpr double kSure = 1e-6;
    const int dy = rows.dy;
    const int cells = CellsInRing(k);
    const int first = ringIndex(k, 0);
    const double* cosines = edges.cos[k];
    const double* sines = edges.sin[k];
    int cell = start;
    if (cell < 0) {
        double angle = std::atan2(double(dy), double(from)) * 180.0 / M_PI;
        if (angle < 0)
            angle += 360;
        const double width = 360.0 / cells;
        cell = int(std::floor((angle + width / 2) / width)) % cells;
    }
    for (int dx = from; dx <= to; ++dx) {
        // Signed distances of the pixel from the cell's lower edge (counter-clockwise
        // positive) and from its upper edge (clockwise positive); a negative one means the
        // pixel lies in the neighbouring cell.
        double below = 0, above = 0;
        for (int step = 0; step < 2 * cells; ++step) {
            const int lo = cell == 0 ? cells - 1 : cell - 1;
            below = cosines[lo] * dy - sines[lo] * dx;
            above = sines[cell] * dx - cosines[cell] * dy;
            if (below < 0)
                cell = lo;
            else if (above < 0)
                cell = cell + 1 == cells ? 0 : cell + 1;
            else
                break;
        }
        const double nearest = std::min(below, above);
        if (dx == from)
            start = cell;
        const int right = CentreX + dx, left = CentreX - dx;
        if (nearest >= kGap + kSure) {
            const int mirrored = mirroredDown(k, cell);
            rows.up[right] = uchar(first + cell);
            rows.up[left] = uchar(first + mirroredLeft(k, cell));
            if (rows.down) {
                rows.down[right] = uchar(first + mirrored);
                rows.down[left] = uchar(first + mirroredLeft(k, mirrored));
            }
        } else if (nearest >= 0 && nearest < kGap - 1e-3) {
            rows.up[right] = rows.up[left] = 0;
            if (rows.down)
                rows.down[right] = rows.down[left] = 0;
        } else {
            rows.up[right] = uchar(plainIndex(right, CentreY - dy));
            rows.up[left] = uchar(plainIndex(left, CentreY - dy));
            if (rows.down) {
                rows.down[right] = uchar(plainIndex(right, CentreY + dy));
                rows.down[left] = uchar(plainIndex(left, CentreY + dy));
            }
        }
    }
}

// The L* cell a row crosses, if any (the first of the column's cells, as the rule reads
// them); the column comes before the rings in the rules.
void lCellRow(int y, uchar* out)
{
    for (int s = -LSteps; s <= LSteps; ++s)
        if (std::abs(y - LCellY(s)) <= kLCellHalf) {
            std::fill_n(out + kLCellLeft, kLCellRight - kLCellLeft + 1, uchar(lIndex(s)));
            break;
        }
}

// The row dy above the centre and its mirror image below: the same indices as plainIndex,
// laid out run by run (every run lies within the field: the outer ring keeps off its edges).
// Both rows start out outside the cells. starts: the cells the runs of the row before began
// with (RunStarts).
using RunStarts = std::array<int, Rings + 1>;
void codeRows(const RowPair& rows, RunStarts& starts)
{
    const int dy = rows.dy;
    if (const int c = halfWidth(square(kCentreRadius), dy); c >= 0)
        for (uchar* out : {rows.up, rows.down})
            if (out)
                std::fill_n(out + CentreX - c, 2 * c + 1, uchar(kCentreIndex));
    for (int k = 1; k <= Rings; ++k) {
        const int outer = halfWidth(square(int(outerRadius(k))), dy);
        if (outer < 0)
            continue;
        // Pixels closer to the centre than the ring, if the row passes inside it.
        const int inner = halfWidth(square(RingRadius(k) - kBandHalf) - 1, dy);
        ringRun(k, rows, inner < 0 ? 0 : inner + 1, outer, starts[k]);
    }
    lCellRow(CentreY - dy, rows.up);
    if (rows.down)
        lCellRow(CentreY + dy, rows.down);
}

QList<QRgb> codeTable()
{
    QList<QRgb> table(VariationPictures::CodeCount, OutsideCode().rgb());
    table[kCentreIndex] = CentreCode().rgb();
    for (int k = 1; k <= Rings; ++k)
        for (int j = 0; j < CellsInRing(k); ++j)
            table[ringIndex(k, j)] = RingCode(k, j).rgb();
    for (int s = -LSteps; s <= LSteps; ++s)
        table[lIndex(s)] = LCode(s).rgb();
    return table;
}

}

QRgb VariationPictures::PlainCode(int x, int y)
{
    static const QList<QRgb> table = codeTable();
    return table[plainIndex(x, y)];
}

QRgb VariationPictures::PlainOverlay(int x, int y, bool* covered)
{
    return overlayAt(x, y, radiusAt(x, y), covered);
}

std::array<QRect, 2> VariationPictures::OverlayBounds()
{
    return {QRect(CentreX - kCentreRadius, CentreY - kCentreRadius, 2 * kCentreRadius + 1, 2 * kCentreRadius + 1),
            QRect(kLCellLeft, CentreY - kLCellHalf, kLCellRight - kLCellLeft + 1, 2 * kLCellHalf + 1)};
}

QImage VariationPictures::MakeCodeMap()
{
    QImage map(Width, Height, QImage::Format_Indexed8);
    if (map.isNull())
        return {};
    map.setColorTable(codeTable());
    map.fill(0);
    RunStarts starts;
    starts.fill(-1);
    // From the top row down to the centre row, each with its mirror image below the centre.
    for (int y = 0; y <= CentreY; ++y) {
        const int below = 2 * CentreY - y;
        codeRows({CentreY - y, map.scanLine(y), below != y && below < Height ? map.scanLine(below) : nullptr}, starts);
    }
    return map;
}

VariationPictures::Layers VariationPictures::MakeLayers()
{
    const QImage map = MakeCodeMap();
    Layers out;
    out.cells = QImage(Width, Height, QImage::Format_RGB32);
    out.cellMask = QImage(Width, Height, QImage::Format_Grayscale8);
    out.overlay = QImage(Width, Height, QImage::Format_RGB32);
    out.overlayMask = QImage(Width, Height, QImage::Format_Grayscale8);
    if (map.isNull() || out.cells.isNull() || out.cellMask.isNull() || out.overlay.isNull() || out.overlayMask.isNull())
        return {};
    const QList<QRgb> table = map.colorTable();
    for (int y = 0; y < Height; ++y) {
        const uchar* codes = map.constScanLine(y);
        auto* cells = reinterpret_cast<QRgb*>(out.cells.scanLine(y));
        uchar* cellMask = out.cellMask.scanLine(y);
        auto* overlay = reinterpret_cast<QRgb*>(out.overlay.scanLine(y));
        uchar* overlayMask = out.overlayMask.scanLine(y);
        for (int x = 0; x < Width; ++x) {
            cells[x] = table[codes[x]];
            cellMask[x] = codes[x] == 0 ? 255 : 0;
            bool covered = false;
            overlay[x] = PlainOverlay(x, y, &covered);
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

Frames VariationPicture(const QString& name)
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
