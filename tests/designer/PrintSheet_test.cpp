// The print sheet: the order of its items and where each lands in device units.
#include "designer/PrintSheet.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds one QGuiApplication for the test binary, and only when none exists, because fonts and
// font metrics need one; argc and argv are static because the application keeps referring to them.
void ensureApp()
{
    static int argc = 1;
    static char arg0[] = "designer_print_test";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

// A white surface and a sheet on it at the given resolution; A4 paper.
struct Surface {
    QImage image;
    QPainter painter;
    printSheet sheet;
    Surface(QSize size, double resolution, double pageLeft = 0, double pageTop = 0)
        : image(size, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        PrinterPage page;
        page.horizontalResolution = page.verticalResolution = resolution;
        page.pageLeft = pageLeft;
        page.pageTop = pageTop;
        // A4 is 595.276 by 841.89 points; dividing by 72 points per inch and multiplying by the
        // resolution gives device units, 2480.3 wide at 300 dots per inch.
        page.pageWidth = 595.276 / 72 * resolution;
        page.pageHeight = 841.89 / 72 * resolution;
        sheet.Constructor(&painter, page);
        // Zero margins leave the printable size at the whole page.
        sheet.InitOrigin(0, 0, 0, 0);
    }
    QImage done()
    {
        sheet.Print();
        painter.end();
        return image;
    }
};

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

printerPrimitive shape(int type, double x, double y, double w, double h, QColor colour, double wa = 0)
{
    printerPrimitive p;
    p.Constructor(type, x, y, w, h, colour, wa, 0);
    return p;
}

printerText text(const QString& content, double x, double y, int size, bool alignLeft, bool bold = false)
{
    printerText t;
    t.Constructor(content, x, y, size, QStringLiteral("Arial"), Qt::black, alignLeft, false, bold);
    return t;
}

TEST(PrintSheet, ItemsDrawInTheOrderAdded)
{
    ensureApp();
    Surface s(QSize(300, 200), 72);
    s.sheet.AddPrintObject(text(QStringLiteral("A"), 10, 10, 12, true));
    s.sheet.AddPrintObject(shape(2, 20, 20, 100, 100, Qt::red));
    s.sheet.AddPrintObject(text(QStringLiteral("B"), 10, 150, 12, true));
    s.sheet.AddPrintObject(shape(6, 40, 40, 60, 60, Qt::blue)); // over the red square
    s.sheet.AddPrintObject(shape(9, 0, 0, 300, 200, Qt::black)); // no such shape
    // Texts and shapes are counted apart, so the unknown shape type 9 still gets the tag g:2.
    EXPECT_EQ(s.sheet.zOrder, (QStringList{"t:0", "g:0", "t:1", "g:1", "g:2"}));
    // A tag of no known kind, which Print must pass over.
    s.sheet.zOrder << QStringLiteral("x:0");
    const QImage page = s.done();
    EXPECT_EQ(page.pixelColor(25, 25), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(70, 70), QColor(Qt::blue));
    // At 72 dots per inch a point is a pixel; only the full-surface black type-9 shape covers this
    // pixel, so that shape draws nothing.
    EXPECT_EQ(page.pixelColor(200, 100), QColor(Qt::white));
}

// At 300 dots per inch: one zoom of 300/72 for both axes, every conversion truncated.
TEST(PrintSheet, PositionsAndPensInDeviceUnits)
{
    ensureApp();
    Surface s(QSize(1200, 600), 300);
    EXPECT_DOUBLE_EQ(s.sheet.pZoom, 300.0 / 72);
    EXPECT_EQ(s.sheet.pWidth, 595);
    EXPECT_EQ(s.sheet.pHeight, 841);
    // trunc(300/72 = 4.17) = 4 device units.
    EXPECT_EQ(s.painter.pen().width(), 4) << "a pen of one point";
    const printerPrimitive line = shape(0, 57, 100, 200, 0, Qt::black, 1);
    // The primitive stores end points: 57 + 200 = 257 and 100 + 0 = 100.
    EXPECT_EQ(line.w, 257);
    EXPECT_EQ(line.h, 100);
    s.sheet.AddPrintObject(line);
    const QImage page = s.done();
    // trunc(57 × 4.1667 = 237.5) = 237, trunc(257 × 4.1667 = 1070.8) = 1070 and trunc(100 × 4.1667
    // = 416.7) = 416.
    EXPECT_EQ(PrinterExtends::DeviceX(57, s.sheet.placement()), 237);
    EXPECT_EQ(PrinterExtends::DeviceX(257, s.sheet.placement()), 1070);
    EXPECT_EQ(PrinterExtends::DeviceY(100, s.sheet.placement()), 416);
    // The probes just inside and just outside both ends, and a few rows above and below, bound the
    // drawn line.
    EXPECT_TRUE(dark(page, 238, 416));
    EXPECT_TRUE(dark(page, 1068, 416));
    EXPECT_FALSE(dark(page, 1072, 416));
    EXPECT_FALSE(dark(page, 235, 416));
    EXPECT_FALSE(dark(page, 600, 411));
    EXPECT_FALSE(dark(page, 600, 420));

    // The paper's corner 75 device units left of and above the surface's origin.
    Surface margins(QSize(10, 10), 300, -75, -75);
    // trunc(−75 / 4.1667) = −18 points.
    EXPECT_EQ(margins.sheet.bLeft, -18);
    EXPECT_EQ(margins.sheet.bTop, -18);
    EXPECT_EQ(margins.sheet.dLeft, -18);
    EXPECT_EQ(margins.sheet.pWidth, 595) << "zero margins keep the size";
    // The new margins give dLeft −18 + 10 = −8, dTop −18 + 20 = 2, width 595 − 10 − 30 = 555 and
    // height 841 − 20 − 40 = 781.
    margins.sheet.InitOrigin(10, 20, 30, 40);
    EXPECT_EQ(margins.sheet.dLeft, -8);
    EXPECT_EQ(margins.sheet.dTop, 2);
    EXPECT_EQ(margins.sheet.pWidth, 555);
    EXPECT_EQ(margins.sheet.pHeight, 781);
    margins.done();
}

// A text's baseline lies at zoom · y + A − (S − A); a right-aligned text ends at its x whatever
// the item before left on the surface.
TEST(PrintSheet, TextBaselineAndRightEdge)
{
    ensureApp();
    Surface s(QSize(1400, 400), 300);
    const printerText title = text(QStringLiteral("ColourDesigner"), 57, 30, 12, true, true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(50); // 12 points at 300 dpi, truncated
    font.setBold(true);
    const int A = QFontMetrics(font).ascent();
    // x 57 lands at 237 and y 30 at exactly 125, so the font's ascent alone decides the baseline.
    EXPECT_EQ(PrinterExtends::TextOrigin(s.painter, title, s.sheet.placement(), true), QPoint(237, static_cast<int>(125.0 + A - (50 - A))));
    // A large bold text comes just before the right-aligned one, so the later text follows an item
    // drawn with a much wider font.
    s.sheet.AddPrintObject(text(QStringLiteral("WWWWWW"), 10, 10, 30, true, true));
    s.sheet.AddPrintObject(text(QStringLiteral("Ende"), 300, 60, 10, false));
    const QImage page = s.done();
    const int right = PrinterExtends::DeviceX(300, s.sheet.placement()); // 1250
    // Rows 230 to 299 hold the 10-point "Ende", whose y 60 is 250 device units.
    int lastInk = -1;
    for (int x = 0; x < page.width(); ++x)
        for (int y = 230; y < 300; ++y)
            if (dark(page, x, y))
                lastInk = x;
    EXPECT_LE(lastInk, right);
    // The ink must end at 1250 or within 8 units before it, which leaves room for the glyph's side
    // bearing.
    EXPECT_GE(lastInk, right - 8);
}

}
