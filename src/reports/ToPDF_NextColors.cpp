#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

#include "platform/text/NumberText.h"

#include <algorithm>

namespace PDFTVR {

ReportOutcome ToPDF_NextColors(const QStringList& lines, const QImage& picture)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor grey(85, 90, 85);
    // The caller always sends 25 lines; a shorter array reads its missing lines as
    // empty, while the bar flag stays the last element sent.
    auto line = [&](int i) { return ReportFields::At(lines, i); };
    const QString flag = lines.isEmpty() ? QString() : lines.last();

    // The flag is 0 or 1; anything else stays within the page instead of overflowing the cast.
    const int barWidth = static_cast<int>(157 + 150 * std::clamp(NumberText::Val(flag), -1.0, 2.0));

    PDFDocument document;
    PDFPagePtr page = NewPage();
    PDFPage& p = *page;
    WriteHeadersAndFooters(p, ApplicationName(false, false) + QStringLiteral(" • Nächste Farben"));

    drawPicture(p, picture, 81, 228, 150, 300);

    // Fifteen fixed grey segments, each given as x1, y1, x2, y2.
    static const double connectors[15][4] = {
        {71, 108, 71, 378},   {71, 378, 81, 378},   {142, 207, 142, 240}, {142, 207, 242, 207},
        {232, 378, 242, 378}, {142, 516, 142, 554}, {142, 554, 242, 554}, {81, 116, 81, 176},
        {81, 176, 538, 176},  {251, 215, 251, 344}, {251, 344, 538, 344}, {251, 387, 251, 516},
        {251, 516, 538, 516}, {251, 561, 251, 691}, {251, 691, 538, 691},
    };
    for (const auto& c : connectors)
        drawLine(p, c[0], c[1], c[2], c[3], 1, grey);

    fillRoundRect(p, 71, 99, 157, 17, 5, 5, grey);
    drawString(p, QStringLiteral("Farbvergleich"), 95, 101, 10, white, true, false, 0);
    drawString(p, QStringLiteral("Vorgabe-Farbsystem:"), 214, 123, 10, black, false, false, 2);
    drawString(p, line(0), 224, 123, 10, black, false, false, 0);
    drawString(p, QStringLiteral("Vorgabefarbe:"), 214, 139, 10, black, false, false, 2);
    drawString(p, line(1), 224, 139, 10, black, false, false, 0);
    drawString(p, QStringLiteral("Vergleichs-System:"), 214, 155, 10, black, false, false, 2);
    drawString(p, line(2), 224, 155, 10, black, false, false, 0);

    struct Block {
        int name;
        double bar, barText, value, delta, head, rating[4];
    };
    static const Block blocks[3] = {
        {3, 198, 200, 221, 237, 259, {275, 291, 307, 323}},
        {10, 370, 372, 393, 409, 431, {447, 463, 479, 495}},
        {17, 545, 547, 568, 583, 605, {621, 637, 653, 669}},
    };
    static const QString chartPrefix = QStringLiteral("Tavorin: ");
    for (int m = 0; m < 3; ++m) {
        const Block& b = blocks[m];
        fillRoundRect(p, 242, b.bar, barWidth, 17, 5, 5, grey);
        drawString(p, QString::number(m + 1) + QStringLiteral(". ") + line(b.name), 252, b.barText, 10, white, false,
                   false, 0);
        const QString second = line(b.name + 1);
        // A value line with the prefix is a chart entry: it gets the "Tavorin:" label and only the
        // field ReportFields::Field returns for index 2, not the whole line.
        if (second.startsWith(chartPrefix)) {
            drawString(p, QStringLiteral("Tavorin:"), 324, b.value, 10, black, false, false, 2);
            drawString(p, ReportFields::Field(second, chartPrefix, 2), 334, b.value, 10, black, false, false, 0);
        } else {
            // Other value lines get the Lab label only when they hold text, so an empty block
            // shows no stray caption.
            if (!second.trimmed().isEmpty())
                drawString(p, QStringLiteral("CIE L*a*b*:"), 324, b.value, 10, black, false, false, 2);
            drawString(p, second, 334, b.value, 10, black, false, false, 0);
        }
        drawString(p, QStringLiteral("Delta E:"), 324, b.delta, 10, black, false, false, 2);
        drawString(p, QStringLiteral("Übereinstimmung:"), 262, b.head, 10, black, false, true, 0);
        drawString(p, line(b.name + 2), 334, b.delta, 10, black, false, false, 0);
        for (int r = 0; r < 4; ++r)
            drawString(p, line(b.name + 3 + r), 262, b.rating[r], 10, black, false, false, 0);
    }

    document.AppendPage(page);
    const QString name = QStringLiteral("Nächste Farben • ") + line(1) + QStringLiteral(" • ") + line(2);
    SetInfo(document, name, QStringLiteral(" • Nächste Farben"));
    // The outcome of SaveWithDialog is passed back unchanged.
    return SaveWithDialog(document, name + QStringLiteral(".pdf"));
}

}
