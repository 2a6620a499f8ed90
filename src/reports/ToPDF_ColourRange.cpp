/*
 * Writes a colour range report. The first page states the colour system and the lower and upper
 * bound of the hue, lightness and chroma ranges, each written as "low..high". A table then lists
 * one row per entry of colours, with its swatch, name, HLC and RGB values, and row i takes its
 * text from lines[i] as "H L C:R G B:name". The first page holds 20 rows and each further page 35.
 * Column rules and heads go on a page when it is closed, and the report is offered for saving
 * under a name built from the system and the three ranges.
 */
#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

namespace PDFTVR {

ReportOutcome ToPDF_ColourRange(const QString& systemName, const QString& hueRange, const QString& lightnessRange,
                                const QString& chromaRange, const QStringList& lines,
                                const QVector<QColor>& colours)
{
    using ReportFields::Field;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor boxGrey(85, 90, 85);
    const QColor ruleGrey(226, 226, 226);
    const QString range = QStringLiteral("..");
    const QString frameTitle = ApplicationName(false, false) + QStringLiteral(" • Farbbereich");

    PDFDocument document;
    QList<PDFPagePtr> pages;
    pages.append(NewPage());
    WriteHeadersAndFooters(*pages.back(), frameTitle);

    {
        PDFPage& p = *pages.back();
        fillRoundRect(p, 85, 115, 165, 15, 8, 8, boxGrey);
        fillRoundRect(p, 85, 190, 165, 15, 8, 8, boxGrey);
        fillRoundRect(p, 85, 263, 165, 15, 8, 8, boxGrey);
        drawString(p, QStringLiteral("Farbton (Hue)"), 87, 115.5, 10, white, true, false, 0);
        drawString(p, QStringLiteral("Helligkeit (Lightness)"), 87, 190.5, 10, white, true, false, 0);
        drawString(p, QStringLiteral("Sättigung (Chroma)"), 87, 263.5, 10, white, true, false, 0);
        drawString(p, QStringLiteral("Farbsystem: ") + systemName, 87, 90.5, 10, black, false, false, 0);
        // Each range splits at "..", so "10..40" prints Untergrenze 10 and Obergrenze 40; without
        // ".." the upper bound is empty.
        const QString* ranges[3] = {&hueRange, &lightnessRange, &chromaRange};
        const double ys[3] = {140.5, 215.5, 288.5};
        for (int r = 0; r < 3; ++r) {
            drawString(p, QStringLiteral("Untergrenze: ") + Field(*ranges[r], range, 1), 87, ys[r], 10, black, false,
                       false, 0);
            drawString(p, QStringLiteral("Obergrenze: ") + Field(*ranges[r], range, 2), 177, ys[r], 10, black, false,
                       false, 0);
        }
    }

    // The loop and both close lambdas share this flag. It turns false only when the second page is
    // started, and it tells which geometry the current page uses.
    bool firstPage = true;
    auto heads = [&](PDFPage& p, double y) {
        drawString(p, QStringLiteral("Farbname"), 95, y, 10, black, false, false, 0);
        drawString(p, QStringLiteral("HLC"), 280, y, 10, black, false, false, 0);
        drawString(p, QStringLiteral("RGB"), 420, y, 10, black, false, false, 0);
    };
    // The heads and column rules of a page are drawn when the page is closed, so the
    // rules can end at its last row.
    auto closeAtEnd = [&](PDFPage& p, double base) {
        // The rules start 3 points below the heads (at 340 or 90) and stop one point under the
        // last row's base.
        const double top = firstPage ? 343 : 94;
        drawLine(p, 275, top, 275, base + 1, 1, ruleGrey);
        drawLine(p, 415, top, 415, base + 1, 1, ruleGrey);
        if (firstPage)
            drawLine(p, 71, 355, 525, 355, 1, black);
        else
            drawLine(p, 71, 105, 525, 105, 1, ruleGrey);
        heads(p, firstPage ? 340 : 90);
    };
    auto closeFull = [&](PDFPage& p) {
        const double top = firstPage ? 343 : 94;
        // A full page's column rules end at a fixed foot: 695 on the first page and 698 on later
        // ones.
        const double bottom = firstPage ? 695 : 698;
        drawLine(p, 275, top, 275, bottom, 1, ruleGrey);
        drawLine(p, 415, top, 415, bottom, 1, ruleGrey);
        const double headRule = firstPage ? 355 : 105;
        drawLine(p, 71, headRule, 525, headRule, 1, ruleGrey);
        heads(p, firstPage ? 340 : 90);
    };

    // The row count follows colours alone, so a row without its entry in lines prints empty text
    // beside its swatch.
    const int count = colours.size();
    int s = 0;
    for (int i = 0; i < count; ++i) {
        PDFPage& p = *pages.back();
        // base is the row's baseline, and its text is drawn 10 points above it. For example, row 2
        // on the first page has base 370 + 34 = 404 and its text at 394.
        const double base = (firstPage ? 370 : 120) + 17 * s;
        const QString text = ReportFields::At(lines, i);
        // For example, "120 50 30:200 10 40:Rot" gives HLC 120, 50, 30, RGB 200, 10, 40 and the
        // name Rot, with each value list split at a single space.
        const QString hlc = Field(text, QStringLiteral(":"), 1);
        const QString rgb = Field(text, QStringLiteral(":"), 2);
        const QString blank = QStringLiteral(" ");
        drawString(p, Field(hlc, blank, 1), 280, base - 10, 10, black, false, false, 0);
        drawString(p, Field(hlc, blank, 2), 320, base - 10, 10, black, false, false, 0);
        drawString(p, Field(hlc, blank, 3), 360, base - 10, 10, black, false, false, 0);
        drawString(p, Field(rgb, blank, 1), 420, base - 10, 10, black, false, false, 0);
        drawString(p, Field(rgb, blank, 2), 460, base - 10, 10, black, false, false, 0);
        drawString(p, Field(rgb, blank, 3), 500, base - 10, 10, black, false, false, 0);
        drawString(p, Field(text, QStringLiteral(":"), 3), 95, base - 10, 10, black, false, false, 0);
        fillRoundRect(p, 71, base - 9, 12, 12, 3, 3, colours.at(i));

        const bool lastRow = i == count - 1;
        // The first page is full after i = 19 (20 rows), and later pages after every 35 more, at i
        // = 54, 89 and so on. The modulo test also hits at 19, so it only counts once firstPage is
        // false.
        const bool pageFull = firstPage ? i == 19 : (i - 19) % 35 == 0;
        ++s;
        if (pageFull) {
            // A list that ends exactly with a full page is closed as a full page and
            // gets no empty page after it.
            closeFull(p);
            if (!lastRow) {
                firstPage = false;
                pages.append(NewPage());
                WriteHeadersAndFooters(*pages.back(), frameTitle);
                s = 0;
            }
        } else if (lastRow) {
            closeAtEnd(p, base);
        } else {
            // A light rule goes 6 points below the base between rows; a row that closes its page
            // gets none.
            drawLine(p, 71, base + 6, 525, base + 6, 1, ruleGrey);
        }
        YieldToEventLoop();
    }

    document.AppendPages(pages);
    // A name such as "Sys • (10..40, 20..60, 5..30)" is both the title and the suggested file
    // name.
    const QString name = systemName + QStringLiteral(" • (") + hueRange + QStringLiteral(", ") + lightnessRange +
                         QStringLiteral(", ") + chromaRange + QStringLiteral(")");
    SetInfo(document, name, QStringLiteral("Farbbereich"));
    return SaveWithDialog(document, name + QStringLiteral(".pdf"));
}

}
