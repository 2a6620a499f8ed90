/*
 * Google Test cases for the PDF kit. Text is encoded into runs of WinAnsi and Symbol bytes, and
 * PDFDocument places lines by alignment and line ends; these are checked through a RecordingCanvas
 * that logs draw calls. Whole files are written with SavePDF and checked with external PDF tools.
 * A repeated picture is checked for being encoded once by rendering through HaruCanvas and
 * counting encoded images. Tests needing the tools skip only after their in-process checks have
 * run.
 */
#include "platform/pdf/HaruCanvas.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFTextEncoding.h"
#include "platform/pdf/RecordingCanvas.h"
#include "platform/pdf/StandardFontMetrics.h"
#include "PdfToolsForTests.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = RecordingCanvas::Kind;

// Adjacent string literals join TEST_OUTPUT_DIR and "/pdf". The folder is created on each call, so
// SavePDF has somewhere to write.
QString OutDir()
{
    const QString dir = QStringLiteral(TEST_OUTPUT_DIR "/pdf");
    QDir().mkpath(dir);
    return dir;
}

// Alignment 0 anchors the left edge at x, 1 the centre and 2 the right edge. The test below shows
// 5 placed as 0. Top becomes the recorded baseline.
PDFText Text(const QString& s, double x, double top, double size, int alignment, bool bold = false)
{
    PDFText t;
    t.Text = s;
    t.Left = x;
    t.Top = top;
    t.Size = size;
    t.Alignment = alignment;
    t.Bold = bold;
    return t;
}

RecordingCanvas Record(const PDFDocument& doc)
{
    RecordingCanvas canvas;
    doc.Render(canvas);
    return canvas;
}

// Consecutive characters of one font share a run. A character in neither font becomes '?', and the
// tab becomes a space.
TEST(PDFTextEncoding, MapsTextToWinAnsiAndSymbolRuns)
{
    struct Case {
        QString text;
        QVector<PDFTextEncoding::Run> runs;
    };
    const Case cases[] = {
        {QStringLiteral("Grüße"), {{false, QByteArray("Gr\xFC\xDF" "e")}}},
        {QStringLiteral("a • b — c"), {{false, QByteArray("a \x95 b \x97 c")}}},
        {QStringLiteral("„Öl“ €"), {{false, QByteArray("\x84\xD6l\x93 \x80")}}},
        {QStringLiteral("∆E 2"), {{true, QByteArray("D")}, {false, QByteArray("E 2")}}},
        {QStringLiteral("x\u0394"), {{false, QByteArray("x")}, {true, QByteArray("D")}}},
        {QStringLiteral("漢\t"), {{false, QByteArray("? ")}}},
    };
    // ASSERT_EQ ends the whole test on a count mismatch, so the inner loop never indexes past the
    // shorter run list.
    for (const Case& c : cases) {
        const auto runs = PDFTextEncoding::Runs(c.text);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text.toStdString();
        for (int i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Symbol, c.runs[i].Symbol) << c.text.toStdString();
            EXPECT_EQ(runs[i].Bytes, c.runs[i].Bytes) << c.text.toStdString();
        }
    }
    // Metadata strings go through PDFDocBytes, a separate mapping from Runs.
    EXPECT_EQ(PDFTextEncoding::PDFDocBytes(QStringLiteral("ä • —")), QByteArray("\xE4 \x80 \x84"));
}

TEST(PDFDocument, AnchorsTextsByAlignmentAndBaseline)
{
    // "Hello" in Helvetica: 722 + 556 + 222 + 222 + 556 = 2278 thousandths of the size.
    const double w = 22.78;
    ASSERT_NEAR(StandardFontMetrics::TextWidth("Hello", PDFCanvas::FontStyle::Plain, 10), w, 1e-9);
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>();
    page->Append(Text("Hello", 100, 50, 10, 0));
    page->Append(Text("Hello", 100, 60, 10, 1));
    page->Append(Text("Hello", 100, 70, 10, 2));
    page->Append(Text("Hello", 100, 80, 10, 5));
    page->Append(Text("", 100, 90, 10, 0));
    doc.AppendPage(page);
    const auto texts = Record(doc).Of(Kind::Text);
    ASSERT_EQ(texts.size(), 4);   // the empty text draws nothing
    // With w = 22.78, centred text starts at 100 - 11.39 = 88.61 and right-aligned text at 77.22.
    // AnchorX keeps the given x in every case.
    const double lefts[4] = {100, 100 - w / 2, 100 - w, 100};
    const double baselines[4] = {50, 60, 70, 80};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(texts[i].text.Left, lefts[i], 1e-9) << "text " << i;
        EXPECT_DOUBLE_EQ(texts[i].text.Baseline, baselines[i]) << "text " << i;
        EXPECT_DOUBLE_EQ(texts[i].text.AnchorX, 100) << "text " << i;
    }
}

