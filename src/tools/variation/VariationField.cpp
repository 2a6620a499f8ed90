#include "tools/variation/VariationField.h"

#include "colour/CompleteColor.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace VariationGrid;

namespace {

constexpr int W = VariationCells::Width;
constexpr int H = VariationCells::Height;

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
    cellsNamed = false;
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

// The pixels the overlay covers, with its colour there: drawn over whatever lies below.
struct OverlayPixel {
    int x, y;
    QRgb colour;
};
const std::vector<OverlayPixel>& overlayPixels()
{
    static const std::vector<OverlayPixel> pixels = [] {
        std::vector<OverlayPixel> out;
        for (const QRect& r : VariationPictures::OverlayBounds())
            for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), H - 1); ++y)
                for (int x = std::max(r.left(), 0); x <= std::min(r.right(), W - 1); ++x) {
                    bool covered = false;
                    const QRgb colour = VariationPictures::PlainOverlay(x, y, &covered);
                    if (covered)
                        out.push_back({x, y, colour | 0xFF000000u});
                }
        return out;
    }();
    return pixels;
}
}

void VariationField::Rebuild()
{
    xpos = codeMap();
    shown = {Labs[0], Labs[1], Labs[2]};
    shownSteps = CurrentSteps();
    if (xpos.isNull())
        return;
    if (!cellsNamed)
        NameCells();
    // The cells are coloured when the pictures are next looked at: rebuilds that follow
    // one another before that cost one drawing.
    drawn = false;
    maskDrawn = false;
}

// The cells the table points name, by their index in the hit map; the other indices stay
// outside the cells.
void VariationField::NameCells()
{
    namedCells.assign(std::size_t(xpos.colorCount()), Cell{});
    auto name = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return;
        const uchar index = xpos.constScanLine(y)[x];
        if (index != 0)
            namedCells[index] = Decode(xpos.color(index));
    };
    for (std::size_t i = 0; i < aarray.size() && i < barray.size(); ++i)
        name(aarray[i], barray[i]);
    for (std::size_t i = 0; i < lxarray.size() && i < lyarray.size(); ++i)
        name(lxarray[i], lyarray[i]);
    cellsNamed = true;
}

// The composite through one table per cell: its variation's colour in range, else the
// cover's hatching (which repeats with (x + y) % 8); transparent outside the cells; then
// the overlay over its pixels.
void VariationField::Draw() const
{
    if (drawn || xpos.isNull())
        return;
    drawn = true;
    if (xpic.isNull())
        xpic = QImage(W, H, QImage::Format_ARGB32);
    // One table per phase of the hatching, so that pixel x of row y reads table (x + y) % 8.
    std::array<std::array<QRgb, 256>, 8> colours{};
    for (std::size_t index = 0; index < namedCells.size(); ++index) {
        const Cell& cell = namedCells[index];
        if (cell.kind == CellKind::Outside)
            continue;
        const Lab v = Variation(cell, shown, shownSteps);
        const bool inRange = InRange(v);
        const QRgb rgb = inRange ? CompleteColor::LabToColor(v.L, v.a, v.b).rgb() | 0xFF000000u : 0;
        for (int phase = 0; phase < 8; ++phase)
            colours[std::size_t(phase)][index] = inRange ? rgb : VariationPictures::NoColorAt(phase, 0) | 0xFF000000u;
    }
    uchar* bits = xpic.bits();
    const qsizetype stride = xpic.bytesPerLine();
    // A plain loop, one pixel at a time: blocks of eight with a table pointer per phase are
    // what gcc at -O3 turns into byte extractions through the stack, several times slower.
    for (int y = 0; y < H; ++y) {
        const uchar* code = xpos.constScanLine(y);
        auto* d = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < W; ++x)
            d[x] = colours[std::size_t((x + y) & 7)][code[x]];
    }
    for (const OverlayPixel& p : overlayPixels())
        reinterpret_cast<QRgb*>(bits + p.y * stride)[p.x] = p.colour;
}

// The cover's mask: white outside the cells and over cells in range, black over the rest.
void VariationField::DrawCoverMask() const
{
    if (maskDrawn || xpos.isNull())
        return;
    maskDrawn = true;
    if (xnocMask.isNull())
        xnocMask = QImage(W, H, QImage::Format_Grayscale8);
    std::array<uchar, 256> values{};
    values[0] = 255;
    for (std::size_t index = 1; index < namedCells.size(); ++index) {
        const Cell& cell = namedCells[index];
        values[index] = cell.kind != CellKind::Outside && InRange(Variation(cell, shown, shownSteps)) ? 255 : 0;
    }
    for (int y = 0; y < H; ++y) {
        const uchar* code = xpos.constScanLine(y);
        uchar* mask = xnocMask.scanLine(y);
        for (int x = 0; x < W; ++x)
            mask[x] = values[code[x]];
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
