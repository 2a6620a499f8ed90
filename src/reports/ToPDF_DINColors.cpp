#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

namespace PDFTVR {

namespace {
constexpr int kRowsPerPage = 42;
// Index 0 is the swatch x, matching the fillRect at 61. Indexes 1 to 7 hold the text columns, and
// columns 2 to 7 get a rule 4 points to their left.
constexpr int kColumns[8] = {61, 87, 230, 260, 290, 310, 410, 475};

// Text after the first occurrence of `mark` up to the next one (or the end).
QString AfterMark(const QString& text, const QString& mark)
{
    // For example, "a:b:c" with mark ":" gives "b", "a:b" gives "b", and text without the mark
    // gives an empty string.
    const int at = text.indexOf(mark);
    if (at < 0)
        return QString();
    const int from = at + mark.size();
    const int to = text.indexOf(mark, from);
    return to < 0 ? text.mid(from) : text.mid(from, to - from);
}
}

ReportOutcome ToPDF_DINColors(const QStringList& lines, const QVector<QColor>& colours)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor rule(96, 106, 125);
    const QColor green(47, 62, 7);
    const QString sep = QStringLiteral("|");
    auto line = [&](int i) { return ReportFields::At(lines, i); };
    const QString frameTitle = ApplicationName(false, true) + QStringLiteral(" • ") + QStringLiteral("Barrierefreie");
    static const char* const heads[7] = {"Farbe", "K", "L", "Y", "L*a*b*", "RGB", "CMYK"};

    PDFDocument document;
    QList<PDFPagePtr> pages;
    const int last = lines.size() - 1;

    // The column rules of a page end under its last row: at 761 when another page
    // follows, else 14 points below the last row's place.
    auto columnRules = [&](PDFPage& p, double bottom) {
        for (int c = 2; c < 8; ++c)
            drawLine(p, kColumns[c] - 4, 160, kColumns[c] - 4, bottom, 0.3, rule);
    };
    auto pageHead = [&](PDFPage& p) {
        WriteHeadersAndFooters(p, frameTitle);
        drawLine(p, 67, 86, 67, 150, 1, rule);
        drawLine(p, 67, 150, 538, 150, 1, rule);
        fillRect(p, 57, 70, 78, 16, green);
        drawString(p, QStringLiteral("Vorgaben"), 59, 71, 10.5, white, false, false, 0);
        drawString(p, line(0), 77, 94, 10, black, false, false, 0);
        drawString(p, line(1), 77, 109, 10, black, false, false, 0);
        drawString(p, line(2), 77, 120, 10, black, false, false, 0);
        drawString(p, line(3), 77, 133, 10, black, false, false, 0);
        fillRect(p, 453, 122, 85, 24, ReportFields::ColourAt(colours, 0));
        for (int c = 1; c < 8; ++c)
            drawString(p, QString::fromUtf8(heads[c - 1]), kColumns[c], 160, 10, black, false, false, 0);
        drawLine(p, 57, 172, 538, 172, 1, rule);
    };

    int i = 0;
    for (int j = 4; j <= last; ++j) {
        // Row 4 and every 42nd row after it (46, 88, ...) open a new page.
        if ((j - 4) % kRowsPerPage == 0) {
            PDFPagePtr page = NewPage();
            pages.append(page);
            i = 0;
            pageHead(*page);
            // For example, with last = 50 (47 rows), the page at j = 4 is followed, so its rules
            // run to 761. The page at j = 46 holds 5 rows, and its rules end at 174 + 14 * 5 =
            // 244.
            const int rowsOnPage = std::min(kRowsPerPage, last - j + 1);
            const bool followed = j + kRowsPerPage <= last;
            columnRules(*page, followed ? 761 : 174 + 14 * rowsOnPage);
        }
        PDFPage& p = *pages.back();
        const double y = 174 + 14 * i;
        const QString row = lines.at(j);
        for (int f = 1; f <= 7; ++f)
            drawString(p, ReportFields::Field(row, sep, f), kColumns[f], y, 8, black, false, false, 0);
        // Row j takes colours[j - 3], so the first row (j = 4) uses colours[1], while colours[0]
        // is the head swatch.
        fillRect(p, 61, y, 10, 10, ReportFields::ColourAt(colours, j - 3));
        // The 42nd row of a page (i = 41) and the very last row get no separator.
        if (i <= 40 && j != last)
            drawLine(p, 57, y + 12, 538, y + 12, 0.3, rule);
        ++i;
        YieldToEventLoop();
    }
    if (pages.isEmpty()) {
        // The tool never asks without rows; an empty result still gets its head.
        PDFPagePtr page = NewPage();
        pages.append(page);
        pageHead(*page);
    }

    document.AppendPages(pages);
    SetInfo(document, QStringLiteral("Barrierefreie"), line(1) + QStringLiteral("-") + line(3));
    const QString suggested = QStringLiteral("Barrierefreie • ") + AfterMark(line(1), QStringLiteral(":")) +
                              QStringLiteral(" - ") + AfterMark(line(3), QStringLiteral(": ")) +
                              QStringLiteral(".pdf");
    return SaveWithDialog(document, suggested);
}

}
