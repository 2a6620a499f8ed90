#include "mood/MoodDrawing.h"

#include <QPainter>

#include <cmath>
#include <gtest/gtest.h>

namespace {

const QRgb kRed = qRgb(200, 30, 40);
const QRgb kGreen = qRgb(20, 160, 60);
const QRgb kBlue = qRgb(30, 60, 190);
const QRgb kGold = qRgb(230, 180, 20);
const QRgb kBackdrop = qRgb(1, 2, 3);
const QRgb kFrame = qRgb(148, 148, 148);

// The canvas of the mood window at its creation size.
const QSize kCanvas(578, 544);

QImage draw(const QVector<QRgb>& colours, int mood, QSize size = kCanvas)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(kBackdrop);
    QPainter g(&img);
    MoodDrawing::Draw(g, size, colours, mood);
    return img;
}

// The pixel of a point of the unit square (x and y from -1 to 1, y up).
QRgb at(const QImage& img, double x, double y)
{
    const int px = std::clamp(int((x + 1) * img.width() / 2), 0, img.width() - 1);
    const int py = std::clamp(int((1 - y) * img.height() / 2), 0, img.height() - 1);
    return img.pixel(px, py) | 0xFF000000u;
}

std::string hex(QRgb c)
{
    char b[16];
    std::snprintf(b, sizeof b, "#%06X", unsigned(c & 0xFFFFFF));
    return b;
}

struct Probe {
    double x, y;
    QRgb want;
};

}

// Each mood on the window's canvas with three colours: points inside each band, rectangle,
// disc and slice show their colour; the frame line runs along the bottom and right edges.
TEST(MoodDrawing, ScreenMoodsPutEachColourInItsPlace)
{
    const QVector<QRgb> three{kRed, kGreen, kBlue};
    const double third = 2.0 / 3;
    const QPointF pie = MoodDrawing::PieRadii(kCanvas);
    auto polar = [&](double degrees, double share) {
        const double a = degrees * M_PI / 180;
        return QPointF(pie.x() * share * std::cos(a), pie.y() * share * std::sin(a));
    };
    const struct {
        int mood;
        std::vector<Probe> probes;
    } cases[] = {
        {0, {{0, 1 - third / 2, kRed}, {0.5, 0, kGreen}, {-0.5, -1 + third / 2, kBlue}}},
        {1, {{-1 + third / 2, 0.5, kRed}, {0, -0.5, kGreen}, {1 - third / 2, 0, kBlue}}},
        // Insets of 1/3 and 2/3: outermost, middle and innermost rectangle.
        {2, {{-0.95, 0, kRed}, {0, 0.9, kRed}, {-0.5, 0, kGreen}, {0, -0.5, kGreen}, {0.2, 0.2, kBlue}}},
        // Discs circular in pixels: y radii 1.0, 0.6933, 0.3867 of the half height.
        {3, {{0, 0.85, kRed}, {0, -0.55, kGreen}, {0.2, 0, kBlue}, {0, 0, kBlue}, {-0.98, 0.98, kBackdrop},
             {0.99, 0, kBackdrop}}},
        // Slices counter-clockwise from 3 o'clock: 0..120, 120..240, 240..360 degrees.
        {4, {{polar(60, 0.5).x(), polar(60, 0.5).y(), kRed}, {polar(180, 0.8).x(), polar(180, 0.8).y(), kGreen},
             {polar(300, 0.5).x(), polar(300, 0.5).y(), kBlue}, {-0.98, -0.98, kBackdrop}}},
    };
    for (const auto& c : cases) {
        const QImage img = draw(three, c.mood);
        for (const Probe& p : c.probes)
            EXPECT_EQ(hex(at(img, p.x, p.y)), hex(p.want)) << "mood " << c.mood << " at " << p.x << ", " << p.y;
    }
    for (int mood : {0, 1, 2, 3, 4, 5, 9}) {
        const QImage img = draw(three, mood);
        EXPECT_EQ(hex(img.pixel(kCanvas.width() / 2, kCanvas.height() - 1)), hex(kFrame)) << "mood " << mood;
        EXPECT_EQ(hex(img.pixel(kCanvas.width() - 1, kCanvas.height() / 3)), hex(kFrame)) << "mood " << mood;
    }
    // A mood outside 0..5 draws only the frame line.
    const QImage none = draw(three, 9);
    EXPECT_EQ(hex(at(none, 0, 0)), hex(kBackdrop));
}