TEST(PDFDocument, SplitsLinesAtEveryLineEnd)
{
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>();
    // CRLF, a lone CR and a lone LF each end one line, so this text gives four lines, not five.
    PDFText left = Text("eins\r\nzwei\rdrei\nvier", 71, 100, 10, 0);
    left.LineSpacing = 1.2;
    page->Append(left);
    PDFText right = Text("eins\r\nzwei", 300, 200, 10, 2);
    right.LineSpacing = 1.25;
    page->Append(right);
    doc.AppendPage(page);
    const auto texts = Record(doc).Of(Kind::Text);
    ASSERT_EQ(texts.size(), 6);
    // Left-aligned lines step by the line height (ascent 718 + descent 207) times the spacing.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(texts[i].text.Baseline, 100 + i * 1.2 * 9.25, 1e-9) << "line " << i;
    // Right-aligned lines step by spacing x size in whole points, each anchored by its own width.
    EXPECT_DOUBLE_EQ(texts[4].text.Baseline, 200);
    // The line step is 1.25 × 10 = 12.5, which becomes 12.
    EXPECT_DOUBLE_EQ(texts[5].text.Baseline, 212);
    EXPECT_NEAR(texts[5].text.Left + StandardFontMetrics::TextWidth("zwei", PDFCanvas::FontStyle::Plain, 10), 300,
                1e-9);
}

// One page holds one item of each kind, and a second page stays empty. The metadata carries
// non-ASCII characters, including the ∆ that needs the Symbol font.
PDFDocument SampleDocument()
{
    PDFDocument doc;
    doc.Author = QStringLiteral("Prüfer");
    doc.Title = QStringLiteral("Nächste Farben • Test — ∆E");
    doc.Subject = QStringLiteral(" • Test");
    doc.CreatorApp = doc.ProducerApp = QStringLiteral("TAVORIN");
    auto page = std::make_shared<PDFPage>();
    page->Append(Text(QStringLiteral("Grüße • Maße — ∆E 2,5"), 71, 100, 12, 0));
    page->Append(Text(QStringLiteral("Fett rechts"), 524, 130, 12, 2, true));
    PDFRectangle red;
    red.Left = 100;
    red.Top = 200;
    red.Width = 50;
    red.Height = 50;
    red.Fill = true;
    red.FillColor = red.StrokeColor = QColor(255, 0, 0);
    red.StrokeWidth = 0;
    page->Append(red);
    PDFRoundRectangle cmyk;
    // Assigning through the base reference copies only the PDFRectangle part, leaving the corner
    // fields to be set afterwards.
    static_cast<PDFRectangle&>(cmyk) = red;
    cmyk.Left = 200;
    cmyk.FillColor = cmyk.StrokeColor = QColor::fromCmykF(1, 0, 0, 0);
    cmyk.CornerWidth = cmyk.CornerHeight = 8;
    page->Append(cmyk);
    PDFOval oval;
    static_cast<PDFRectangle&>(oval) = red;
    oval.Left = 300;
    oval.FillColor = oval.StrokeColor = QColor(0, 0, 255);
    page->Append(oval);
    PDFLine line;
    line.PointA = QPointF(57, 300);
    line.PointB = QPointF(538, 300);
    line.StrokeWidth = 2;
    page->Append(line);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    PDFPictureImage img;
    img.Image = picture;
    img.Left = 400;
    img.Top = 200;
    img.DisplayWidth = 80;
    img.DisplayHeight = 40;
    page->Append(img);
    doc.AppendPage(page);
    doc.AppendPage(std::make_shared<PDFPage>());
    return doc;
}

