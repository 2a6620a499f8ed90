#include "tools/variation/VariationField.h"

#include "colour/CompleteColor.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"


#include <QHash>
#include <QList>

#include <vector>

using namespace VariationGrid;

namespace {

constexpr int W = VariationCells::Width;
constexpr int H = VariationCells::Height;

// The connected region (four-neighbour) of the seed's colour in the hit map, as spans of
// one row each: x0 to x1 inclusive on row y.
struct Span {
    int y, x0, x1;
};

// The map is Indexed8: one index per code colour.
void regionOf(const QImage& map, int sx, int sy, std::vector<Span>& spans, std::vector<uint8_t>& seen)
{
    spans.clear();
    if (sx < 0 || sy < 0 || sx >= map.width() || sy >= map.height())
        return;
    const int w = map.width();
    const uchar target = map.constScanLine(sy)[sx];
    auto row = [&map](int y) { return map.constScanLine(y); };
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        const uchar* line = row(y);
        uint8_t* done = seen.data() + std::size_t(y) * std::size_t(w);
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
            const uchar* next = row(ny);
            const uint8_t* nd = seen.data() + std::size_t(ny) * std::size_t(w);
            // One seed per run of the region's colour along the neighbouring row.
            for (int i = x0; i <= x1; ++i)
                if (next[i] == target && !nd[i] && (i == x0 || next[i - 1] != target || nd[i - 1]))
                    stack.push_back({i, ny});
        }
    }
}

// One pixel of a picture drawn through its grey mask (black opaque, white transparent) over
// what lies below it.
inline QRgb overMasked(QRgb under, QRgb pixel, uchar mask)
{
    const int alpha = 255 - mask;
    if (alpha == 255)
        return pixel | 0xFF000000u;
    if (alpha == 0)
        return under;
    const int ua = qAlpha(under);
    const int oa = alpha + ua * (255 - alpha) / 255;
    auto mix = [&](int sc, int dc) { return (sc * alpha + dc * ua * (255 - alpha) / 255) / oa; };
    return qRgba(mix(qRed(pixel), qRed(under)), mix(qGreen(pixel), qGreen(under)), mix(qBlue(pixel), qBlue(under)), oa);
}

// The three layers at one pixel, drawn in order over transparent: the cells, the cover, the
// overlay.
inline QRgb composed(QRgb cell, uchar cellMask, QRgb cover, uchar coverMask, QRgb overlay, uchar overlayMask)
{
    return overMasked(overMasked(overMasked(0, cell, cellMask), cover, coverMask), overlay, overlayMask);
}
}

void VariationField::Open()
{
    Labs = {50, 0, 0, 0};
    const Points ab = ParsePoints(AbTokens());
    aarray = ab.x;
    barray = ab.y;
    const Points l = ParsePoints(LTokens());
    lxarray = l.x;
    lyarray = l.y;
    regionsBuilt = false;
}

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
// The hit map (Indexed8: "variations" has some 130 code colours) and the cells' mask of
// "variations", made once. The overlay and the cover
// ("nocolor") are read pixel by pixel from their rules where a cell needs them: kept as
// pictures of the whole field they would hold two megabytes for the few pixels they add.
// The picture with one index per colour; null when it has more than 256 colours.
QImage indexed(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage out(picture.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    QHash<QRgb, uchar> index;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            auto it = index.constFind(from[x]);
            if (it == index.constEnd()) {
                if (table.size() == 256)
                    return {};
                it = index.insert(from[x], uchar(table.size()));
                table.append(from[x]);
            }
            to[x] = *it;
        }
    }
    out.setColorTable(table);
    return out;
}

struct Sources {
    QImage cells;
    QImage cellMask;
};
const Sources& sources()
{
    static const Sources s = [] {
        VariationPictures::Layers layers = VariationPictures::MakeLayers();
        return Sources{indexed(layers.cells), std::move(layers.cellMask)};
    }();
    return s;
}

// The overlay at a field pixel and its mask (0 where it covers, 255 where it leaves the pixel free).
inline QRgb overlayAt(int x, int y, uchar* mask)
{
    bool covered = false;
    const QRgb overlay = VariationPictures::PlainOverlay(x, y, &covered);
    *mask = covered ? 0 : 255;
    return overlay;
}

// The composite of the layers as they stand before any cell is coloured or uncovered:
// outside the cells every rebuild gives exactly that.
QImage plainComposite(const Sources& src)
{
    QImage composite(W, H, QImage::Format_ARGB32);
    const QList<QRgb> table = src.cells.colorTable();
    for (int y = 0; y < H; ++y) {
        auto* d = reinterpret_cast<QRgb*>(composite.scanLine(y));
        const uchar* cell = src.cells.constScanLine(y);
        const uchar* cm = src.cellMask.constScanLine(y);
        for (int x = 0; x < W; ++x) {
            uchar om = 255;
            const QRgb overlay = overlayAt(x, y, &om);
            d[x] = composed(table[cell[x]], cm[x], VariationPictures::NoColorAt(x, y), cm[x], overlay, om);
        }
    }
    return composite;
}
}

