#include "tools/variation/VariationField.h"

#include "colour/CompleteColor.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"

#include <algorithm>
#include <vector>

using namespace VariationGrid;

namespace {

constexpr int W = VariationCells::Width;
constexpr int H = VariationCells::Height;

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
// The hit map, made once: one index per cell (Indexed8, the code colours in its colour
// table), index 0 outside the cells.
const QImage& codeMap()
{
    static const QImage map = VariationPictures::MakeCodeMap();
    return map;
}

// The overlay at a field pixel and its mask (0 where it covers, 255 where it leaves the pixel free).
inline QRgb overlayAt(int x, int y, uchar* mask)
{
    bool covered = false;
    const QRgb overlay = VariationPictures::PlainOverlay(x, y, &covered);
    *mask = covered ? 0 : 255;
    return overlay;
}
}

void VariationField::Rebuild()
{
    xpos = codeMap();
    shown = {Labs[0], Labs[1], Labs[2]};
    shownSteps = CurrentSteps();
    if (xpos.isNull())
        return;
    if (!regionsBuilt)
        BuildRegions();
    // The cells are coloured when the pictures are next looked at: rebuilds that follow
    // one another before that cost one drawing.
    drawn = false;
    maskDrawn = false;
}

void VariationField::Draw() const
{
    if (drawn || xpos.isNull())
        return;
    drawn = true;
    if (xpic.isNull()) {
        // Outside the cells the layers leave the composite transparent on every rebuild:
        // written once, and from then on only the cells' pixels.
        xpic = QImage(W, H, QImage::Format_ARGB32);
        xpic.fill(0);
    }
    BuildDeltas();
}

void VariationField::DrawCoverMask() const
{
    if (maskDrawn || xpos.isNull())
        return;
    maskDrawn = true;
    if (xnocMask.isNull()) {
        // White outside the cells on every rebuild, as the composite is transparent there.
        xnocMask = QImage(W, H, QImage::Format_Grayscale8);
        for (int y = 0; y < H; ++y) {
            const uchar* code = xpos.constScanLine(y);
            uchar* mask = xnocMask.scanLine(y);
            for (int x = 0; x < W; ++x)
                mask[x] = code[x] == 0 ? 255 : 0;
        }
    }
    uchar* bits = xnocMask.bits();
    const qsizetype stride = xnocMask.bytesPerLine();
    for (const Region& region : regions) {
        // Clear over a cell in range, else the cells' mask (black).
        const uchar value = InRange(Variation(region.cell, shown, shownSteps)) ? 255 : 0;
        for (std::size_t i = region.first; i < region.first + region.count; ++i) {
            const RegionSpan& s = regionSpans[i];
            std::fill_n(bits + s.y * stride + s.x0, s.x1 - s.x0 + 1, value);
        }
    }
}

// The cells' regions in the hit map, worked out once: each cell's pixels as runs along the
// rows, cut where the overlay begins or ends, in the table order of the cells' points (a
// point on a cell taken before adds nothing).
void VariationField::BuildRegions()
{
    std::vector<std::vector<RegionSpan>> byIndex(std::size_t(xpos.colorCount()));
    // A run of a cell's pixels, cut where the overlay begins or ends over it.
    const std::array<QRect, 2> overlay = VariationPictures::OverlayBounds();
    const auto addRun = [&overlay](std::vector<RegionSpan>& spans, int y, int x0, int x1) {
        const bool meets = std::any_of(overlay.begin(), overlay.end(), [&](const QRect& r) {
            return y >= r.top() && y <= r.bottom() && x0 <= r.right() && x1 >= r.left();
        });
        if (!meets) {
            spans.push_back({y, x0, x1, true});
            return;
        }
        for (int from = x0; from <= x1;) {
            const bool covered = VariationPictures::OverlayCovers(from, y);
            int to = from;
            while (to < x1 && VariationPictures::OverlayCovers(to + 1, y) == covered)
                ++to;
            spans.push_back({y, from, to, !covered});
            from = to + 1;
        }
    };
    for (int y = 0; y < H; ++y) {
        const uchar* code = xpos.constScanLine(y);
        for (int x0 = 0; x0 < W;) {
            const uchar index = code[x0];
            int x1 = x0;
            if (index == 0) {
                while (x1 + 1 < W && code[x1 + 1] == 0)
                    ++x1;
            } else {
                while (x1 + 1 < W && code[x1 + 1] == index)
                    ++x1;
                addRun(byIndex[index], y, x0, x1);
            }
            x0 = x1 + 1;
        }
    }
    regions.clear();
    regionSpans.clear();
    std::vector<bool> taken(byIndex.size(), false);
    auto add = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return;
        const uchar index = xpos.constScanLine(y)[x];
        if (index == 0 || taken[index])
            return;
        taken[index] = true;
        const std::vector<RegionSpan>& spans = byIndex[index];
        regions.push_back({Decode(xpos.color(index)), regionSpans.size(), spans.size()});
        regionSpans.insert(regionSpans.end(), spans.begin(), spans.end());
    };
    for (std::size_t i = 0; i < aarray.size() && i < barray.size(); ++i)
        add(aarray[i], barray[i]);
    for (std::size_t i = 0; i < lxarray.size() && i < lyarray.size(); ++i)
        add(lxarray[i], lyarray[i]);
    regionsBuilt = true;
}

// Colours every cell with its variation and uncovers the cells in range: each cell's region
// written, through the three layers, in the composite.
void VariationField::BuildDeltas() const
{
    uchar* picBits = xpic.bits();
    const qsizetype picStride = xpic.bytesPerLine();
    for (const Region& region : regions) {
        const Lab v = Variation(region.cell, shown, shownSteps);
        const QRgb rgb = CompleteColor::LabToColor(v.L, v.a, v.b).rgb() | 0xFF000000u;
        const bool inRange = InRange(v);
        // The cover's mask over the cell.
        const uchar coverMask = inRange ? 255 : 0;
        for (std::size_t i = region.first; i < region.first + region.count; ++i) {
            const RegionSpan& s = regionSpans[i];
            const int n = s.x1 - s.x0 + 1;
            auto* d = reinterpret_cast<QRgb*>(picBits + s.y * picStride) + s.x0;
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
                d[x] = composed(rgb, 0, VariationPictures::NoColorAt(s.x0 + x, s.y), coverMask, overlay, om);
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
