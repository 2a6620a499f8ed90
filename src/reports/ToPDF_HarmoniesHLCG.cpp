/*
 * Writes a colour harmony report. The first page gets the head rows, the harmony picture redrawn
 * onto a white 543-pixel square and shown at 181 points, and the column heads. harmonyType (0 to
 * 3) then picks the word, the frame suffix, and the ideal and real arrays of series. columnKind (0
 * to 2) chooses which of them ToPDF_HarmoniesWriteData writes into pages. The frame goes on each
 * page only after that step. With harmonyType out of range no rows are written, no frame is drawn,
 * and the title is nameSuffix alone.
 */
#include "reports/PDFTVR.h"

#include <QPainter>

namespace PDFTVR {

QStringList HarmonyColumnHeads(int columnKind);

ReportOutcome ToPDF_HarmoniesHLCG(int harmonyType, const QImage& harmonyPicture, int columnKind,
                                  const QString& nameSuffix, const QString& startName,
                                  const QString& developmentName, int paperGrade, const QString& systemName,
                                  ColourHarmonyArrays& series, const HarmonyCMYK& cmyk)
{
    const QColor black(0, 0, 0);
    const QColor grey(85, 90, 85);

    // The picture goes into the file at three pixels per point.
    QImage prepared(543, 543, QImage::Format_ARGB32_Premultiplied);
    // The white fill comes first, so a null picture leaves a white square and transparent parts of
    // a picture show white.
    prepared.fill(Qt::white);
    if (!harmonyPicture.isNull()) {
        QPainter painter(&prepared);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, 543, 543), harmonyPicture);
    }

    PDFDocument document;
    QList<PDFPagePtr> pages;
    pages.append(NewPage());
    PDFPage& p = *pages.first();

    // For type 3 the Entwicklungsfarbe row takes y 99, pushing the system row and the picture 12
    // points down.
    const double yS = harmonyType == 3 ? 111 : 99;
    fillOval(p, 71, 90, 7, 7, grey);
    drawString(p, QStringLiteral("Vorgabefarbe:"), 91, 87, 10, black, false, false, 0);
    if (harmonyType == 3)
        drawString(p, QStringLiteral("Entwicklungsfarbe:"), 91, 99, 10, black, false, false, 0);
    drawString(p, QStringLiteral("Vergleichs-System:"), 91, yS, 10, black, false, false, 0);
    drawPicture(p, prepared, 207, yS + 24, 181, 181);

    const QStringList heads = HarmonyColumnHeads(columnKind);
    const double xs[3] = {91, 242, 394};
    for (int h = 0; h < heads.size(); ++h)
        drawString(p, heads.at(h), xs[h], 320, 10, black, true, false, 0);
    // This is the value beside Vergleichs-System: "Ideal" for kinds 0 and 2, systemName for kind
    // 1, and nothing otherwise.
    if (columnKind == 0 || columnKind == 2)
        drawString(p, QStringLiteral("Ideal"), 186, yS, 10, black, false, false, 0);
    else if (columnKind == 1)
        drawString(p, systemName, 186, yS, 10, black, false, false, 0);
    drawLine(p, 71, 340, 524, 340, 1, grey);

    struct Type {
        const char* word;
        const char* suffix;
        QVector<HarmonyColour> ColourHarmonyArrays::*ideals;
        QVector<HarmonyColour> ColourHarmonyArrays::*reals;
    };
    // The table is indexed by harmonyType, and its member pointers select from series the ideal
    // and real arrays for H, L, C and G.
    static const Type types[4] = {
        {"Komplementärkontrast", " • Komplementärkontrast", &ColourHarmonyArrays::IdealsH, &ColourHarmonyArrays::RealsH},
        {"Helligkeitsvariation", " • Helligkeitskontrast", &ColourHarmonyArrays::IdealsL, &ColourHarmonyArrays::RealsL},
        {"Sättigungsvariation", " • Sättigungsvariation", &ColourHarmonyArrays::IdealsC, &ColourHarmonyArrays::RealsC},
        {"Farbentwicklung", " • Farbentwicklung", &ColourHarmonyArrays::IdealsG, &ColourHarmonyArrays::RealsG},
    };

    QString word;
    if (harmonyType >= 0 && harmonyType <= 3) {
        const Type& t = types[harmonyType];
        word = QString::fromUtf8(t.word);
        const QString suffix = QString::fromUtf8(t.suffix);
        if (columnKind >= 0 && columnKind <= 2) {
            // Kind 1 uses the real array and kinds 0 and 2 the ideal one. The flags passed on are
            // columnKind == 2 and columnKind == 1.
            QVector<HarmonyColour>& colours = columnKind == 1 ? series.*(t.reals) : series.*(t.ideals);
            ToPDF_HarmoniesWriteData(pages, colours, startName, columnKind == 2, paperGrade, columnKind == 1, cmyk);
        }
        if (harmonyType == 3)
            drawString(p, developmentName, 186, 99, 10, black, false, false, 0);
        // The frame goes on last, over the content.
        for (const PDFPagePtr& page : pages)
            WriteHeadersAndFooters(*page, ApplicationName(false, false) + suffix);
        document.Subject = suffix;
    }

    document.AppendPages(pages);
    document.Author = Author();
    document.Title = word + nameSuffix;
    document.ProducerApp = ApplicationName(false, false);
    document.CreatorApp = ApplicationName(false, false);
    QString suggested = word + nameSuffix + QStringLiteral(".pdf");
    // Stars are removed from the suggested name, so "L*a*b*" becomes "Lab".
    suggested.remove(QLatin1Char('*'));
    return SaveWithDialog(document, suggested);
}

}
