/*
 * Tests the report layouts that run over several pages: the colour-range, barrier-free and
 * compare-all reports, plus the long mood and harmony tables. Each test builds input lines with a
 * small data helper and calls a PDFTVR report function. It then reads what the ReportTest observer
 * recorded: page count, texts, boxes and lines, and for some tests the file written to disk.
 * Clearing nextPath makes the save hook answer with an empty path, and the tests still check the
 * rendered document. Compare-all reports go into a program folder set with SetProgramFolder and
 * ask no dialog.
 */
#include "ReportTestSupport.h"

#include <QTemporaryDir>
#include <thread>

namespace {

// Adds nothing to ReportTest; it only gathers these tests under one fixture name.
class PagingTest : public ReportTest {};

// ---- colour range

void RangeData(int n, QStringList& lines, QVector<QColor>& colours)
{
    // Clears the output lists first, so a caller can reuse the same lists for another row count.
    lines.clear();
    colours.clear();
    for (int i = 0; i < n; ++i) {
        // Each line is "hue chroma light:r g b:name". Because % binds tighter than -, g is 255 -
        // ((i * 11) % 256) and so always lies in 0..255. For i = 0 the line is "0 40 30:0 255
        // 0:Farbe Nr. 1 Grün" and the colour is (0, 255, 0). For i = 1 it is "7 41 30:37 244
        // 5:Farbe Nr. 2 Grün".
        const int h = (i * 7) % 360, r = (i * 37) % 256, g = (255 - i * 11 % 256), b = (i * 5) % 256;
        lines << QStringLiteral("%1 %2 %3:%4 %5 %6:Farbe Nr. %7 Grün").arg(h).arg(40 + i % 50).arg(30).arg(r).arg(g).arg(b).arg(i + 1);
        colours << QColor(r, g, b);
    }
}

// A single row fits on page 1 under the three range sections. This pins every position the later
// paging tests measure against.
TEST_F(PagingTest, ColourRangeOneRow)
{
    QStringList lines;
    QVector<QColor> colours;
    RangeData(1, lines, colours);
    nextPath.clear();
    // Each "low..high" range is split into the "Untergrenze"/"Obergrenze" lines of its section.
    // Hue is at y 140.5, chroma's upper bound 135 is at 288.5, and the middle section sits at
    // 215.5.
    PDFTVR::ToPDF_ColourRange("Beispiel", "30..120", "20..80", "0..135", lines, colours);
    EXPECT_EQ(pageCount, 1);
    ExpectText("TAVORIN • Farbbereich", 71, 28, 15, 0, true, false, kGrey);
    // The first three shapes are the section bars at y 115, 190 and 263. The fourth is the row's
    // 12 × 12 swatch in the row colour, one point below the row text at 360.
    ExpectBoxes(Kind::RoundRect, {{85, 115, 165, 15, kGrey},
                                  {85, 190, 165, 15, kGrey},
                                  {85, 263, 165, 15, kGrey},
                                  {71, 361, 12, 12, colours[0]}});
    ExpectText("Farbton (Hue)", 87, 115.5, 10, 0, true, false, kWhite);
    ExpectText("Sättigung (Chroma)", 87, 263.5, 10, 0, true, false, kWhite);
    ExpectText("Farbsystem: Beispiel", 87, 90.5);
    ExpectText("Untergrenze: 30", 87, 140.5);
    ExpectText("Obergrenze: 120", 177, 140.5);
    ExpectText("Obergrenze: 135", 177, 288.5);
    ExpectText("Farbe Nr. 1 Grün", 95, 360);
    // The HLC and RGB fields are drawn as separate texts: a "0" lands in the HLC column at 280 and
    // the "255" in the RGB column at 460.
    ExpectText("0", 280, 360);
    ExpectText("255", 460, 360);
    ExpectText("Farbname", 95, 340);
    ExpectText("HLC", 280, 340);
    ExpectText("RGB", 420, 340);
    // Order matters here: the two light column separators (x 275 and 415, spanning heads and the
    // one row, 343 to 371) come before the black rule under the heads at y 355.
    ExpectLines({{275, 343, 275, 371, 1, kLight}, {415, 343, 415, 371, 1, kLight}, {71, 355, 525, 355, 1, kBlack}});
    // The title joins the system name with the three ranges, and the name offered to the dialog is
    // that title plus ".pdf".
    EXPECT_EQ(title, "Beispiel • (30..120, 20..80, 0..135)");
    EXPECT_EQ(subject, "Farbbereich");
    EXPECT_EQ(askedName, "Beispiel • (30..120, 20..80, 0..135).pdf");
}

// Row counts on both sides of each page break. Page 1 holds 20 rows and page 2 holds 35, so 21
// rows need 2 pages, 55 rows fill page 2, and 56 rows (20 + 35 + 1) open page 3. Each row added on
// a page lengthens the separator by 18 points, as 677 → 695 shows.
TEST_F(PagingTest, ColourRangePages)
{
    struct Case {
        int rows;
        int pages;
        double lastColumnEnd;   // on the last page
        QColor headRule;        // under the heads of page 1
    };
    // With 19 rows the rule under the heads is black; from 20 rows on it is drawn light.
    const Case cases[] = {
        {19, 1, 677, kBlack}, {20, 1, 695, kLight}, {21, 2, 121, kLight}, {55, 2, 698, kLight}, {56, 3, 121, kLight}};
    for (const Case& c : cases) {
        QStringList lines;
        QVector<QColor> colours;
        RangeData(c.rows, lines, colours);
        nextPath.clear();
        PDFTVR::ToPDF_ColourRange("S", "0..360", "0..100", "0..150", lines, colours);
        EXPECT_EQ(pageCount, c.pages) << c.rows << " rows";
        // The rule at y 355 on page 1 is the one under the column heads, as the one-row test
        // places it.
        const auto firstLines = Content(Kind::Line, 0);
        bool found = false;
        for (const Call& l : firstLines)
            if (l.y1 == 355 && l.y2 == 355) {
                EXPECT_EQ(l.colour.rgb(), c.headRule.rgb()) << c.rows << " rows";
                found = true;
            }
        EXPECT_TRUE(found);
        const auto lastLines = Content(Kind::Line, c.pages - 1);
        // Lines are walked in drawing order, so the last separator at x 275 gives the bottom of
        // the column on the last page. A page holding one row ends at 121.
        double end = 0;
        for (const Call& l : lastLines)
            if (l.x1 == 275)
                end = l.y2;
        EXPECT_EQ(end, c.lastColumnEnd) << c.rows << " rows";
        // Every page has rows, its frame, and its heads.
        for (int p = 0; p < c.pages; ++p) {
            EXPECT_FALSE(rec.Of(Kind::RoundRect, p).isEmpty()) << "page " << p;
            EXPECT_NE(rec.FindText("Farbname", p), nullptr) << "page " << p;
            EXPECT_NE(rec.FindText("TAVORIN • Farbbereich", p), nullptr) << "page " << p;
        }
    }
    // Row 21 opens page 2 at the top: texts at y 110, swatch at 111, rules from 94.
    ExpectText("Farbe Nr. 21 Grün", 95, 110, 10, 0, false, false, kBlack, 1);
    // After the loop, rec holds only the last document (56 rows), because the observer resets it
    // per render. Page 2 repeats the column heads at y 90 but not the range sections.
    ExpectText("Farbname", 95, 90, 10, 0, false, false, kBlack, 1);
    EXPECT_EQ(rec.FindText("Farbsystem: S", 1), nullptr);
}

TEST_F(PagingTest, ColourRangeWritesAMultiPageFile)
{
    // SaveAs makes the dialog answer with a fresh file, so this run also writes a real PDF. Its 60
    // rows take 3 pages (20 + 35 + 5).
    const QString path = SaveAs("09 Farbbereich.pdf");
    QStringList lines;
    QVector<QColor> colours;
    RangeData(60, lines, colours);
    // The name field ends at the next colon, so this row shows only "Name".
    lines[0] = "12 34 56:0 128 255:Name: mit Doppelpunkt";
    colours[0] = QColor(0, 128, 255);
    ASSERT_EQ(PDFTVR::ToPDF_ColourRange("DVL Classic", "30..120", "20..80", "0..135", lines, colours),
              PDFTVR::ReportOutcome::Saved);
    ExpectText("Name", 95, 360);
    // The chroma section's lower bound comes from the middle range string "20..80" and sits under
    // the bar at y 190.
    ExpectText("Untergrenze: 20", 87, 215.5);
    // The pixel (77, 367) is the centre of the first row's swatch on page 1 (71 + 6, 361 + 6). It
    // must render as the replaced colour (0, 128, 255) within a tolerance.
    CheckFile(path, {"Farbbereich", "Farbsystem: DVL Classic", "Farbe Nr. 60 Grün", "Sättigung (Chroma)"}, 3,
              std::make_pair(QPointF(77, 367), QColor(0, 128, 255)));
}

TEST_F(PagingTest, ColourRangeWithoutColoursHasOnlyTheHead)
{
    nextPath.clear();
    // A range without ".." gives a lower bound of "30" and an empty upper bound. With no colours,
    // no table, rules or heads are drawn.
    PDFTVR::ToPDF_ColourRange("S", "30", "", "", {}, {});
    EXPECT_EQ(pageCount, 1);
    EXPECT_TRUE(Content(Kind::Line).isEmpty());
    EXPECT_EQ(rec.FindText("Farbname"), nullptr);
    ExpectText("Untergrenze: 30", 87, 140.5);
    ExpectText("Obergrenze: ", 177, 140.5);
}

// ---- barrier-free colours

void DINData(int n, QStringList& lines, QVector<QColor>& colours)
{
    // Four head lines come first; the rows follow from index 4.
    lines = {"Farbsystem: DVL Classic", "Farbe: DVL 9005 Tiefschwarz", "Erhöhte Anforderung: Nein",
             "Vergleichs-Farbsystem: DVL Classic"};
    // colours[0] belongs to the head colour, so row i uses colours[i + 1] and the vector holds n +
    // 1 entries.
    colours = {QColor(14, 14, 16)};
    for (int i = 0; i < n; ++i) {
        const int v = 120 + (i * 3) % 135;
        // Rows are '|'-separated fields, one per table column. For i = 0 the fields are the name,
        // 0.4, 50, 20, "50.00  -1.20  3.40", "120 120 100" and "0 0 0 0", with swatch colour (120,
        // 120, 100).
        lines << QStringLiteral("DVL %1 Farbe|%2|%3|%4|%5.00  -1.20  3.40|%6 %6 %7|0 0 %8 %9")
                     .arg(1000 + i)
                     .arg(0.4 + i * 0.01, 0, 'f', 1)
                     .arg(50 + i % 50)
                     .arg(20 + i % 70)
                     .arg(50 + i % 50)
                     .arg(v)
                     .arg(v - 20)
                     .arg(i % 100)
                     .arg(i % 10);
        colours << QColor(v, v, v - 20);
    }
}

TEST_F(PagingTest, BarrierFreeOneRow)
{
    QStringList lines;
    QVector<QColor> colours;
    DINData(1, lines, colours);
    nextPath.clear();
    PDFTVR::ToPDF_DINColors(lines, colours);
    EXPECT_EQ(pageCount, 1);
    ExpectText("TAVORIN 5.0 • Barrierefreie", 71, 28, 15, 0, true, false, kGrey);
    ExpectText("Vorgaben", 59, 71, 10.5, 0, false, false, kWhite);
    ExpectText("Farbsystem: DVL Classic", 77, 94);
    ExpectText("Farbe: DVL 9005 Tiefschwarz", 77, 109);
    ExpectText("Erhöhte Anforderung: Nein", 77, 120);
    ExpectText("Vergleichs-Farbsystem: DVL Classic", 77, 133);
    const char* heads[] = {"Farbe", "K", "L", "Y", "L*a*b*", "RGB", "CMYK"};
    const double xs[] = {87, 230, 260, 290, 310, 410, 475};
    for (int i = 0; i < 7; ++i)
        ExpectText(heads[i], xs[i], 160);
    ExpectText("DVL 1000 Farbe", 87, 174, 8);
    ExpectText("0.4", 230, 174, 8);
    ExpectText("0 0 0 0", 475, 174, 8);
    // The shapes are the green "Vorgaben" bar, the head colour box (85 × 24 at 453, 122) in
    // colours[0], and the 10 × 10 row swatch in colours[1].
    ExpectBoxes(Kind::Rect, {{57, 70, 78, 16, kGreen}, {453, 122, 85, 24, colours[0]}, {61, 174, 10, 10, colours[1]}});
    QVector<LineSpec> rules = {{67, 86, 67, 150, 1, kRule}, {67, 150, 538, 150, 1, kRule}, {57, 172, 538, 172, 1, kRule}};
    // Each thin 0.3 separator sits 4 points left of its column head, for example the head at 230
    // gets a rule at 226. They run from the heads at 160 down to 188 for one row.
    for (double x : {226, 256, 286, 306, 406, 471})
        rules.append({x, 160, x, 188, 0.3, kRule});
    ExpectLines(rules);
    EXPECT_EQ(title, "Barrierefreie");
    // The subject joins the colour and comparison lines with '-'. The offered file name uses only
    // the text after each line's first colon, which keeps its leading blank.
    EXPECT_EQ(subject, "Farbe: DVL 9005 Tiefschwarz-Vergleichs-Farbsystem: DVL Classic");
    EXPECT_EQ(askedName, "Barrierefreie •  DVL 9005 Tiefschwarz - DVL Classic.pdf");
}

TEST_F(PagingTest, BarrierFreePages)
{
    struct Case {
        int rows;
        QVector<double> columnEnds;
        QVector<int> rowRules;
    };
    // Every page holds 42 rows. 43 rows leave one row on page 2, and 85 rows (42 + 42 + 1) need 3
    // pages. A full page has 41 thin row rules at x 57 and a one-row page has none. The separator
    // ends at 762 when the page is the last one and at 761 when more pages follow.
    const Case cases[] = {{42, {762}, {41}}, {43, {761, 188}, {41, 0}}, {85, {761, 761, 188}, {41, 41, 0}}};
    for (const Case& c : cases) {
        QStringList lines;
        QVector<QColor> colours;
        DINData(c.rows, lines, colours);
        nextPath.clear();
        PDFTVR::ToPDF_DINColors(lines, colours);
        ASSERT_EQ(pageCount, c.columnEnds.size()) << c.rows;
        for (int p = 0; p < pageCount; ++p) {
            int rowRules = 0;
            double end = 0;
            for (const Call& l : Content(Kind::Line, p)) {
                if (l.x1 == 226)
                    end = l.y2;
                if (l.x1 == 57 && l.width == 0.3)
                    ++rowRules;
            }
            EXPECT_EQ(end, c.columnEnds[p]) << c.rows << " rows, page " << p;
            EXPECT_EQ(rowRules, c.rowRules[p]) << c.rows << " rows, page " << p;
            // The head block repeats on every page. Rect index 1 is its colour box, so it must
            // stand at x 453 each time.
            EXPECT_NE(rec.FindText("Vergleichs-Farbsystem: DVL Classic", p), nullptr);
            EXPECT_EQ(rec.Of(Kind::Rect, p)[1].shape.Left, 453);
        }
    }
    // Row index 84 is "DVL 1084 Farbe", the only row on page 3 of the 85-row case.
    ExpectText("DVL 1084 Farbe", 87, 174, 8, 0, false, false, kBlack, 2);
}

TEST_F(PagingTest, BarrierFreeWritesAMultiPageFile)
{
    const QString path = SaveAs("10 Barrierefreie.pdf");
    QStringList lines;
    QVector<QColor> colours;
    DINData(90, lines, colours);
    // Extra colons change the file name: the part between the first and second colon is used, so
    // "Farbe: Tief:schwarz" gives "Tief".
    lines[1] = "Farbe: Tief:schwarz";
    lines[3] = "Vergleichs-Farbsystem: DVL: Design";
    ASSERT_EQ(PDFTVR::ToPDF_DINColors(lines, colours), PDFTVR::ReportOutcome::Saved);
    EXPECT_EQ(askedName, "Barrierefreie •  Tief - DVL.pdf");
    CheckFile(path, {"Barrierefreie", "Erhöhte Anforderung: Nein", "DVL 1089 Farbe", "L*a*b*"}, 3,
              std::make_pair(QPointF(495, 134), colours[0]), 3);
}

// ---- compare-all

QStringList CompareLines(const QString& mode, int rows)
{
    // The control character 5 separates the fields of the head and data lines.
    const QChar s(5);
    // Line order: mode, file name, heading, column heads, then one line per colour.
    QStringList lines = {mode, "NKE K to Tavorin CMYK.pdf", "NKE K to Tavorin CMYK"};
    if (mode == "CMYK")
        lines << QStringList{"Farbe", "C", "M", "Y", "K", "dE", "Qualität"}.join(s);
    else if (mode == "RGB")
        lines << QStringList{"Farbe", "R", "G", "B", "dE", "Qualität"}.join(s);
    else
        lines << QStringList{"Farbe", "Farbe", "dE", "Qualität"}.join(s);
    for (int i = 0; i < rows; ++i) {
        const QString name = QStringLiteral("NKE %1 K").arg(i + 1);
        if (mode == "CMYK")
            lines << QStringList{name, "000", "090", QString::number(100 - i % 100).rightJustified(3, '0'), "000",
                                 "1.25", "Qualität: ***"}
                         .join(s);
        else if (mode == "RGB")
            lines << QStringList{name, "255", "120", "000", "2.50", "Qualität: **"}.join(s);
        else
            lines << QStringList{name, "DVL 3020", "3.10", "Qualität: *"}.join(s);
    }
    return lines;
}

// Each mode picks its own subfolder of "System Compares" and its own column x positions. The list
// is saved there and handed to the viewer without asking for a file.
TEST_F(PagingTest, CompareAllLayoutsAndFolders)
{
    QTemporaryDir program;
    PDFTVR::SetProgramFolder(program.path());
    struct Case {
        QString mode;
        QString folder;
        QVector<double> columns;
    };
    const Case cases[] = {{"CMYK", "System Compares/To CMYKTavorin", {72, 310, 340, 370, 400, 450, 490}},
                          {"RGB", "System Compares/To RGBTavorin", {72, 320, 350, 380, 450, 490}},
                          {"Sys", "System Compares", {72, 250, 450, 490}}};
    for (const Case& c : cases) {
        opened.clear();
        ASSERT_EQ(PDFTVR::ToPDF_ALLCompares(CompareLines(c.mode, 3)), PDFTVR::ReportOutcome::Saved) << c.mode.toStdString();
        const QString file = program.filePath(c.folder + "/NKE K to Tavorin CMYK.pdf");
        EXPECT_EQ(opened, QStringList{file});
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(asked, 0);   // no dialog
        ExpectText("TAVORIN • Alle Farben vergleichen", 71, 28, 15, 0, true, false, kGrey);
        ExpectText("NKE K to Tavorin CMYK", 72, 67, 10, 0, false, false, kGrey);
        // Column heads on the first row, then rows 15 points apart.
        const auto texts = Content(Kind::Text);
        // One heading text plus four rows (column heads and 3 colours) times the column count.
        ASSERT_EQ(texts.size(), 1 + 4 * c.columns.size());
        for (int row = 0; row < 4; ++row)
            for (int f = 0; f < c.columns.size(); ++f) {
                const Call& t = texts[1 + row * c.columns.size() + f];
                EXPECT_EQ(t.text.AnchorX, c.columns[f]) << c.mode.toStdString() << " row " << row << " field " << f;
                // Rows are 15 points apart from y 97, so the baselines are 107 for the heads, then
                // 122, 137 and 152.
                EXPECT_EQ(t.text.Baseline, 97 + 15 * row + 10) << c.mode.toStdString() << " row " << row;
            }
        EXPECT_EQ(title, "NKE K to Tavorin CMYK.pdf");
        EXPECT_EQ(subject, "TAVORIN • Alle Farben vergleichen");
    }
    // Reset so later tests do not write into a temporary folder that is already removed.
    PDFTVR::SetProgramFolder({});
}

TEST_F(PagingTest, CompareAllNoMatchRowKeepsItsColumns)
{
    QTemporaryDir program;
    PDFTVR::SetProgramFolder(program.path());
    QStringList lines = CompareLines("CMYK", 0);
    // The row compare-all writes when no colour lies within the limits.
    const QString dash(QChar(0x2014));
    // All four value fields are empty and the dE and quality fields hold an em dash.
    lines << QStringList{"NKE 99 K", "", "", "", "", dash, dash}.join(QChar(5));
    PDFTVR::ToPDF_ALLCompares(lines);
    ExpectText("NKE 99 K", 72, 112);
    std::vector<double> dashes;
    for (const Call& t : rec.Of(Kind::Text))
        if (t.text.Text == dash && t.text.Baseline == 122)
            dashes.push_back(t.text.AnchorX);
    // Only the dE and quality columns of that first data row (baseline 122) hold dashes. The four
    // value columns at 310..400 must stay empty.
    EXPECT_EQ(dashes, (std::vector<double>{450, 490}));
    for (double x : {310, 340, 370, 400}) {
        bool empty = true;
        for (const Call& t : rec.Of(Kind::Text))
            if (t.text.AnchorX == x && t.text.Baseline == 122)
                empty = false;
        EXPECT_TRUE(empty) << "something drawn in the value column at " << x;
    }
    PDFTVR::SetProgramFolder({});
}

TEST_F(PagingTest, CompareAllPagesAndSafeName)
{
    const QString program = OutDir() + "/program";
    // Removed first, so the folders and the file seen below come from this run.
    QDir(program).removeRecursively();
    PDFTVR::SetProgramFolder(program);
    struct Case {
        int rows, pages;
    };
    // Page 1 holds 41 colours under the column heads, so 42 colours open page 2. An empty list
    // still gives one page.
    for (const Case c : {Case{0, 1}, Case{41, 1}, Case{42, 2}, Case{125, 3}}) {
        PDFTVR::ToPDF_ALLCompares(CompareLines("CMYK", c.rows));
        EXPECT_EQ(pageCount, c.pages) << c.rows;
    }
    // Page 2 starts with the 42nd colour at y 97, under the heading, without column heads.
    ExpectText("NKE 42 K", 72, 97, 10, 0, false, false, kBlack, 1);
    ExpectText("NKE K to Tavorin CMYK", 72, 67, 10, 0, false, false, kGrey, 1);
    EXPECT_EQ(rec.FindText("Qualität", 1), nullptr);
    // The 41st colour is the last on page 1, at 97 + 15 × 41 = 712.
    ExpectText("NKE 41 K", 72, 97 + 15 * 41);

    // Every case wrote the same name, so the file holds the last case, 125 colours on 3 pages.
    const QString path = program + "/System Compares/To CMYKTavorin/NKE K to Tavorin CMYK.pdf";
    // A text-only list: the frame's upper rule is the colour to find.
    CheckFile(path, {"Alle Farben vergleichen", "NKE 125 K", "Qualität: ***"}, 3,
              std::make_pair(QPointF(300, 57), QColor(96, 106, 125)), 2);

    // Names from outside cannot lead the file out of its folder.
    QStringList evil = CompareLines("Sys", 1);
    // A name containing ".." and slashes still lands directly in "System Compares", with its
    // separators turned into underscores as the checks below show.
    evil[1] = "../../Farben/A to B.pdf";
    opened.clear();
    ASSERT_EQ(PDFTVR::ToPDF_ALLCompares(evil), PDFTVR::ReportOutcome::Saved);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).absolutePath(), QDir(program + "/System Compares").absolutePath());
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), "_.._Farben_A to B.pdf");

    // A program folder that cannot hold the list: told, nothing opened.
    PDFTVR::SetProgramFolder(path);   // a file, not a folder
    opened.clear();
    EXPECT_EQ(PDFTVR::ToPDF_ALLCompares(CompareLines("RGB", 2)), PDFTVR::ReportOutcome::Failed);
    EXPECT_EQ(messages, QStringList{"Die Datei kann nicht gespeichert werden."});
    EXPECT_TRUE(opened.isEmpty());
    PDFTVR::SetProgramFolder({});
}

