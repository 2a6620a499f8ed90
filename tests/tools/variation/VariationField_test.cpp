#include "colour/CompleteColor.h"
#include "colour/RGBSpaceConstants.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"
#include "tools/variation/VariationField.h"

#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <set>

namespace {

using namespace VariationGrid;
namespace VC = VariationCells;

// The code the layout gives the cell at a point, or white.
QRgb LayoutCode(int x, int y)
{
    if (x == VC::CentreX && y == VC::CentreY)
        return VC::CentreCode().rgb();
    for (int k = 1; k <= VC::Rings; ++k)
        for (int j = 0; j < VC::CellsInRing(k); ++j)
            if (VC::RingPoint(k, j) == QPoint(x, y))
                return VC::RingCode(k, j).rgb();
    for (int s = -VC::LSteps; s <= VC::LSteps; ++s)
        if (x == VC::LColumnX && y == VC::LCellY(s))
            return VC::LCode(s).rgb();
    return VC::OutsideCode().rgb();
}

// Pixels reached from a point through four-neighbours of its colour.
int RegionSize(const QImage& img, int sx, int sy)
{
    const QRgb c = img.pixel(sx, sy);
    std::vector<uint8_t> seen(std::size_t(img.width() * img.height()), 0);
    std::queue<QPoint> q;
    q.push({sx, sy});
    seen[std::size_t(sy * img.width() + sx)] = 1;
    int n = 0;
    while (!q.empty()) {
        const QPoint p = q.front();
        q.pop();
        ++n;
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint r = p + d;
            if (r.x() < 0 || r.y() < 0 || r.x() >= img.width() || r.y() >= img.height())
                continue;
            uint8_t& s = seen[std::size_t(r.y() * img.width() + r.x())];
            if (!s && img.pixel(r) == c) {
                s = 1;
                q.push(r);
            }
        }
    }
    return n;
}

class VariationFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QLocale::setDefault(QLocale::c());
        RGBSpaceConstants::BuildDefaultProfile(true);
    }
    static QRgb Rgb(const Lab& v)
    {
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), v.L, v.a, v.b, QString());
        return c.getRGBColor().rgb() | 0xFF000000u;
    }
    // The field point of a ring cell or an L* cell.
    static QPoint Ring(int k, int j) { return VC::RingPoint(k, j); }
    static QPoint Column(int s) { return {VC::LColumnX, VC::LCellY(s)}; }
};

