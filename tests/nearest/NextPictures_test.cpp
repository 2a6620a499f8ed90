#include "nearest/NextPictures.h"

#include "DrawnHalfDisc.h"

#include <gtest/gtest.h>

using namespace NextPictures;

namespace {
const QColor r0(200, 30, 30), r1(30, 200, 30), r2(30, 30, 200), input(120, 120, 0);
}

TEST(NextPictures, ThreeResultHalfDisc)
{
    const QImage p = HalfDisc({r0, r1, r2}, input, false);
    ASSERT_EQ(p.size(), QSize(450, 900));
    struct Case { int x, y; QColor colour; } cases[] = {
        {250, 200, r0}, {400, 450, r1}, {250, 700, r2}, {100, 450, input},
        {1, 1, Qt::white}, {449, 100, Qt::white}, {449, 899, Qt::white},
        // Just inside the outer circle on each sector's side of the separators.
        {350, 235, r0}, {350, 260, r1}, {350, 640, r1}, {350, 665, r2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.pixelColor(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(NextPictures, SingleColourHalfDisc)
{
    const QImage p = HalfDisc({r0, r1, r2}, input, true);
    for (QPoint at : {QPoint(250, 200), QPoint(400, 450), QPoint(250, 700)})
        EXPECT_EQ(p.pixelColor(at), r0) << at.x() << "," << at.y();
    EXPECT_EQ(p.pixelColor(100, 450), input);
    EXPECT_EQ(p.pixelColor(1, 1), QColor(Qt::white));
}

TEST(NextPictures, ChipStripsByFormat)
{
    const QColor c(10, 100, 200);
    const QImage plain = Chip(c, 0, "Name", "x");
    ASSERT_EQ(plain.size(), QSize(200, 100));
    EXPECT_EQ(plain.pixelColor(3, 3), c);
    EXPECT_EQ(plain.pixelColor(3, 90), c);

    const QImage named = Chip(c, 1, "Name", "x");
    EXPECT_EQ(named.pixelColor(197, 3), QColor(Qt::white));
    EXPECT_EQ(named.pixelColor(197, 90), c);

    const QImage two = Chip(c, 2, "Name", "Tavorin: Se01");
    EXPECT_EQ(two.pixelColor(197, 84), QColor(Qt::white));
    EXPECT_EQ(two.pixelColor(197, 75), c);

    const QImage four = Chip(c, 4, "Name", "L*a*b*\nRGB");
    EXPECT_EQ(four.pixelColor(197, 73), QColor(Qt::white));
    EXPECT_EQ(four.pixelColor(197, 70), c);
}

TEST(NextPictures, LinesSplitAtTheLineEnd)
{
    EXPECT_EQ(FirstLine("a\nb\nc"), "a");
    EXPECT_EQ(SecondLine("a\nb\nc"), "b");
    EXPECT_EQ(FirstLine("abc"), "abc");
    EXPECT_EQ(SecondLine("abc"), "");
}

// Every pixel as drawn before, for colour sets that include white, black, equal
// colours and the keys the runs are worked out with; a kept picture is reused, and
// one still shared with a caller is left as it was.
TEST(NextPictures, HalfDiscEqualsTheDrawnPicture)
{
    const QColor keyLike(1, 0, 0), white(Qt::white), black(Qt::black);
    const struct {
        std::array<QColor, 3> results;
        QColor input;
    } sets[] = {
        {{r0, r1, r2}, input},
        {{white, white, white}, white},
        {{black, black, black}, black},
        {{keyLike, QColor(2, 0, 0), QColor(3, 0, 0)}, QColor(4, 0, 0)},
        {{r0, r0, r1}, r0},
        {{QColor(254, 255, 255), white, QColor(0, 0, 1)}, QColor(128, 64, 32)},
    };
    QImage kept;
    for (const auto& s : sets)
        for (bool optimum : {false, true}) {
            const QImage want = DrawnPictures::HalfDisc(s.results, s.input, optimum);
            EXPECT_EQ(HalfDisc(s.results, s.input, optimum), want) << s.input.name().toStdString() << optimum;
            const uchar* before = kept.constBits();
            HalfDisc(kept, s.results, s.input, optimum);
            EXPECT_EQ(kept, want);
            if (before) {
                EXPECT_EQ(kept.constBits(), before);
            }
        }
    const QImage shared = kept;
    HalfDisc(kept, {r0, r1, r2}, input, false);
    EXPECT_EQ(shared, DrawnPictures::HalfDisc(sets[5].results, sets[5].input, true));
    EXPECT_EQ(kept, DrawnPictures::HalfDisc({r0, r1, r2}, input, false));

    // A see-through colour mixes with what lies below, as drawing does.
    const QColor glass(0, 0, 255, 100);
    EXPECT_EQ(HalfDisc({r0, r1, glass}, input, false), DrawnPictures::HalfDisc({r0, r1, glass}, input, false));
}

// The white around the disc is the circle subtracted from the picture's rectangle, point for
// point; drawn at the sizes the panel shows it (and a few others, in both forms), every pixel
// is as the subtraction draws it.
TEST(NextPictures, OutsideOfDiscAsTheSubtractedCircle)
{
    QPainterPath rectangle;
    rectangle.addRect(0, 0, 450, 900);
    QPainterPath circle;
    circle.addEllipse(QRectF(-448, 2, 896, 896));
    const QPainterPath subtracted = rectangle.subtracted(circle);
    const QPainterPath outside = OutsideOfDisc();
    EXPECT_EQ(outside.fillRule(), subtracted.fillRule());
    ASSERT_EQ(outside.elementCount(), subtracted.elementCount());
    for (int i = 0; i < outside.elementCount(); ++i) {
        const QPainterPath::Element a = outside.elementAt(i), b = subtracted.elementAt(i);
        EXPECT_TRUE(a.type == b.type && a.x == b.x && a.y == b.y) << "element " << i;
    }

    const QSize sizes[] = {{155, 310}, {173, 346}, {158, 316}, {100, 200}, {37, 75}, {450, 900}, {5, 11}};
    for (const QSize& size : sizes)
        for (bool optimum : {false, true})
            for (const QPointF& at : {QPointF(0, 0), QPointF(3.5, 1.25)}) {
                QImage want(size + QSize(4, 2), QImage::Format_RGB32), got(want.size(), QImage::Format_RGB32);
                want.fill(Qt::black);
                got.fill(Qt::black);
                {
                    QPainter g(&want);
                    DrawnPictures::ScaledHalfDisc(g, QRectF(at, QSizeF(size)), {r0, r1, r2}, input, optimum);
                }
                {
                    QPainter g(&got);
                    HalfDisc(g, QRectF(at, QSizeF(size)), {r0, r1, r2}, input, optimum);
                }
                EXPECT_EQ(got, want) << size.width() << "x" << size.height() << " " << optimum << " " << at.x();
            }
}