TEST_F(PagingTest, CompareAllRunsOnTheComparisonThread)
{
    QTemporaryDir program;
    PDFTVR::SetProgramFolder(program.path());
    // Starts as Cancelled so that the test fails if the worker never assigns a result.
    PDFTVR::ReportOutcome outcome = PDFTVR::ReportOutcome::Cancelled;
    std::thread worker([&] { outcome = PDFTVR::ToPDF_ALLCompares(CompareLines("Sys", 100)); });
    // Joined before any check, so the fixture fields the hooks wrote from the worker thread are
    // read only after it ends.
    worker.join();
    EXPECT_EQ(outcome, PDFTVR::ReportOutcome::Saved);
    EXPECT_EQ(pageCount, 3);
    EXPECT_EQ(opened, QStringList{program.filePath("System Compares/NKE K to Tavorin CMYK.pdf")});
    PDFTVR::SetProgramFolder({});
}

// ---- long tables that the one-page layouts would run off the page

TEST_F(PagingTest, LongMoodCombinationGoesOnToAFurtherPage)
{
    // Thirty colours exceed page 1's 22 rows, so the remaining 8 go onto page 2.
    const QString path = SaveAs("07b Farbstimmung lang.pdf");
    QStringList lines = {"Projekt", "Lang", "Kreise"};
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("RGB     %1  0  0|%1.0.0").arg(i * 8);
    PDFTVR::ToPDF_ColourMood(lines.join("\n") + "\n", QImage());
    EXPECT_EQ(pageCount, 2);
    EXPECT_EQ(rec.Of(Kind::Rect, 0).size(), 22);
    EXPECT_EQ(rec.Of(Kind::Rect, 1).size(), 8);
    // The 22nd row (value 168) is the last on page 1, at 358 + 18 × 21 = 736. Page 2 restarts at
    // 93 under repeated heads at 70.
    ExpectText("RGB     168  0  0", 91, 358 + 18 * 21);
    ExpectText("RGB     176  0  0", 91, 93, 10, 0, false, false, kBlack, 1);
    ExpectText("Farbname", 91, 70, 10, 0, true, false, kBlack, 1);
    for (const Call& c : rec.Of(Kind::Text)) {
        if (c.text.Size == 10) {
            // Every 10-point text stays above 768, the frame's lower rule.
            EXPECT_LT(c.text.Baseline, 768) << c.text.Text.toStdString();
        }
    }
    CheckFile(path, {"Farbstimmung", "RGB     232  0  0"}, 2);
}

TEST_F(PagingTest, LongHarmonySeriesGoesOnToAFurtherPage)
{
    // Thirty ideal colours make a series too long for one page: page 1 draws 23 boxes and page 2
    // draws 7.
    ColourHarmonyArrays series;
    for (int i = 0; i < 30; ++i) {
        HarmonyColour c;
        c.L = i;
        series.IdealsC << c;
    }
    nextPath.clear();
    PDFTVR::ToPDF_HarmoniesHLCG(2, QImage(), 0, "", "Start", "", 0, "", series);
    EXPECT_EQ(pageCount, 2);
    EXPECT_EQ(rec.Of(Kind::Rect, 0).size(), 23);
    EXPECT_EQ(rec.Of(Kind::Rect, 1).size(), 7);
    ExpectText("L*a*b*", 91, 70, 10, 0, true, false, kBlack, 1);
    ExpectText("TAVORIN • Sättigungsvariation", 71, 28, 15, 0, true, false, kGrey, 1);
    // No content line on page 1 reaches below 758.
    for (const Call& l : Content(Kind::Line, 0))
        EXPECT_LE(std::max(l.y1, l.y2), 758);
}

}