// The hit map: at every token point the code of its cell; every pixel white or a code;
// each code one connected region holding all pixels of that colour; the cell mask black
// exactly over the cells.
TEST_F(VariationFieldTest, HitMapPictureIsExact)
{
    const QImage pic = Pictures::Get(QStringLiteral("variations")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(pic.size(), QSize(1114, 912));
    const QImage cells = pic.copy(0, 0, VC::Width, VC::Height);
    const QImage mask = pic.copy(0, VC::Height, VC::Width, VC::Height);

    QHash<QRgb, int> counts;
    for (int y = 0; y < cells.height(); ++y)
        for (int x = 0; x < cells.width(); ++x) {
            const QRgb c = cells.pixel(x, y) | 0xFF000000u;
            ++counts[c];
            const bool white = c == qRgb(255, 255, 255);
            ASSERT_TRUE(white || Decode(c).kind != CellKind::Outside) << "blend at " << x << "," << y;
            ASSERT_EQ(qGray(mask.pixel(x, y)), white ? 255 : 0) << "mask at " << x << "," << y;
        }
    EXPECT_EQ(counts.size(), CellCount + 1);

    VariationField f;
    f.Open();
    std::set<QRgb> seen;
    auto check = [&](int x, int y, const char* table, std::size_t i) {
        const QRgb c = cells.pixel(x, y) | 0xFF000000u;
        EXPECT_EQ(c, LayoutCode(x, y) | 0xFF000000u) << table << " token " << i;
        EXPECT_EQ(RegionSize(cells, x, y), counts.value(c)) << table << " token " << i << " is not one region";
        seen.insert(c);
    };
    for (std::size_t i = 0; i < f.aarray.size(); ++i)
        check(f.aarray[i], f.barray[i], "a*b*", i);
    for (std::size_t i = 0; i < f.lxarray.size(); ++i)
        check(f.lxarray[i], f.lyarray[i], "L*", i);
    EXPECT_EQ(seen.size(), std::size_t(CellCount));
    // The outer ring keeps inside the field: its top and bottom points are 13 px from the edges.
    for (int x = 0; x < VC::LColumnX - 30; ++x) {
        EXPECT_EQ(cells.pixel(x, 0) & 0xFFFFFFu, 0xFFFFFFu) << x;
        EXPECT_EQ(cells.pixel(x, VC::Height - 1) & 0xFFFFFFu, 0xFFFFFFu) << x;
    }
}

// Centre L* 50, a* 50, b* 0, a* and b* widths 20: every cell shows its variation's colour,
// the ten cells beyond a* 127 carry the cover, clicks there change nothing; the ring-5
// cell at 45 degrees is shown and adopted.
TEST_F(VariationFieldTest, LayersCoverTheCellsOutOfRange)
{
    VariationField f;
    f.Open();
    EXPECT_FALSE(f.Click(Ring(1, 0).x(), Ring(1, 0).y()));
    EXPECT_FALSE(f.Hover(10, 10).has_value());
    f.Labs = {50, 50, 0, 0};
    f.SetSteps(5, 20, 20);
    f.Rebuild();
    ASSERT_TRUE(f.HasHitMap());
    const QImage& pic = f.Composite();
    ASSERT_EQ(pic.size(), QSize(VC::Width, VC::Height));
    const QImage cover = Pictures::Get(QStringLiteral("nocolor")).convertToFormat(QImage::Format_RGB32);
    int covered = 0;
    for (int k = 1; k <= VC::Rings; ++k)
        for (int j = 0; j < VC::CellsInRing(k); ++j) {
            const QPoint p = Ring(k, j);
            const Lab v = Variation(f.CellAt(p.x(), p.y()), Lab{50, 50, 0}, Steps{5, 20, 20});
            const bool in = InRange(v);
            covered += !in;
            EXPECT_EQ(qGray(f.CoverMask().pixel(p)), in ? 255 : 0) << k << "/" << j;
            EXPECT_EQ(pic.pixel(p), in ? Rgb(v) : cover.pixel(p) | 0xFF000000u) << k << "/" << j;
            const auto before = f.Labs;
            EXPECT_EQ(f.Click(p.x(), p.y()), in);
            if (!in) {
                EXPECT_EQ(f.Labs, before);
            }
            f.Labs = {50, 50, 0, 0};
        }
    EXPECT_EQ(covered, 10);
    EXPECT_EQ(qAlpha(pic.pixel(2, 2)), 0);
    ASSERT_TRUE(f.Click(Ring(5, 4).x(), Ring(5, 4).y()));
    EXPECT_NEAR(f.Labs[1], 50 + 100 * std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(f.Labs[2], 100 * std::sin(M_PI / 4), 1e-9);
    // The L* column around a* 50 is in range and shows L* in steps of 5.
    for (int s = -5; s <= 5; ++s)
        EXPECT_EQ(pic.pixel(Column(s)), Rgb(Lab{50.0 + 5 * s, 50, 0})) << s;
}

// The mouse: outside and on the centre the centre itself with polar zeros; a ring cell its
// angle and distances; an L* cell its offset. A click adopts the variation into Labs, but
// the field shown is still the old one, so the mouse keeps reporting what is shown.
TEST_F(VariationFieldTest, HoverAndClickReadTheShownField)
{
    VariationField f;
    f.Open();
    f.Labs = {40, 10, -20, 0};
    f.SetSteps(2, 5, 5);
    f.Rebuild();
    for (QPoint p : {QPoint(1, 1), QPoint(VC::CentreX, VC::CentreY), QPoint(-5, 40), QPoint(600, 500)}) {
        const auto r = f.Hover(p.x(), p.y());
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->polar.angle, 0);
        EXPECT_EQ(r->polar.da, 0);
        EXPECT_DOUBLE_EQ(r->lab.L, 40);
        EXPECT_DOUBLE_EQ(r->lab.a, 10);
        EXPECT_FALSE(f.Click(p.x(), p.y()));
    }
    const QPoint ring2 = Ring(2, 1);
    const auto r = f.Hover(ring2.x(), ring2.y());
    EXPECT_DOUBLE_EQ(r->polar.angle, 22.5);
    EXPECT_DOUBLE_EQ(r->polar.da, 10);
    EXPECT_DOUBLE_EQ(r->polar.db, 10);
    EXPECT_NEAR(r->lab.a, 10 + 10 * std::cos(22.5 * M_PI / 180), 1e-9);
    EXPECT_NEAR(r->lab.b, -20 + 10 * std::sin(22.5 * M_PI / 180), 1e-9);

    // Two steps up the column.
    ASSERT_TRUE(f.Click(Column(2).x(), Column(2).y()));
    EXPECT_DOUBLE_EQ(f.Labs[0], 44);
    const auto after = f.Hover(Column(2).x(), Column(2).y());
    EXPECT_DOUBLE_EQ(after->lab.L, 44);
    EXPECT_DOUBLE_EQ(after->polar.da, 4);
    EXPECT_DOUBLE_EQ(f.ShownCentre().L, 40);
    f.Rebuild();
    EXPECT_DOUBLE_EQ(f.Hover(Column(2).x(), Column(2).y())->lab.L, 48);

    // Widths of -1 keep the axis.
    const AxisLabels l = f.SetSteps(-1, 0.5, -1);
    EXPECT_EQ(f.lStep, 2);
    EXPECT_EQ(f.aStep, 0.5);
    EXPECT_EQ(f.bStep, 5);
    EXPECT_EQ(l.A.back(), QStringLiteral("2.5"));
}


// The field drawn the plain way, as a reference for the rebuild: each cell's region
// flood-filled from its table point in the cell layer and cleared in a copy of the cell
// mask when in range, then the three layers drawn one after the other through their masks.
struct PlainField {
    QImage composite, coverMask;
};

void DrawMasked(QImage& dst, const QImage& pic, const QImage& mask)
{
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            const int alpha = 255 - qGray(mask.pixel(x, y));
            const QRgb s = pic.pixel(x, y);
            if (alpha == 255) {
                dst.setPixel(x, y, s | 0xFF000000u);
            } else if (alpha > 0) {
                const QRgb under = dst.pixel(x, y);
                const int ua = qAlpha(under);
                const int oa = alpha + ua * (255 - alpha) / 255;
                auto mix = [&](int sc, int dc) { return (sc * alpha + dc * ua * (255 - alpha) / 255) / oa; };
                dst.setPixel(x, y, qRgba(mix(qRed(s), qRed(under)), mix(qGreen(s), qGreen(under)),
                                         mix(qBlue(s), qBlue(under)), oa));
            }
        }
}

