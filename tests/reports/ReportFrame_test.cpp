/*
 * Tests the frame drawn around every report page and the path a report takes to a file. A page
 * gets its header and footer and is rendered into the recording canvas `rec`. The recorded text,
 * image and line calls are then checked for position, size and colour. Other tests cover the
 * footer text through the working-space provider, the low-level drawing primitives, filename
 * cleaning and the save flow. For the save flow, the fixture's `nextPath`, `asked…`, `opened` and
 * `messages` fields stand in for the file dialog, the viewer launch and the message box. The last
 * test makes the atomic save fail part-way and shows that an existing file survives.
 */
#include "ReportTestSupport.h"
#include "platform/pdf/StandardFontMetrics.h"

#include "platform/text/AtomicSave.h"

#include <QTemporaryDir>

#include <cerrno>

namespace {

class FrameTest : public ReportTest {};

TEST_F(FrameTest, FrameHasTitleLogoFooterAndRules)
{
    PDFPage page;
    // The title string given here comes back in the `ExpectText` check below, with its fixed
    // anchor, baseline, 15 pt size and grey colour.
    PDFTVR::WriteHeadersAndFooters(page, QStringLiteral("TAVORIN • Probe"));
    ASSERT_EQ(page.Objects.size(), 1);   // one group
    PDFDocument doc;
    doc.AppendPage(std::make_shared<PDFPage>(page));
    // `rec` is replaced by a fresh canvas so that only this document's calls are recorded.
    // `Render` then replays the single page into it.
    rec = RecordingCanvas();
    doc.Render(rec);

    ExpectText(QStringLiteral("TAVORIN • Probe"), 71, 28, 15, 0, true, false, QColor(85, 90, 85));
    // The logo is the only image in the frame. It is a 44 × 44 box at 491, 782, drawn from a 141 ×
    // 141 pixel source.
    const auto images = rec.Of(Kind::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].shape.Left, 491);
    EXPECT_EQ(images[0].shape.Top, 782);
    EXPECT_EQ(images[0].shape.Width, 44);
    EXPECT_EQ(images[0].shape.Height, 44);
    EXPECT_EQ(images[0].imageSize, QSize(141, 141));

    // Four footer lines from baseline 789.5, 9.5/7.5 of the Helvetica line height apart.
    QVector<Call> footer;
    // Footer lines are picked out by their 7.5 pt size, which no other text in the frame uses.
    for (const Call& c : rec.Of(Kind::Text))
        if (c.text.Size == 7.5)
            footer.append(c);
    ASSERT_EQ(footer.size(), 4);
    const double step = 9.5 / 7.5 * StandardFontMetrics::LineHeight(PDFCanvas::FontStyle::Plain, 7.5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(footer[i].text.AnchorX, 71);
        EXPECT_NEAR(footer[i].text.Baseline, 789.5 + i * step, 1e-9) << "footer line " << i;
        EXPECT_EQ(footer[i].text.Colour.rgb(), QColor(96, 106, 125).rgb());
    }
    EXPECT_EQ(footer[0].text.Text,
              QStringLiteral("Für die Darstellung der Farbfelder werden die im Programm gewählten RGB-Einstellungen "
                             "(<Simple sRGB>) verwendet."));
    EXPECT_EQ(footer[2].text.Text, QStringLiteral("Alle Angaben sind unverbindlich und ohne Gewähr für Richtigkeit."));
    EXPECT_TRUE(footer[3].text.Text.startsWith(QStringLiteral("TAVORIN 5.0")));

    // Both rules are 2 pt wide and run from x 57 to 538: one under the header at y 57, one above
    // the footer at y 768.
    const auto lines = rec.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].x1 == 57 && lines[0].y1 == 57 && lines[0].x2 == 538 && lines[0].y2 == 57 &&
                lines[0].width == 2);
    EXPECT_TRUE(lines[1].x1 == 57 && lines[1].y1 == 768 && lines[1].x2 == 538 && lines[1].y2 == 768 &&
                lines[1].width == 2);
}

// Only the text before the first "|" of the provider's string is shown. A string without "|" is
// shown whole, and an empty one leaves empty parentheses. The footer keeps four CRLF-separated
// lines in every case.
TEST_F(FrameTest, FooterNamesTheWorkingSpace)
{
    struct Case {
        QString profile;
        QString inParentheses;
    };
    const Case cases[] = {
        {QStringLiteral("Adobe RGB|2.2|0.3127"), QStringLiteral("(Adobe RGB)")},
        {QStringLiteral("Ohne Trenner"), QStringLiteral("(Ohne Trenner)")},
        {QString(), QStringLiteral("()")},
    };
    for (const Case& c : cases) {
        // The footer asks the provider each time `Footer()` is built, so replacing it per case is
        // enough to change the text.
        PDFTVR::SetWorkingSpaceProvider([&] { return c.profile; });
        const QString footer = PDFTVR::Footer();
        EXPECT_TRUE(footer.contains(QStringLiteral("RGB-Einstellungen ") + c.inParentheses + " verwendet"))
            << footer.toStdString();
        EXPECT_EQ(footer.split("\r\n").size(), 4) << c.profile.toStdString();
    }
}