// Two colours: the upper half in colour 0, the lower in colour 1; one colour fills the
// canvas in the stripe and rectangle moods.
TEST(MoodDrawing, StripesSplitTheCanvasEvenly)
{
    const QImage two = draw({kRed, kGreen}, 0, QSize(100, 100));
    for (int x : {0, 50, 98}) {
        EXPECT_EQ(hex(two.pixel(x, 0)), hex(kRed));
        EXPECT_EQ(hex(two.pixel(x, 49)), hex(kRed));
        EXPECT_EQ(hex(two.pixel(x, 50)), hex(kGreen));
        EXPECT_EQ(hex(two.pixel(x, 98)), hex(kGreen));
    }
    for (int mood : {0, 1, 2}) {
        const QImage one = draw({kGold}, mood, QSize(60, 40));
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 59; ++x)
                ASSERT_EQ(hex(one.pixel(x, y)), hex(kGold)) << "mood " << mood << " at " << x << ", " << y;
    }
}

// Moiré: every pair has colour k mod n, so each colour shows; the first and the last of the
// 626 pairs (k = 625, o just under 1) are the canvas's diagonals, so the last pair's colour
// is on top in the corner where its line starts; with one colour the line fan covers the
// whole top edge.
TEST(MoodDrawing, MoireCyclesTheColours)
{
    const QImage img = draw({kRed, kGreen, kBlue}, 5);
    int count[3] = {0, 0, 0};
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const QRgb c = img.pixel(x, y) | 0xFF000000u;
            count[0] += c == kRed;
            count[1] += c == kGreen;
            count[2] += c == kBlue;
        }
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(count[k], 1000) << "colour " << k;
    const QVector<QRgb> five{kRed, kGreen, kBlue, kGold, kBackdrop};
    EXPECT_EQ(hex(img.pixel(0, 0)), hex(kGreen));   // 625 mod 3 = 1
    EXPECT_EQ(hex(draw(five, 5).pixel(0, 0)), hex(kRed));   // 625 mod 5 = 0
    EXPECT_EQ(hex(draw({kRed, kGreen, kBlue, kGold}, 5).pixel(0, 0)), hex(kGreen));   // 625 mod 4 = 1
    const QImage one = draw({kGold}, 5);
    for (int x = 0; x < one.width() - 1; ++x)
        ASSERT_EQ(hex(one.pixel(x, 0)), hex(kGold)) << x;
}

// The empty combination: grey 0.85 with a lighter cross, no frame line.
TEST(MoodDrawing, EmptyCombinationShowsTheGreyCross)
{
    const QImage img = draw({}, 3);
    const QRgb grey = qRgb(217, 217, 217), light = qRgb(242, 242, 242);
    EXPECT_EQ(hex(img.pixel(10, img.height() / 2)), hex(grey));
    EXPECT_EQ(hex(img.pixel(img.width() - 1, img.height() / 2)), hex(grey));
    EXPECT_EQ(hex(img.pixel(img.width() / 2, img.height() - 1)), hex(grey));
    EXPECT_EQ(hex(img.pixel(img.width() / 2, img.height() / 2)), hex(light));
    EXPECT_EQ(hex(img.pixel(0, 0)), hex(light));
}

// The worked radii of the 578 x 544 canvas, and the triangles per pie slice.
TEST(MoodDrawing, RadiiAndSegmentsOfTheWorkedExamples)
{
    const double rx[4] = {0.94118, 0.72471, 0.50824, 0.29176};
    const double ry[4] = {1.0, 0.77, 0.54, 0.31};
    for (int i = 0; i < 4; ++i) {
        const QPointF r = MoodDrawing::DiscRadii(kCanvas, 4, i);
        EXPECT_NEAR(r.x(), rx[i], 5e-6) << "disc " << i;
        EXPECT_NEAR(r.y(), ry[i], 5e-6) << "disc " << i;
    }
    EXPECT_NEAR(MoodDrawing::PieRadii(kCanvas).x(), 0.93176, 5e-6);
    EXPECT_NEAR(MoodDrawing::PieRadii(kCanvas).y(), 0.99, 1e-12);
    const int segments[][2] = {{1, 180}, {3, 60}, {7, 25}, {180, 1}, {181, 1}, {400, 1}};
    for (const auto& s : segments)
        EXPECT_EQ(MoodDrawing::PieSegments(s[0]), s[1]) << s[0] << " colours";
    // A slice fan: the centre, then segments + 1 points from the start to the end angle.
    const QPolygonF fan = MoodDrawing::Arc(0, 0, 1, 1, 120, 120, 60);
    ASSERT_EQ(fan.size(), 62);
    EXPECT_NEAR(fan[1].x(), -0.5, 1e-9);
    EXPECT_NEAR(fan.last().x(), -0.5, 1e-9);
    EXPECT_NEAR(fan.last().y(), -std::sqrt(3.0) / 2, 1e-9);
}