PlainField DrawPlain(const VariationField& f, const Lab& centre, const Steps& steps)
{
    const QImage pic = Pictures::Get(QStringLiteral("variations"));
    const auto quadrant = [&](int qx, int qy, QImage::Format format) {
        return pic.copy(qx * VC::Width, qy * VC::Height, VC::Width, VC::Height).convertToFormat(format);
    };
    const QImage map = quadrant(0, 0, QImage::Format_RGB32);
    QImage cells = map.copy();
    const QImage cellMask = quadrant(0, 1, QImage::Format_Grayscale8);
    QImage coverMask = cellMask.copy();
    QImage cover(VC::Width, VC::Height, QImage::Format_RGB32);
    cover.fill(Qt::white);
    {
        QPainter p(&cover);
        p.drawImage(0, 0, Pictures::Get(QStringLiteral("nocolor")));
    }
    std::vector<uint8_t> seen(std::size_t(VC::Width * VC::Height), 0);
    auto fill = [&](int x, int y) {
        const QRgb code = map.pixel(x, y);
        const Cell cell = Decode(code);
        if (cell.kind == CellKind::Outside || seen[std::size_t(y * VC::Width + x)])
            return;
        const Lab v = Variation(cell, centre, steps);
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), v.L, v.a, v.b, QString());
        const QRgb rgb = c.getRGBColor().rgb() | 0xFF000000u;
        std::queue<QPoint> q;
        q.push({x, y});
        seen[std::size_t(y * VC::Width + x)] = 1;
        while (!q.empty()) {
            const QPoint p = q.front();
            q.pop();
            cells.setPixel(p, rgb);
            if (InRange(v))
                coverMask.scanLine(p.y())[p.x()] = 255;
            for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint r = p + d;
                if (r.x() < 0 || r.y() < 0 || r.x() >= VC::Width || r.y() >= VC::Height)
                    continue;
                uint8_t& s = seen[std::size_t(r.y() * VC::Width + r.x())];
                if (!s && map.pixel(r) == code) {
                    s = 1;
                    q.push(r);
                }
            }
        }
    };
    for (std::size_t i = 0; i < f.aarray.size(); ++i)
        fill(f.aarray[i], f.barray[i]);
    for (std::size_t i = 0; i < f.lxarray.size(); ++i)
        fill(f.lxarray[i], f.lyarray[i]);
    PlainField out;
    out.composite = QImage(VC::Width, VC::Height, QImage::Format_ARGB32);
    out.composite.fill(Qt::transparent);
    DrawMasked(out.composite, cells, cellMask);
    DrawMasked(out.composite, cover, coverMask);
    DrawMasked(out.composite, quadrant(1, 0, QImage::Format_RGB32), quadrant(1, 1, QImage::Format_Grayscale8));
    out.coverMask = coverMask;
    return out;
}