// The footer keeps its place left of the logo: a working-space name too long for the room is
// shortened with an ellipsis, so no footer line runs into the logo at x 491.
TEST_F(FrameTest, LongWorkingSpaceNamesStopShortOfTheLogo)
{
    // A footer line must end at least 4 points left of the logo's edge at 491, measured from the
    // anchor at 71 with the 7.5 pt plain metrics.
    const double logoLeft = 491, footerLeft = 71;
    struct Case {
        QString name;
        bool whole; // shown as it is
    };
    // The empty name and the short names fit, while `Monitor Büro 2. Stock` is already too wide at
    // 7.5 pt. The embedded CRLF must become a space, so a name can never add a fifth footer line.
    const Case cases[] = {
        {QString(), true},
        {QStringLiteral("<Simple sRGB>"), true},
        {QStringLiteral("Büro 2"), true},
        {QStringLiteral("Monitor Büro 2. Stock"), false},
        {QString(40, u'W'), false},
        {QStringLiteral("Kalibrierter Bildschirm ") + QString(60, u'i'), false},
        {QString(300, u'M'), false},
        {QStringLiteral("A\r\nB"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The appended `|2.2` is a further field that the footer must drop.
        PDFTVR::SetWorkingSpaceProvider([&] { return c.name + QStringLiteral("|2.2"); });
        const QStringList lines = PDFTVR::Footer().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 4);
        for (const QString& line : lines)
            EXPECT_LT(footerLeft + StandardFontMetrics::TextWidth(line, PDFCanvas::FontStyle::Plain, 7.5), logoLeft - 4)
                << line.toStdString();
        // `section` takes the text after the first "(" up to the next ")", which is the name as
        // shown. None of the names holds parentheses of its own.
        const QString shown = lines[0].section(u'(', 1).section(u')', 0, 0);
        if (c.whole) {
            EXPECT_EQ(shown, QString(c.name).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        } else {
            EXPECT_TRUE(shown.endsWith(u'…'));
            // `chopped(1)` removes the ellipsis, so the kept part must be a prefix of the name.
            // With the ellipsis, `shown` is at least 8 characters, so at least 7 characters of the
            // name survive.
            EXPECT_TRUE(c.name.startsWith(shown.chopped(1)));
            EXPECT_GE(shown.size(), 8) << "as much of the name as fits";
        }
    }
    // Clearing the provider keeps this test's lambda, which refers to a finished loop variable,
    // from being called by later tests.
    PDFTVR::SetWorkingSpaceProvider({});
}

// The drawing primitives are checked through the objects they append to a page or group, in call
// order.
TEST_F(FrameTest, PrimitivesSetWhatTheReportsRelyOn)
{
    PDFPage page;
    // The recorded `Top` is y plus the size, here 20 + 10 = 30. The same size 10 gives
    // `LineSpacing` 1 on the page overload but 12/10 in the group overload.
    PDFTVR::drawString(page, "x", 10, 20, 10, QColor(1, 2, 3), true, true, 7);
    PDFGroup group;
    PDFTVR::drawString(group, "x", 10, 20, 10, QColor(1, 2, 3), false, false, 1);
    const auto& t = std::get<PDFText>(page.Objects[0]);
    EXPECT_EQ(t.Top, 30);
    EXPECT_EQ(t.Alignment, 0);   // unknown codes place as 0
    EXPECT_EQ(t.LineSpacing, 1);
    EXPECT_TRUE(t.Bold && t.Italic);
    EXPECT_EQ(t.Font, "Helvetica");
    EXPECT_DOUBLE_EQ(std::get<PDFText>(group.Objects[0]).LineSpacing, 12.0 / 10.0);

    // The corner sizes are truncated, not rounded: 5.7 becomes 5 and 8.2 becomes 8. The box is
    // both filled and stroked, with stroke width 0.
    PDFTVR::fillRoundRect(page, 1, 2, 3, 4, 5.7, 8.2, QColor(9, 9, 9));
    const auto& r = std::get<PDFRoundRectangle>(page.Objects[1]);
    EXPECT_EQ(r.CornerWidth, 5);
    EXPECT_EQ(r.CornerHeight, 8);
    EXPECT_TRUE(r.Fill && r.Stroke);
    EXPECT_EQ(r.StrokeWidth, 0);
    // The stroke width is kept fractional (0.3), and the line cap is 0.
    PDFTVR::drawLine(page, 1, 2, 3, 4, 0.3, QColor(9, 9, 9));
    const auto& l = std::get<PDFLine>(page.Objects[2]);
    EXPECT_EQ(l.LineCapStyle, 0);
    EXPECT_EQ(l.StrokeWidth, 0.3);
}

// No output keeps "/", "\\", ":" or a newline, and none starts with a dot. Even `..` is reduced to
// `_`, so the name cannot point outside the chosen folder.
TEST_F(FrameTest, GoodFilenameKeepsTheFileInItsFolder)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {"Nächste Farben • A • B.pdf", "Nächste Farben • A • B.pdf"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"a/b\\c:d", "a_b_c_d"},
        {"..", "_"},
        {".hidden.pdf", "hidden.pdf"},
        {QStringLiteral("Zeile\nzwei"), "Zeile_zwei"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PDFTVR::goodFilename(c.in), c.out) << c.in.toStdString();
}

// An empty `nextPath` makes the save dialog come back empty. The report then returns `Cancelled`
// after asking once, with the desktop folder, the default name and the `.pdf` filter, and it
// neither opens a viewer nor shows a message.
TEST_F(FrameTest, CancelWritesNothingAndSaysNothing)
{
    nextPath.clear();
    EXPECT_EQ(PDFTVR::ToPDF_ColourVariation("1|2|3", QImage()), PDFTVR::ReportOutcome::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedFolder, PDFTVR::DesktopFolder());
    EXPECT_EQ(askedName, "Farbvariation.pdf");
    EXPECT_EQ(askedFilter, ".pdf");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FrameTest, UnwriteableDestinationIsToldAndNothingOpens)
{
    // `blocker` is a regular file, so a path beneath it cannot be created.
    QTemporaryDir dir;
    const QString blocker = dir.filePath("not-a-folder");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        QString path;
    };
    // The three destinations are a path under a file, a path in a folder that does not exist, and
    // the folder itself.
    const Case cases[] = {{blocker + "/report.pdf"}, {dir.filePath("missing/report.pdf")}, {dir.path()}};
    for (const Case& c : cases) {
        messages.clear();
        nextPath = c.path;
        EXPECT_EQ(PDFTVR::ToPDF_ColourVariation("1|2|3", QImage()), PDFTVR::ReportOutcome::Failed)
            << c.path.toStdString();
        EXPECT_EQ(messages, QStringList{"Die Datei kann nicht gespeichert werden."}) << c.path.toStdString();
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(FrameTest, SavedReportIsOpenedAndReplacesAnOlderFile)
{
    // A file already exists at the destination, so the save must replace it rather than fail.
    const QString path = SaveAs("frame-replace.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    EXPECT_EQ(PDFTVR::ToPDF_ColourVariation("1|2|3", QImage()), PDFTVR::ReportOutcome::Saved);
    EXPECT_EQ(opened, QStringList{path});
    // The replaced file starts with the PDF 1.5 header. The document info carries the author,
    // creator and producer strings.
    EXPECT_EQ(PdfTools::Header(path), QByteArray("%PDF-1.5"));
    EXPECT_EQ(author, PDFTVR::Author());
    EXPECT_EQ(creator, "TAVORIN");
    EXPECT_EQ(producer, "TAVORIN");
}

}

namespace {

// A full disk while a report is saved: the old PDF stays, the viewer is not opened and the
// user is told why.
TEST_F(FrameTest, FullDiskKeepsTheOldReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Werte.pdf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.5 old report");
    }
    PDFDocument doc;
    doc.AppendPage(std::make_shared<PDFPage>());
    // Writes are set to fail with `ENOSPC` at the threshold 100. They are switched back with (-1,
    // 0) before any assertion, so a failed expectation cannot leave later tests with failing
    // writes.
    AtomicSave::Testing::FailWritesAfter(100, ENOSPC);
    const auto outcome = PDFTVR::SaveAsPDFandLaunch(path, doc);
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    EXPECT_EQ(outcome, PDFTVR::ReportOutcome::Failed);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    // The message is the fixed sentence, a newline, and the system's text for the error.
    EXPECT_EQ(messages[0], "Die Datei kann nicht gespeichert werden.\nNo space left on device");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "%PDF-1.5 old report");
    // Only `Werte.pdf` is left in the folder, so the save cleaned up whatever it wrote before
    // failing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Werte.pdf"});
}

}
