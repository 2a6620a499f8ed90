/*
 * ReportTest installs every PDFTVR hook in SetUp and removes it in TearDown, so each test sees
 * only its own dialogs, viewer calls, messages and documents. The fields at the end of the class
 * are what those hooks write and what the helpers and tests read. The helpers compare recorded
 * canvas calls with expected positions, skip the frame that every page shares, and check a written
 * file with external tools when these are installed. The colour constants are the shades the
 * reports draw in.
 */
#pragma once
// A report fixture: the save dialog answers with a file under test-output/reports (or
// cancels), the viewer and the message box record their calls, and every finished
// document is rendered into a recording canvas.
#include "platform/pdf/RecordingCanvas.h"
#include "reports/PDFTVR.h"
#include "PdfToolsForTests.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

using Kind = RecordingCanvas::Kind;
using Call = RecordingCanvas::Call;

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(OutDir());
        // Records what the report offered and counts the dialogs. It answers with nextPath, whose
        // empty value is the cancelling answer.
        PDFTVR::SetSaveDestinationProvider([this](const QString& folder, const QString& name, const QString& filter) {
            askedFolder = folder;
            askedName = name;
            askedFilter = filter;
            ++asked;
            return nextPath;
        });
        PDFTVR::SetViewer([this](const QString& path) { opened << path; });
        PDFTVR::SetMessageSink([this](const QString& m) { messages << m; });
        PDFTVR::SetDocumentObserver([this](const PDFDocument& d) {
            // Resets rec before rendering, so rec always holds the latest document only. Tests
            // that loop over cases therefore read the last case afterwards.
            rec = RecordingCanvas();
            d.Render(rec);
            title = d.Title;
            subject = d.Subject;
            author = d.Author;
            creator = d.CreatorApp;
            producer = d.ProducerApp;
            pageCount = d.Pages.size();
        });
        // Every report gets the same fixed working-space description, so results do not depend on
        // the machine's settings.
        PDFTVR::SetWorkingSpaceProvider(
            [] { return QStringLiteral("<Simple sRGB>|-1|0.3127|0.329|0.64|0.33|0.3|0.6|0.15|0.06"); });
    }

    void TearDown() override
    {
        // Empty functions remove the hooks, which capture this and must not outlive the fixture.
        PDFTVR::SetSaveDestinationProvider({});
        PDFTVR::SetViewer({});
        PDFTVR::SetMessageSink({});
        PDFTVR::SetDocumentObserver({});
        PDFTVR::SetWorkingSpaceProvider({});
    }

    // TEST_OUTPUT_DIR is a string literal macro, joined with "/reports" at compile time.
    static QString OutDir() { return QStringLiteral(TEST_OUTPUT_DIR "/reports"); }
    // The dialog's answer: a file of this name in the output folder, written afresh.
    QString SaveAs(const QString& name)
    {
        nextPath = OutDir() + "/" + name;
        // The old file is removed, so CheckFile's existence check proves this run wrote it.
        QFile::remove(nextPath);
        return nextPath;
    }

    // Calls of one kind on a page, without the frame's own title, logo, footer and rules.
    QVector<Call> Content(Kind kind, int page = 0) const
    {
        QVector<Call> out;
        for (const Call& c : rec.Of(kind, page)) {
            // The frame's rules are 2 points wide across 57..538 at y 57 and 768. The logo image
            // sits at (491, 782), the frame title text is 15 points at baseline 43, and footer
            // texts are 7.5 points.
            if (kind == Kind::Line && c.width == 2 && c.x1 == 57 && c.x2 == 538 && (c.y1 == 57 || c.y1 == 768))
                continue;
            if (kind == Kind::Image && c.shape.Left == 491 && c.shape.Top == 782)
                continue;
            if (kind == Kind::Text && ((c.text.Size == 15 && c.text.Baseline == 43) || c.text.Size == 7.5))
                continue;
            out.append(c);
        }
        return out;
    }

    // The text drawn on the page, checked against its spot: anchor x, y as the report
    // gives it (baseline y + size), size, style, alignment and colour.
    void ExpectText(const QString& text, double x, double y, double size = 10, int alignment = 0, bool bold = false,
                    bool italic = false, QColor colour = QColor(0, 0, 0), int page = 0) const
    {
        const Call* c = rec.FindText(text, page);
        ASSERT_NE(c, nullptr) << "no text \"" << text.toStdString() << "\" on page " << page;
        EXPECT_DOUBLE_EQ(c->text.AnchorX, x) << text.toStdString();
        // Callers pass the top as the report states it. For example, y 28 with size 15 expects
        // baseline 43.
        EXPECT_DOUBLE_EQ(c->text.Baseline, y + size) << text.toStdString();
        EXPECT_DOUBLE_EQ(c->text.Size, size) << text.toStdString();
        EXPECT_EQ(c->text.Alignment, alignment) << text.toStdString();
        const auto style = c->text.Style;
        // Bold is expected for both Bold and BoldItalic, and italic likewise, so each flag is
        // tested on its own.
        EXPECT_EQ(style == PDFCanvas::FontStyle::Bold || style == PDFCanvas::FontStyle::BoldItalic, bold)
            << text.toStdString();
        EXPECT_EQ(style == PDFCanvas::FontStyle::Italic || style == PDFCanvas::FontStyle::BoldItalic, italic)
            << text.toStdString();
        EXPECT_EQ(c->text.Colour.rgb(), colour.rgb()) << text.toStdString();
    }

    struct LineSpec {
        double x1, y1, x2, y2, width;
        QColor colour;
    };
    void ExpectLines(const QVector<LineSpec>& expected, int page = 0) const
    {
        const QVector<Call> lines = Content(Kind::Line, page);
        // Lines are compared by index, so the expected list must follow the drawing order exactly.
        ASSERT_EQ(lines.size(), expected.size()) << "line count on page " << page;
        for (int i = 0; i < lines.size(); ++i) {
            const Call& c = lines[i];
            const LineSpec& e = expected[i];
            EXPECT_TRUE(c.x1 == e.x1 && c.y1 == e.y1 && c.x2 == e.x2 && c.y2 == e.y2 && c.width == e.width &&
                        c.colour.rgb() == e.colour.rgb() && c.capStyle == 0)
                << "line " << i << " on page " << page << ": got (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
                << c.y2 << ") w " << c.width << ", expected (" << e.x1 << "," << e.y1 << ")-(" << e.x2 << "," << e.y2
                << ") w " << e.width;
        }
    }

    struct BoxSpec {
        double x, y, w, h;
        QColor colour;
    };
    // Filled shapes: filled and outlined in their colour by the thinnest line.
    void ExpectBoxes(Kind kind, const QVector<BoxSpec>& expected, int page = 0) const
    {
        // Uses rec.Of rather than Content, so every shape of that kind on the page counts, frame
        // shapes included.
        const QVector<Call> boxes = rec.Of(kind, page);
        ASSERT_EQ(boxes.size(), expected.size()) << "shape count on page " << page;
        for (int i = 0; i < boxes.size(); ++i) {
            const auto& s = boxes[i].shape;
            const BoxSpec& e = expected[i];
            EXPECT_TRUE(s.Left == e.x && s.Top == e.y && s.Width == e.w && s.Height == e.h &&
                        s.FillColor.rgb() == e.colour.rgb() && s.Fill && s.Stroke && s.StrokeWidth == 0 &&
                        s.StrokeColor.rgb() == e.colour.rgb())
                << "shape " << i << " on page " << page << ": got " << s.Left << "," << s.Top << " " << s.Width << "x"
                << s.Height << " " << s.FillColor.name().toStdString() << ", expected " << e.x << "," << e.y << " "
                << e.w << "x" << e.h << " " << e.colour.name().toStdString();
        }
    }

    // The written file: PDF 1.5, checked by qpdf, standard fonts only, the texts in
    // place; a swatch colour at a point of the given page.
    void CheckFile(const QString& path, const QStringList& texts, int pages,
                   std::optional<std::pair<QPointF, QColor>> swatch = std::nullopt, int swatchPage = 1) const
    {
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(PdfTools::Header(path), QByteArray("%PDF-1.5"));
        // Without the tools only the header is checked, and the test still passes.
        if (!PdfTools::HaveAll()) {
            std::cerr << "qpdf or poppler-utils missing: file checks skipped\n";
            return;
        }
        QString out;
        EXPECT_TRUE(PdfTools::QpdfCheck(path, &out)) << out.toStdString();
        EXPECT_EQ(PdfTools::PageCount(path), pages);
        for (const auto& font : PdfTools::Fonts(path)) {
            EXPECT_FALSE(font.embedded) << font.name.toStdString();
            EXPECT_TRUE(font.name.startsWith("Helvetica") || font.name == "Symbol") << font.name.toStdString();
            EXPECT_EQ(font.type, "Type") << font.name.toStdString();
        }
        // Text extraction does not keep runs of blanks: compare with white space collapsed.
        const QString all = PdfTools::Text(path).simplified();
        for (const QString& t : texts)
            EXPECT_TRUE(all.contains(t.simplified())) << "\"" << t.toStdString() << "\" not in the text of " << path.toStdString();
        if (swatch) {
            // Rendered at 72 dpi, so PDF points map one to one onto pixels. Each channel may
            // differ from the wanted colour by up to 8.
            const QImage img = PdfTools::Render(path, swatchPage, 72);
            ASSERT_FALSE(img.isNull());
            const QColor got = PdfTools::PixelAt(img, swatch->first.x(), swatch->first.y(), 72);
            const QColor want = swatch->second;
            EXPECT_TRUE(std::abs(got.red() - want.red()) <= 8 && std::abs(got.green() - want.green()) <= 8 &&
                        std::abs(got.blue() - want.blue()) <= 8)
                << "pixel at " << swatch->first.x() << "," << swatch->first.y() << " is "
                << got.name().toStdString() << ", expected " << want.name().toStdString();
        }
    }

    // Set by SaveAs or cleared by a test; returned by the save hook.
    QString nextPath;
    QString askedFolder, askedName, askedFilter;
    // How many times the save dialog was asked for.
    int asked = 0;
    QStringList opened, messages;
    RecordingCanvas rec;
    QString title, subject, author, creator, producer;
    // Page count of the latest document the observer saw.
    int pageCount = 0;
};

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGrey(85, 90, 85);
inline const QColor kRule(96, 106, 125);
inline const QColor kGreen(47, 62, 7);
inline const QColor kLight(226, 226, 226);