// Rebuilds, one after the other on the same field, give exactly the pictures of the plain
// drawing: centres in range and out of it on every side, small and large widths, and a
// composite taken before a rebuild keeps showing the field it was taken from.
TEST_F(VariationFieldTest, RebuildDrawsWhatThePlainDrawingDraws)
{
    struct Case {
        Lab centre;
        Steps steps;
    } cases[] = {
        {{50, 0, 0}, {5, 3, 3}},       {{50, 50, 0}, {5, 20, 20}},    {{97, -120, 120}, {10, 25, 25}},
        {{2, 100, -110}, {4, 1, 30}},   {{60, 20, -30}, {0, 0, 0}},    {{100, 0, 0}, {20, 40, 40}},
        {{45, -60, 70}, {0.5, 2, 7}},   {{0, 128, 128}, {5, 3, 3}},
    };
    VariationField f;
    f.Open();
    QImage held;
    PlainField heldPlain;
    for (const Case& c : cases) {
        f.Labs = {c.centre.L, c.centre.a, c.centre.b, 0};
        f.SetSteps(c.steps.L, c.steps.a, c.steps.b);
        f.Rebuild();
        const PlainField plain = DrawPlain(f, c.centre, c.steps);
        const QString where = QStringLiteral("centre %1 %2 %3").arg(c.centre.L).arg(c.centre.a).arg(c.centre.b);
        ASSERT_EQ(f.Composite().format(), QImage::Format_ARGB32) << where.toStdString();
        EXPECT_TRUE(f.Composite() == plain.composite) << where.toStdString();
        EXPECT_TRUE(f.CoverMask() == plain.coverMask) << where.toStdString();
        if (!held.isNull()) {
            EXPECT_TRUE(held == heldPlain.composite) << where.toStdString();
        }
        held = f.Composite();
        heldPlain = plain;
    }
}