// The report picture: whole-pixel bands scaled to 543; the pie clockwise with white radii
// and white corners; nothing drawn for no colours, too many colours or an unknown mood.
TEST(MoodDrawing, ReportPicture)
{
    const int S = MoodDrawing::PictureSide;
    // Seven colours: 77-pixel bands (539) scaled up; the middle of each band has its colour.
    QVector<QRgb> seven;
    for (int i = 0; i < 7; ++i)
        seven << qRgb(30 * i, 255 - 30 * i, (70 * i) % 256);
    const QImage bands = MoodDrawing::GetPDFPicture(seven, 0);
    ASSERT_EQ(bands.size(), QSize(S, S));
    for (int i = 0; i < 7; ++i) {
        const int y = int((77 * i + 38.5) * S / 539.0);
        EXPECT_EQ(hex(bands.pixel(10, y)), hex(seven[i])) << "band " << i;
        EXPECT_EQ(hex(bands.pixel(S - 1, y)), hex(seven[i])) << "band " << i;
    }
    const QImage columns = MoodDrawing::GetPDFPicture({kRed, kGreen}, 1);
    EXPECT_EQ(hex(columns.pixel(100, 300)), hex(kRed));
    EXPECT_EQ(hex(columns.pixel(400, 300)), hex(kGreen));

    const QImage squares = MoodDrawing::GetPDFPicture({kRed, kGreen, kBlue}, 2);
    EXPECT_EQ(hex(squares.pixel(2, 2)), hex(kRed));
    EXPECT_EQ(hex(squares.pixel(S / 2, S / 2)), hex(kBlue));
    EXPECT_EQ(hex(squares.pixel(S / 2, 120)), hex(kGreen));

    const QImage discs = MoodDrawing::GetPDFPicture({kRed, kGreen, kBlue}, 3);
    EXPECT_EQ(hex(discs.pixel(S / 2, 20)), hex(kRed));
    EXPECT_EQ(hex(discs.pixel(S / 2, 120)), hex(kGreen));
    EXPECT_EQ(hex(discs.pixel(S / 2, S / 2)), hex(kBlue));
    EXPECT_EQ(hex(discs.pixel(3, 3)), hex(qRgb(255, 255, 255)));

    // Two colours: v = 271, p = 542; colour 0 in the lower half, colour 1 in the upper,
    // a white horizontal line between them, white outside the disc.
    const QImage pie = MoodDrawing::GetPDFPicture({kRed, kGreen}, 4);
    EXPECT_EQ(hex(pie.pixel(S / 2, 400)), hex(kRed));
    EXPECT_EQ(hex(pie.pixel(S / 2, 140)), hex(kGreen));
    bool whiteLine = false;
    for (int y = S / 2 - 2; y <= S / 2 + 2; ++y)
        whiteLine |= pie.pixel(120, y) == qRgb(255, 255, 255) && pie.pixel(420, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(whiteLine);
    for (QPoint corner : {QPoint(4, 4), QPoint(S - 4, 4), QPoint(4, S - 4), QPoint(S - 4, S - 4)})
        EXPECT_EQ(hex(pie.pixel(corner)), hex(qRgb(255, 255, 255)));
    // One colour: a full disc with one white radius towards 3 o'clock.
    const QImage full = MoodDrawing::GetPDFPicture({kGold}, 4);
    EXPECT_EQ(hex(full.pixel(S / 2, 100)), hex(kGold));
    EXPECT_EQ(hex(full.pixel(S / 2, 450)), hex(kGold));
    EXPECT_EQ(hex(full.pixel(100, S / 2)), hex(kGold));
    bool radius = false;
    for (int y = S / 2 - 2; y <= S / 2 + 2; ++y)
        radius |= full.pixel(450, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(radius);

    // Moiré in the picture: each colour shows.
    const QImage moire = MoodDrawing::GetPDFPicture({kRed, kGreen, kBlue}, 5);
    for (QRgb c : {kRed, kGreen, kBlue}) {
        int seen = 0;
        for (int y = 0; y < S; y += 7)
            for (int x = 0; x < S; x += 7)
                seen += (moire.pixel(x, y) | 0xFF000000u) == c;
        EXPECT_GT(seen, 100) << hex(c);
    }

    QVector<QRgb> tooMany(S + 1, kRed);
    for (const QImage& blank : {MoodDrawing::GetPDFPicture({}, 4), MoodDrawing::GetPDFPicture(tooMany, 0),
                                MoodDrawing::GetPDFPicture({kRed}, 6)}) {
        ASSERT_EQ(blank.size(), QSize(S, S));
        for (QPoint pt : {QPoint(0, 0), QPoint(S / 2, S / 2), QPoint(S - 1, S - 1)})
            EXPECT_EQ(hex(blank.pixel(pt)), hex(qRgb(255, 255, 255)));
    }
    // The most colours that still get a band each.
    const QImage many = MoodDrawing::GetPDFPicture(QVector<QRgb>(S, kBlue), 0);
    EXPECT_EQ(hex(many.pixel(S / 2, S / 2)), hex(kBlue));
}
