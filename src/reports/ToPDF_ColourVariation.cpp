#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

namespace PDFTVR {

// Draws one page with the variation picture and four value rows taken from one "|"-separated text,
// then offers it for saving as Farbvariation.pdf. Fields 1 to 3 are L*a*b*, 4 to 6 RGB, 7 to 10
// CMYK and 11 to 13 HLC, and the rows show them in the order L*a*b*, RGB, HLC, CMYK.
ReportOutcome ToPDF_ColourVariation(const QString& values, const QImage& picture)
{
    using ReportFields::Field;
    const QColor black(0, 0, 0);
    const QString sep = QStringLiteral("|");
    const QString gap = QStringLiteral("  ");
    // Missing fields join as empty, so a text of six fields prints the HLC row as four spaces
    // (three empty parts and two gaps).
    auto join = [&](std::initializer_list<int> fields) {
        QStringList parts;
        for (int f : fields)
            parts << Field(values, sep, f);
        return parts.join(gap);
    };

    PDFDocument document;
    PDFPagePtr page = NewPage();
    WriteHeadersAndFooters(*page, ApplicationName(false, false) + QStringLiteral(" • Farbvariation"));

    drawPicture(*page, picture, 101.5, 100, 391, 269);
    drawString(*page, QStringLiteral("L*a*b*: "), 100, 415, 10, black, false, false, 2);
    drawString(*page, QStringLiteral("RGB: "), 100, 430, 10, black, false, false, 2);
    drawString(*page, QStringLiteral("HLC: "), 100, 445, 10, black, false, false, 2);
    drawString(*page, QStringLiteral("CMYK: "), 100, 460, 10, black, false, false, 2);
    drawString(*page, join({1, 2, 3}), 105, 415, 10, black, false, false, 0);
    drawString(*page, join({4, 5, 6}), 105, 430, 10, black, false, false, 0);
    drawString(*page, join({11, 12, 13}), 105, 445, 10, black, false, false, 0);
    drawString(*page, join({7, 8, 9, 10}), 105, 460, 10, black, false, false, 0);

    document.AppendPage(page);
    SetInfo(document, QStringLiteral("Farbvariation"), QStringLiteral(" • Farbvariation"));
    return SaveWithDialog(document, QStringLiteral("Farbvariation.pdf"));
}

}