TEST(PDFDocument, WritesAValidUncompressedPdf15WithStandardFonts)
{
    const QString path = OutDir() + "/kit-sample.pdf";
    QString error;
    ASSERT_TRUE(SampleDocument().SavePDF(path, &error)) << error.toStdString();
    EXPECT_EQ(PdfTools::Header(path), QByteArray("%PDF-1.5"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("/FlateDecode\n") && bytes.contains("BT"));   // content streams stay readable
    // Standard fonts are referenced by name, so no font program is written.
    EXPECT_TRUE(bytes.contains("/BaseFont /Helvetica"));

    if (!PdfTools::HaveAll())
        GTEST_SKIP() << "qpdf or poppler-utils missing";
    QString out;
    EXPECT_TRUE(PdfTools::QpdfCheck(path, &out)) << out.toStdString();
    EXPECT_EQ(PdfTools::PageCount(path), 2);
    QStringList names;
    for (const auto& font : PdfTools::Fonts(path)) {
        names << font.name;
        EXPECT_FALSE(font.embedded) << font.name.toStdString();
    }
    names.sort();
    // The bold text brings in Helvetica-Bold and the ∆ brings in Symbol.
    EXPECT_EQ(names, QStringList({"Helvetica", "Helvetica-Bold", "Symbol"}));
    const QString text = PdfTools::Text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Grüße • Maße — "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("∆E")) || text.contains(QStringLiteral("\u0394E"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Fett rechts"));
    // Title metadata reads back with U+2206 as 'D'.
    EXPECT_EQ(PdfTools::Info(path, "Title"), QStringLiteral("Nächste Farben • Test — ∆E").replace(QChar(0x2206), 'D'));
    EXPECT_EQ(PdfTools::Info(path, "Author"), QStringLiteral("Prüfer"));
    EXPECT_EQ(PdfTools::Info(path, "PDF version"), QStringLiteral("1.5"));

    // At 72 dpi, one pixel is one point. Each shape spans 50 points from its left edge and top
    // 200, so x + 25, y = 225 is its centre.
    const QImage page = PdfTools::Render(path, 1, 72);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(PdfTools::PixelAt(page, 125, 225, 72), QColor(255, 0, 0));
    // Loose bounds are used because the renderer's CMYK-to-RGB conversion is not exact.
    const QColor cyan = PdfTools::PixelAt(page, 225, 225, 72);
    EXPECT_LT(cyan.red(), 60);
    EXPECT_GT(cyan.blue(), 180);
    EXPECT_EQ(PdfTools::PixelAt(page, 325, 225, 72), QColor(0, 0, 255));
    // A rounded corner leaves the box's very corner unpainted.
    EXPECT_EQ(PdfTools::PixelAt(page, 200.5, 200.5, 72), QColor(255, 255, 255));
    // The picture covers 400..480 by 200..240, so (440,220) is its middle. A tolerance of 6 allows
    // for scaling and colour conversion.
    const QColor green = PdfTools::PixelAt(page, 440, 220, 72);
    EXPECT_NEAR(green.green(), 160, 6);
    EXPECT_LT(green.red(), 10);
}

// A picture on every page (the reports' logo, made afresh for each page) is encoded and
// embedded once; a different picture gets its own image.
TEST(PDFDocument, APictureOnEveryPageIsEmbeddedOnce)
{
    // Each call builds a new QImage, so deduplication must compare picture content.
    const auto logo = [](QColor colour) {
        QImage picture(141, 141, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        for (int y = 20; y < 120; ++y)
            for (int x = 20 + y % 7; x < 120; x += 3)
                picture.setPixelColor(x, y, colour);
        return picture;
    };
    PDFDocument doc;
    constexpr int pages = 12;
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_shared<PDFPage>();
        PDFPictureImage img;
        img.Image = logo(QColor(30, 60, 200));
        img.Left = 491;
        img.Top = 782;
        img.DisplayWidth = img.DisplayHeight = 44;
        page->Append(img);
        if (i == 3) {
            img.Image = logo(QColor(200, 60, 30));
            img.Left = 100;
            page->Append(img);
        }
        doc.AppendPage(page);
    }
    HaruCanvas writer;
    doc.Render(writer);
    // Twelve pages of the blue logo plus the one red logo on page 4 give two encodings.
    EXPECT_EQ(writer.PicturesEncoded(), 2);
    QString error;
    const QByteArray bytes = writer.Finish(&error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    EXPECT_EQ(bytes.count("/Subtype /Image"), 2);
    const QString path = OutDir() + "/kit-logo-pages.pdf";
    ASSERT_TRUE(doc.SavePDF(path, &error)) << error.toStdString();
    if (!PdfTools::HaveAll())
        GTEST_SKIP() << "qpdf or poppler-utils missing";
    EXPECT_EQ(PdfTools::PageCount(path), pages);
    // The last page shows the logo as the first does.
    const QImage first = PdfTools::Render(path, 1, 72), last = PdfTools::Render(path, pages, 72);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(last.isNull());
    // (521,812) lies inside the logo's drawn area, 30 points from its corner.
    EXPECT_EQ(PdfTools::PixelAt(first, 491 + 30, 782 + 30, 72), PdfTools::PixelAt(last, 491 + 30, 782 + 30, 72));
}

TEST(PDFDocument, FailedWriteReportsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    // The regular file stands where a folder is needed, so writing inside it must fail. The check
    // then confirms that the file is left unchanged.
    const QString blocker = dir.filePath("file");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString error;
    EXPECT_FALSE(SampleDocument().SavePDF(blocker + "/inside.pdf", &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

}