void VariationField::Rebuild()
{
    const Sources& src = sources();
    xpos = src.cells;
    shown = {Labs[0], Labs[1], Labs[2]};
    shownSteps = CurrentSteps();
    if (xpos.isNull())
        return;
    // Outside the cells the cover's mask and the composite never change: kept between
    // rebuilds, only the cells' pixels are written (a copy someone holds is left alone).
    if (!regionsBuilt) {
        BuildRegions();
        xnocMask = src.cellMask.copy();
        xpic = plainComposite(src);
    }
    BuildDeltas();
}

// The cells' regions in the hit map, worked out once: the cell at each table point and its
// pixels as spans, in table order (a point in a region taken before gets none).
void VariationField::BuildRegions()
{
    std::vector<Span> spans;
    std::vector<uint8_t> seen(std::size_t(W) * std::size_t(H), 0);
    regions.clear();
    auto add = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return;
        const Cell cell = Decode(xpos.pixel(x, y));
        if (cell.kind == CellKind::Outside)
            return;
        regionOf(xpos, x, y, spans, seen);
        // Each span cut into runs of pixels that nothing lies over (an opaque cell pixel
        // under a see-through overlay) and runs of the rest.
        const Sources& src = sources();
        Region r{cell, regionSpans.size(), 0};
        for (const Span& s : spans) {
            const uchar* cm = src.cellMask.constScanLine(s.y);
            const auto isPlain = [&](int x) {
                uchar om = 255;
                overlayAt(x, s.y, &om);
                return cm[x] == 0 && om == 255;
            };
            for (int x0 = s.x0; x0 <= s.x1;) {
                const bool plain = isPlain(x0);
                int x1 = x0;
                while (x1 < s.x1 && isPlain(x1 + 1) == plain)
                    ++x1;
                regionSpans.push_back({s.y, x0, x1, plain});
                x0 = x1 + 1;
            }
        }
        r.count = regionSpans.size() - r.first;
        regions.push_back(r);
    };
    regionSpans.clear();
    for (std::size_t i = 0; i < aarray.size() && i < barray.size(); ++i)
        add(aarray[i], barray[i]);
    for (std::size_t i = 0; i < lxarray.size() && i < lyarray.size(); ++i)
        add(lxarray[i], lyarray[i]);
    regionsBuilt = true;
}

// Colours every cell with its variation and uncovers the cells in range: each cell's region
// written in the cover's mask and, through the three layers, in the composite.
void VariationField::BuildDeltas()
{
    const Sources& src = sources();
    uchar* maskBits = xnocMask.bits();
    const qsizetype maskStride = xnocMask.bytesPerLine();
    uchar* picBits = xpic.bits();
    const qsizetype picStride = xpic.bytesPerLine();
    const auto line = [](const QImage& image, int y) { return image.constBits() + y * image.bytesPerLine(); };
    for (const Region& region : regions) {
        const Lab v = Variation(region.cell, shown, shownSteps);
        const QRgb rgb = CompleteColor::LabToColor(v.L, v.a, v.b).rgb() | 0xFF000000u;
        const bool inRange = InRange(v);
        for (std::size_t i = region.first; i < region.first + region.count; ++i) {
            const RegionSpan& s = regionSpans[i];
            const int n = s.x1 - s.x0 + 1;
            uchar* mask = maskBits + s.y * maskStride + s.x0;
            auto* d = reinterpret_cast<QRgb*>(picBits + s.y * picStride) + s.x0;
            const uchar* cm = line(src.cellMask, s.y) + s.x0;
            if (inRange)
                std::fill_n(mask, n, uchar(255));
            else
                std::copy_n(cm, n, mask);
            if (s.plain) {
                // The cell's colour, or the cover (opaque: a picture without alpha).
                if (inRange)
                    std::fill_n(d, n, rgb);
                else
                    for (int x = 0; x < n; ++x)
                        d[x] = VariationPictures::NoColorAt(s.x0 + x, s.y) | 0xFF000000u;
                continue;
            }
            for (int x = 0; x < n; ++x) {
                uchar om = 255;
                const QRgb overlay = overlayAt(s.x0 + x, s.y, &om);
                d[x] = composed(rgb, cm[x], VariationPictures::NoColorAt(s.x0 + x, s.y), mask[x], overlay, om);
            }
        }
    }
}

Cell VariationField::CellAt(int x, int y) const
{
    if (xpos.isNull() || x < 0 || y < 0 || x >= xpos.width() || y >= xpos.height())
        return {};
    return Decode(xpos.pixel(x, y));
}

std::optional<VariationField::Report> VariationField::Hover(int x, int y) const
{
    if (!HasHitMap())
        return std::nullopt;
    const Cell cell = CellAt(x, y);
    return Report{PolarOf(cell, shownSteps), Variation(cell, shown, shownSteps)};
}

bool VariationField::Click(int x, int y)
{
    if (!HasHitMap())
        return false;
    const Cell cell = CellAt(x, y);
    if (cell.kind != CellKind::Ring && cell.kind != CellKind::Lightness)
        return false;
    const Lab v = Variation(cell, shown, shownSteps);
    if (!InRange(v))
        return false;
    Labs = {v.L, v.a, v.b, Labs[3]};
    return true;
}
