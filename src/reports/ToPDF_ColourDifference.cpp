/*
 * Draws a one-page comparison of two colours in two matching blocks, the first colour on the left
 * and the second on the right, then offers the page for saving through a dialog. In lines, 0 and 1
 * give the first colour's system and name, 2 and 3 the second's, 4 and 5 each colour's
 * "|"-separated values, and 6 the "|"-separated differences. Of the four colours, 0 and 1 fill the
 * RGB sections and the two large blocks in the middle, and 2 and 3 fill the CMYK sections. A
 * missing line prints as empty and a missing colour as black.
 */
#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

namespace PDFTVR {

ReportOutcome ToPDF_ColourDifference(const QStringList& lines, const QVector<QColor>& colours)
{
    using ReportFields::Field;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor rule(96, 106, 125);
    const QColor head(47, 62, 7);
    const QString sep = QStringLiteral("|");
    auto line = [&](int i) { return ReportFields::At(lines, i); };

    PDFDocument document;
    PDFPagePtr page = NewPage();
    PDFPage& p = *page;
    WriteHeadersAndFooters(p, ApplicationName(false, true) + QStringLiteral(" • ") + QStringLiteral("Farbvergleich"));

    // These horizontal rules sit under the name rows and at the foot of the L*a*b*, RGB and CMYK
    // sections. Each one is drawn twice, once on the left from 67 to 288 and once on the right
    // from 318 to 539.
    static const double across[4] = {124, 415, 498, 594};
    // Each pair runs a block's left rule from the foot of a head box down to the next horizontal
    // rule. For example, {364, 415} starts under the L*a*b* box (348 + 16) and meets the rule at
    // 415.
    static const double down[4][2] = {{86, 124}, {364, 415}, {447, 498}, {530, 594}};
    for (double y : across)
        drawLine(p, 67, y, 288, y, 1, rule);
    for (double y : across)
        drawLine(p, 318, y, 539, y, 1, rule);
    for (const auto& s : down)
        drawLine(p, 67, s[0], 67, s[1], 1, rule);
    for (const auto& s : down)
        drawLine(p, 318, s[0], 318, s[1], 1, rule);

    fillRect(p, 57, 70, 78, 16, head);
    drawString(p, QStringLiteral("1. Farbe"), 59, 71, 10.5, white, false, false, 0);
    fillRect(p, 308, 70, 78, 16, head);
    drawString(p, QStringLiteral("2. Farbe"), 310, 71, 10.5, white, false, false, 0);
    struct Head {
        const char* text;
        double box, text_y;
    };
    // box is the top of a section's filled head box, and its text sits two points lower.
    static const Head sectionHeads[3] = {{"L*a*b*", 348, 350}, {"RGB", 431, 433}, {"CMYK", 514, 516}};
    for (int column = 0; column < 2; ++column) {
        const double boxX = column == 0 ? 57 : 308;
        for (const Head& h : sectionHeads) {
            fillRect(p, boxX, h.box, 78, 16, head);
            drawString(p, QString::fromUtf8(h.text), boxX + 2, h.text_y, 10.5, white, false, false, 0);
        }
        YieldToEventLoop();
    }

    // These small swatches sit beside the values: colours 0 and 1 in the RGB sections at y 470,
    // and colours 2 and 3 in the CMYK sections at y 566.
    fillRect(p, 203, 470, 85, 24, ReportFields::ColourAt(colours, 0));
    fillRect(p, 454, 470, 85, 24, ReportFields::ColourAt(colours, 1));
    fillRect(p, 203, 566, 85, 24, ReportFields::ColourAt(colours, 2));
    fillRect(p, 454, 566, 85, 24, ReportFields::ColourAt(colours, 3));
    // The two large blocks touch at x 298 (207 + 91), so colours 0 and 1 show side by side.
    fillRect(p, 207, 155, 91, 181, ReportFields::ColourAt(colours, 0));
    fillRect(p, 298, 155, 91, 181, ReportFields::ColourAt(colours, 1));

    drawString(p, QStringLiteral("Farbsystem: ") + line(0), 77, 94, 10, black, false, false, 0);
    drawString(p, QStringLiteral("Farbe: ") + line(1), 77, 106, 10, black, false, false, 0);
    drawString(p, QStringLiteral("Farbsystem: ") + line(2), 328, 94, 10, black, false, false, 0);
    drawString(p, QStringLiteral("Farbe: ") + line(3), 328, 106, 10, black, false, false, 0);

    struct Value {
        const char* label;
        double y;
    };
    // Field f + 1 of a value line follows this order: L*a*b* in fields 1 to 3, RGB in 4 to 6, and
    // CMYK in 7 to 10. A missing field leaves its label standing alone.
    static const Value valueLines[10] = {{"L: ", 372},  {"a*: ", 384}, {"b*: ", 396}, {"R: ", 455}, {"G: ", 467},
                                         {"B: ", 479},  {"C: ", 538},  {"M: ", 550},  {"Y: ", 562}, {"K: ", 574}};
    for (int column = 0; column < 2; ++column) {
        const QString values = line(4 + column);
        const double x = column == 0 ? 77 : 328;
        for (int f = 0; f < 10; ++f)
            drawString(p, QString::fromUtf8(valueLines[f].label) + Field(values, sep, f + 1), x, valueLines[f].y, 10,
                       black, false, false, 0);
        YieldToEventLoop();
    }

    // The fields are read as 1976, 1994, 2000 and CMC but placed two per row, so the CMC value
    // (field 4) sits to the right of 1976.
    const QString diffs = line(6);
    drawString(p, QStringLiteral("CIE 1976: ") + Field(diffs, sep, 1), 128, 634, 10, black, false, false, 0);
    drawString(p, QStringLiteral("CMC (2:1): ") + Field(diffs, sep, 4), 328, 634, 10, black, false, false, 0);
    drawString(p, QStringLiteral("CIE 1994: ") + Field(diffs, sep, 2), 128, 654, 10, black, false, false, 0);
    drawString(p, QStringLiteral("CIE 2000: ") + Field(diffs, sep, 3), 328, 654, 10, black, false, false, 0);

    document.AppendPage(page);
    SetInfo(document, QStringLiteral("Farbvergleich"), line(1) + QStringLiteral("-") + line(3));
    // The suggested name ends in both colour names joined by a dash, so names A and B give "...
    // (A-B).pdf".
    return SaveWithDialog(document, ApplicationName(false, true) + QStringLiteral(" • ") +
                                        QStringLiteral("Farbvergleich") + QStringLiteral(" (") + line(1) +
                                        QStringLiteral("-") + line(3) + QStringLiteral(").pdf"));
}

}