// The composite as the field drew it before its loop was written plainly, kept as the
// reference for that loop: one colour table per phase of the hatching, a row reading pixel
// x from table (x + y) % 8 in blocks of eight, then the overlay over its pixels.
QImage FormerDrawing(const VariationField& f, const Lab& centre, const Steps& steps)
{
    const QImage& map = f.HitMap();
    std::vector<Cell> named(std::size_t(map.colorCount()));
    auto name = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < VC::Width && y < VC::Height && map.pixelIndex(x, y) != 0)
            named[std::size_t(map.pixelIndex(x, y))] = Decode(map.color(map.pixelIndex(x, y)));
    };
    for (std::size_t i = 0; i < f.aarray.size(); ++i)
        name(f.aarray[i], f.barray[i]);
    for (std::size_t i = 0; i < f.lxarray.size(); ++i)
        name(f.lxarray[i], f.lyarray[i]);
    std::array<std::array<QRgb, 256>, 8> colours{};
    for (std::size_t index = 0; index < named.size(); ++index) {
        if (named[index].kind == CellKind::Outside)
            continue;
        const Lab v = Variation(named[index], centre, steps);
        const QRgb rgb = InRange(v) ? CompleteColor::LabToColor(v.L, v.a, v.b).rgb() | 0xFF000000u : 0;
        for (int phase = 0; phase < 8; ++phase)
            colours[std::size_t(phase)][index] = InRange(v) ? rgb : VariationPictures::NoColorAt(phase, 0) | 0xFF000000u;
    }
    QImage out(VC::Width, VC::Height, QImage::Format_ARGB32);
    for (int y = 0; y < VC::Height; ++y) {
        const uchar* code = map.constScanLine(y);
        auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::array<const QRgb*, 8> table;
        for (int k = 0; k < 8; ++k)
            table[std::size_t(k)] = colours[std::size_t((y + k) & 7)].data();
        int x = 0;
        for (; x + 8 <= VC::Width; x += 8)
            for (int k = 0; k < 8; ++k)
                d[x + k] = table[std::size_t(k)][code[x + k]];
        for (int k = 0; x < VC::Width; ++x, ++k)
            d[x] = table[std::size_t(k)][code[x]];
    }
    for (const QRect& r : VariationPictures::OverlayBounds())
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), VC::Height - 1); ++y)
            for (int x = std::max(r.left(), 0); x <= std::min(r.right(), VC::Width - 1); ++x) {
                bool covered = false;
                const QRgb colour = VariationPictures::PlainOverlay(x, y, &covered);
                if (covered)
                    out.setPixel(x, y, colour | 0xFF000000u);
            }
    return out;
}

// The field's drawing gives the former drawing's pixels over every hatching: no cell
// hatched, every cell hatched (the centre itself out of range), and the hatching entering
// from each side and on the L* column, after one another on the same field.
TEST_F(VariationFieldTest, DrawingKeepsTheFormerPixelsOverEveryHatching)
{
    struct Case {
        Lab centre;
        Steps steps;
    } cases[] = {
        {{50, 0, 0}, {5, 3, 3}},         {{150, 200, -200}, {5, 3, 3}},   {{50, 120, 0}, {5, 3, 3}},
        {{50, -120, 0}, {5, 3, 3}},      {{50, 0, 120}, {5, 3, 3}},       {{50, 0, -120}, {5, 3, 3}},
        {{95, 0, 0}, {20, 3, 3}},        {{3, 60, -60}, {10, 20, 20}},    {{50, 0, 0}, {0.1, 40, 40}},
    };
    VariationField f;
    f.Open();
    std::array<int, 8> hatchedByPhase{};
    for (const Case& c : cases) {
        f.Labs = {c.centre.L, c.centre.a, c.centre.b, 0};
        f.SetSteps(c.steps.L, c.steps.a, c.steps.b);
        f.Rebuild();
        const QImage former = FormerDrawing(f, c.centre, c.steps);
        const QImage& drawn = f.Composite();
        const QString where = QStringLiteral("centre %1 %2 %3").arg(c.centre.L).arg(c.centre.a).arg(c.centre.b);
        ASSERT_EQ(drawn.format(), former.format()) << where.toStdString();
        for (int y = 0; y < VC::Height; ++y)
            for (int x = 0; x < VC::Width; ++x) {
                ASSERT_EQ(drawn.pixel(x, y), former.pixel(x, y)) << where.toStdString() << " at " << x << ", " << y;
                if (drawn.pixel(x, y) == (VariationPictures::NoColorAt(x, y) | 0xFF000000u))
                    ++hatchedByPhase[std::size_t((x + y) % 8)];
            }
    }
    // The hatching showed in each of its eight phases, over many cells.
    for (int phase = 0; phase < 8; ++phase)
        EXPECT_GT(hatchedByPhase[std::size_t(phase)], VC::Width * VC::Height / 16) << "phase " << phase;
}


}
