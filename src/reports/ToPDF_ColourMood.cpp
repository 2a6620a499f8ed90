#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

#include "platform/text/NumberText.h"

#include <QRegularExpression>

namespace PDFTVR {

namespace {
// Table geometry of a page: the first page has the head block and the picture above
// its table; further pages (for combinations too long for one page) start at the top.
struct TableGeometry {
    // heads is the y of the column heads, headRule the rule under them, columnTop the start of the
    // RGB column rule, and firstRow the y of row 0. capacity counts the rows that fit on the page.
    double heads, headRule, columnTop, firstRow;
    int capacity;
};
constexpr TableGeometry kFirstPage{335, 352, 332, 358, 22};
constexpr TableGeometry kFurtherPage{70, 87, 67, 93, 37};
}

ReportOutcome ToPDF_ColourMood(const QString& data, const QImage& picture)
{
    using ReportFields::Field;
    const QColor black(0, 0, 0);
    const QColor rule(85, 90, 85);
    const QString frameTitle = ApplicationName(false, false) + QStringLiteral(" • Farbstimmung");

    // The tool joins its lines with its line end; any of CR, LF and CR LF is read.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    const QStringList fields = data.split(lineEnds);
    const int n = fields.size();
    // Lines count from 1 here, so line(1) is fields[0], and any line past the end reads as empty.
    auto line = [&](int i) { return ReportFields::At(fields, i - 1); };
    const int colourCount = std::max(0, n - 4);

    PDFDocument document;
    QList<PDFPagePtr> pages;
    pages.append(NewPage());
    PDFPage& first = *pages.back();
    WriteHeadersAndFooters(first, frameTitle);
    drawString(first, QStringLiteral("Set:"), 148, 87, 10, black, false, false, 2);
    drawString(first, QStringLiteral("Kombination:"), 148, 99, 10, black, false, false, 2);
    drawString(first, QStringLiteral("Ansicht:"), 148, 111, 10, black, false, false, 2);
    drawString(first, line(1), 158, 87, 10, black, false, false, 0);
    drawString(first, line(2), 158, 99, 10, black, false, false, 0);
    drawString(first, line(3), 158, 111, 10, black, false, false, 0);
    drawPicture(first, picture, 207, 137, 181, 181);

    // The frame's bottom is firstRow - 1 + 18 * rows. A full first page therefore ends at 358 - 1
    // + 18 * 22 = 753, and with no rows the bottom rule sits at 357.
    auto tableFrame = [&](PDFPage& p, const TableGeometry& g, int rows) {
        const double bottom = g.firstRow - 1 + 18 * rows;
        drawLine(p, 71, g.headRule, 524, g.headRule, 1, rule);
        drawLine(p, 71, bottom, 524, bottom, 1, rule);
        drawString(p, QStringLiteral("Farbname"), 91, g.heads, 10, black, true, false, 0);
        drawString(p, QStringLiteral("RGB"), 393, g.heads, 10, black, true, false, 0);
        drawLine(p, 388, g.columnTop, 388, bottom, 1, rule);
    };

    // done counts the rows drawn so far, so a further page's frame fits only what is left; for
    // example, 30 colours give 22 rows and then a frame of 8.
    int done = 0;
    const TableGeometry* g = &kFirstPage;
    tableFrame(first, *g, std::min(colourCount, g->capacity));
    int k = 0;
    for (int i = 4; i <= n - 1; ++i) {
        // A page is started only when a row still has to be drawn, so a list that fills its last
        // page exactly leaves no empty page.
        if (k == g->capacity) {
            // A combination longer than the page goes on over further pages, each
            // with its own frame and column heads, instead of running off the page.
            g = &kFurtherPage;
            pages.append(NewPage());
            WriteHeadersAndFooters(*pages.back(), frameTitle);
            tableFrame(*pages.back(), *g, std::min(colourCount - done, g->capacity));
            k = 0;
        }
        PDFPage& p = *pages.back();
        const QString colourLine = line(i);
        const QString label = Field(colourLine, QStringLiteral("|"), 1);
        const QString rgb = Field(colourLine, QStringLiteral("|"), 2);
        const QString dot = QStringLiteral(".");
        const QString red = Field(rgb, dot, 1), green = Field(rgb, dot, 2), blue = Field(rgb, dot, 3);
        // The last row of a page draws no separator, because its place, firstRow + 16 + 18 * k,
        // lies one point above the frame's bottom rule.
        const bool lastOnPage = (i == n - 1) || (k == g->capacity - 1);
        if (!lastOnPage)
            drawLine(p, 71, g->firstRow + 16 + 18 * k, 524, g->firstRow + 16 + 18 * k, 0.5, rule);
        // Each channel text is read as a number, clamped to 0..255 and cut to an integer, so "300"
        // gives 255.
        auto channel = [](const QString& t) { return static_cast<int>(std::clamp(NumberText::Val(t), 0.0, 255.0)); };
        fillRect(p, 71, g->firstRow + 3 + 18 * k, 11, 7, QColor(channel(red), channel(green), channel(blue)));
        drawString(p, label, 91, g->firstRow + 18 * k, 10, black, false, false, 0);
        drawString(p, red, 413, g->firstRow + 18 * k, 10, black, false, false, 2);
        drawString(p, green, 448, g->firstRow + 18 * k, 10, black, false, false, 2);
        drawString(p, blue, 483, g->firstRow + 18 * k, 10, black, false, false, 2);
        ++k;
        ++done;
        YieldToEventLoop();
    }

    document.AppendPages(pages);
    // The same name serves as document info and, with ".pdf" added, as the suggested file name.
    const QString name = QStringLiteral("Farbstimmung - ") + line(1) + QStringLiteral(" - ") + line(2);
    SetInfo(document, name, QStringLiteral(" • Farbstimmung"));
    return SaveWithDialog(document, name + QStringLiteral(".pdf"));
}

}
