/*
 * Builds the variation field from the four quadrants of the picture "variations" (cells, their
 * mask, the overlay, its mask) and from the "nocolor" cover, all converted once. Rebuild starts
 * each layer from those sources. BuildDeltas then flood-fills every cell the tables name with its
 * variation colour and opens the cover's mask over the cells in range. Finally the three layers
 * are stacked through their masks onto a transparent composite. The cell layer doubles as the hit
 * map that CellAt, Hover and Click decode, and a click changes Labs while the pictures and the
 * shown centre follow only at the next Rebuild.
 */
#include "tools/variation/core/VariationField.h"

#include "colour/CompleteColor.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/VariationCells.h"

#include <QPainter>

#include <vector>

using namespace VariationGrid;

namespace {

constexpr int W = VariationCells::Width;
constexpr int H = VariationCells::Height;

QImage quadrant(const QImage& pic, int qx, int qy, QImage::Format format)
{
    // A picture smaller than two quadrants each way gives a null image, and Rebuild then stops
    // right after resetting its layers.
    if (pic.width() < 2 * W || pic.height() < 2 * H)
        return QImage();
    // qx picks the quadrant's column and qy its row.
    return pic.copy(qx * W, qy * H, W, H).convertToFormat(format);
}

// The connected region (four-neighbour) of the seed's colour in the hit map, as spans of
// one row each: x0 to x1 inclusive on row y.
struct Span {
    int y, x0, x1;
};

// A scanline fill: each popped seed grows left and right into a span of unseen pixels of the
// target colour, marks that span in seen, and seeds the rows above and below. seen is never
// cleared here, so a region filled once gives no spans when it is seeded again; the caller sizes
// seen to the map's width times its height.
void regionOf(const QImage& map, int sx, int sy, std::vector<Span>& spans, std::vector<uint8_t>& seen)
{
    spans.clear();
    if (sx < 0 || sy < 0 || sx >= map.width() || sy >= map.height())
        return;
    const int w = map.width();
    const QRgb target = map.pixel(sx, sy);
    auto row = [&map](int y) { return reinterpret_cast<const QRgb*>(map.constScanLine(y)); };
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        const QRgb* line = row(y);
        uint8_t* done = seen.data() + std::size_t(y) * std::size_t(w);
        // A seed can be pushed twice or covered by a later span; this check drops it.
        if (done[x] || line[x] != target)
            continue;
        int x0 = x, x1 = x;
        while (x0 > 0 && line[x0 - 1] == target && !done[x0 - 1])
            --x0;
        while (x1 + 1 < w && line[x1 + 1] == target && !done[x1 + 1])
            ++x1;
        for (int i = x0; i <= x1; ++i)
            done[i] = 1;
        spans.push_back({y, x0, x1});
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= map.height())
                continue;
            const QRgb* next = row(ny);
            const uint8_t* nd = seen.data() + std::size_t(ny) * std::size_t(w);
            // One seed per run of the region's colour along the neighbouring row.
            for (int i = x0; i <= x1; ++i)
                if (next[i] == target && !nd[i] && (i == x0 || next[i - 1] != target || nd[i - 1]))
                    stack.push_back({i, ny});
        }
    }
}

// Draws a picture through its grey mask (black opaque, white transparent) onto dst.
void drawMasked(QImage& dst, const QImage& pic, const QImage& mask)
{
    // dst, pic and mask must cover dst's size, with pic in 32-bit pixels and mask at one byte per
    // pixel; a null picture or mask leaves dst unchanged.
    if (pic.isNull() || mask.isNull())
        return;
    for (int y = 0; y < dst.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < dst.width(); ++x) {
            // A white mask gives alpha 0 and leaves the pixel alone, black copies the source
            // opaque, and grey blends the source over what lies below.
            const int alpha = 255 - m[x];
            if (alpha == 255) {
                d[x] = s[x] | 0xFF000000u;
            } else if (alpha > 0) {
                const QRgb under = d[x];
                const int ua = qAlpha(under);
                // Source-over with straight alpha. Alpha 128 over an opaque pixel gives oa = 128 +
                // 255 * 127 / 255 = 255, and each channel becomes (s * 128 + d * 127) / 255. Over
                // transparent black the result is oa 128 with the source colour unchanged. oa is
                // never below alpha, so the division never sees zero.
                const int oa = alpha + ua * (255 - alpha) / 255;
                auto mix = [&](int sc, int dc) { return (sc * alpha + dc * ua * (255 - alpha) / 255) / oa; };
                d[x] = qRgba(mix(qRed(s[x]), qRed(under)), mix(qGreen(s[x]), qGreen(under)),
                             mix(qBlue(s[x]), qBlue(under)), oa);
            }
        }
    }
}

}

// Resets the centre and reloads the point tables; the step widths are kept.
void VariationField::Open()
{
    Labs = {50, 0, 0, 0};
    const Points ab = ParsePoints(AbTokens());
    aarray = ab.x;
    barray = ab.y;
    const Points l = ParsePoints(LTokens());
    lxarray = l.x;
    lyarray = l.y;
}

// -1 leaves a width as it is, so SetSteps(-1, 5, -1) changes only a*.
AxisLabels VariationField::SetSteps(double l, double a, double b)
{
    if (l != -1)
        lStep = l;
    if (a != -1)
        aStep = a;
    if (b != -1)
        bStep = b;
    return Labels(CurrentSteps());
}

