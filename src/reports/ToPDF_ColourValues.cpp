#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

namespace PDFTVR {

ReportOutcome ToPDF_ColourValues(const QStringList& lines, const QVector<QColor>& colours)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor rule(96, 106, 125);
    const QColor head(47, 62, 7);
    auto line = [&](int i) { return ReportFields::At(lines, i); };

    PDFDocument document;
    PDFPagePtr page = NewPage();
    PDFPage& p = *page;
    WriteHeadersAndFooters(p, ApplicationName(false, true) + QStringLiteral(" • ") + QStringLiteral("Farbwerte"));

    // These are the tops of the section head boxes. Each section's left rule runs from under its
    // box (y + 16) to its bottom rule (y + 54), for example from 228 to 266 for Vorgaben.
    static const double heads[6] = {212, 297, 367, 437, 507, 577};
    static const char* const headTexts[6] = {"Vorgaben", "L*a*b*", "RGB", "Kunstdruck", "Naturpapier", "Zeitungsdruck"};
    for (double y : heads)
        drawLine(p, 67, y + 54, 538, y + 54, 1, rule);
    for (double y : heads)
        drawLine(p, 67, y + 16, 67, y + 54, 1, rule);
    for (int i = 0; i < 6; ++i) {
        fillRect(p, 57, heads[i], 78, 16, head);
        drawString(p, QString::fromUtf8(headTexts[i]), 59, heads[i] + 1, 10.5, white, false, false, 0);
    }
    static const double swatches[4] = {392, 462, 532, 602};
    for (int i = 0; i < 4; ++i)
        fillRect(p, 453, swatches[i], 85, 24, ReportFields::ColourAt(colours, i));

    drawString(p, QStringLiteral("Farbsystem: ") + line(0), 77, 236, 10, black, false, false, 0);
    drawString(p, QStringLiteral("Farbe: ") + line(1), 77, 248, 10, black, false, false, 0);
    static const double values[6] = {321, 333, 391, 461, 531, 601};
    for (int i = 0; i < 6; ++i)
        drawString(p, line(2 + i), 77, values[i], 10, black, false, false, 0);

    document.AppendPage(page);
    SetInfo(document, QStringLiteral("Farbwerte"), line(0) + QStringLiteral("-") + line(1));
    return SaveWithDialog(document, ApplicationName(true, true) + QStringLiteral(" • ") + QStringLiteral("Farbwerte") +
                                        QStringLiteral(" • ") + line(0) + QStringLiteral(" - ") + line(1) +
                                        QStringLiteral(".pdf"));
}

}