namespace {
// The quadrants of "variations" and the cover in the formats the layers use, converted
// once; every rebuild starts from copies of them.
struct Sources {
    QImage cells, cellMask, overlay, overlayMask, cover;
};
const Sources& sources()
{
    // Made on first use. "nocolor" is drawn over white into an RGB32 image, so the cover layer has
    // no transparent pixels.
    static const Sources s = [] {
        Sources out;
        const QImage pic = Pictures::Get(QStringLiteral("variations"));
        out.cells = quadrant(pic, 0, 0, QImage::Format_RGB32);
        out.cellMask = quadrant(pic, 0, 1, QImage::Format_Grayscale8);
        out.overlay = quadrant(pic, 1, 0, QImage::Format_RGB32);
        out.overlayMask = quadrant(pic, 1, 1, QImage::Format_Grayscale8);
        out.cover = QImage(W, H, QImage::Format_RGB32);
        out.cover.fill(Qt::white);
        QPainter p(&out.cover);
        p.drawImage(0, 0, Pictures::Get(QStringLiteral("nocolor")));
        return out;
    }();
    return s;
}
}

void VariationField::Rebuild()
{
    const Sources& src = sources();
    // The hit map and the other masks share the sources. The cell layer and the cover's mask are
    // deep copies because BuildDeltas writes into them, so each rebuild starts clean.
    xpos = src.cells;
    cellMask = src.cellMask;
    xout = src.overlay;
    xoutMask = src.overlayMask;
    xlab = src.cells.copy();
    xnocMask = src.cellMask.copy();
    xnoc = src.cover;
    // shown and shownSteps fix the field the pictures are built for; Hover and Click read against
    // them, not against Labs.
    shown = {Labs[0], Labs[1], Labs[2]};
    shownSteps = CurrentSteps();
    if (xpos.isNull())
        return;
    BuildDeltas();
    xpic = QImage(W, H, QImage::Format_ARGB32);
    // The order matters. The cells go first, then the cover through its own mask, which starts as
    // a copy of the cells' mask and is opened by BuildDeltas over cells in range. The overlay goes
    // last, on top of both.
    xpic.fill(Qt::transparent);
    drawMasked(xpic, xlab, cellMask);
    drawMasked(xpic, xnoc, xnocMask);
    drawMasked(xpic, xout, xoutMask);
}

// Colours every cell with its variation and uncovers the cells in range: one region per
// cell, taken from the hit map, filled in the cell layer and cleared in the cover's mask.
void VariationField::BuildDeltas()
{
    std::vector<Span> spans;
    // seen lives for the whole pass, so a cell reached by a second table point is found already
    // filled and is left alone.
    std::vector<uint8_t> seen(std::size_t(W) * std::size_t(H), 0);
    CompleteColor colour;
    // Points off the picture, or on a pixel that decodes as Outside, are skipped; the centre cell
    // is labelled "center", the others by their table.
    auto fill = [&](int x, int y, const char* label) {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return;
        const Cell cell = Decode(xpos.pixel(x, y));
        if (cell.kind == CellKind::Outside)
            return;
        const Lab v = Variation(cell, shown, shownSteps);
        colour.SetTo(QStringLiteral("L*a*b*"), v.L, v.a, v.b,
                     cell.kind == CellKind::Centre ? QStringLiteral("center") : QString::fromLatin1(label));
        // The colour is worked out for out-of-range variations too: their cells are filled, but
        // the cover stays over them.
        const QRgb rgb = colour.getRGBColor().rgb() | 0xFF000000u;
        regionOf(xpos, x, y, spans, seen);
        const bool inRange = InRange(v);
        for (const Span& s : spans) {
            auto* line = reinterpret_cast<QRgb*>(xlab.scanLine(s.y));
            std::fill(line + s.x0, line + s.x1 + 1, rgb);
            if (inRange)
                std::fill(xnocMask.scanLine(s.y) + s.x0, xnocMask.scanLine(s.y) + s.x1 + 1, uchar(255));
        }
    };
    for (std::size_t i = 0; i < aarray.size() && i < barray.size(); ++i)
        fill(aarray[i], barray[i], "abvariation");
    for (std::size_t i = 0; i < lxarray.size() && i < lyarray.size(); ++i)
        fill(lxarray[i], lyarray[i], "lvariation");
}

Cell VariationField::CellAt(int x, int y) const
{
    // Points off the map give a default, Outside cell.
    if (xpos.isNull() || x < 0 || y < 0 || x >= xpos.width() || y >= xpos.height())
        return {};
    return Decode(xpos.pixel(x, y));
}

std::optional<VariationField::Report> VariationField::Hover(int x, int y) const
{
    if (!HasHitMap())
        return std::nullopt;
    const Cell cell = CellAt(x, y);
    // Outside the cells Hover still reports, with zero polar values and the shown centre as the
    // variation.
    return Report{PolarOf(cell, shownSteps), Variation(cell, shown, shownSteps)};
}

bool VariationField::Click(int x, int y)
{
    if (!HasHitMap())
        return false;
    const Cell cell = CellAt(x, y);
    if (cell.kind != CellKind::Ring && cell.kind != CellKind::Lightness)
        return false;
    // Measured against the shown field, so a second click before the next Rebuild still picks
    // around the old centre; the fourth Labs entry is carried over.
    const Lab v = Variation(cell, shown, shownSteps);
    if (!InRange(v))
        return false;
    Labs = {v.L, v.a, v.b, Labs[3]};
    return true;
}
