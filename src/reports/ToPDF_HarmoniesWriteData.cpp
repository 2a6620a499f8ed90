/*
 * Writes a harmony's colours as a table onto PDF pages. Each colour gets an 18-point row with a
 * small swatch and three text columns, chosen by one mode: CMYK columns first, then real names,
 * else the plain Lab/RGB/HLC set. Rows fill the last page from the first-page geometry, then
 * further pages the writer appends, each closed with two vertical column rules. In CMYK mode each
 * colour's inks for the paper grade are converted at most once through the HarmonyCMYK hooks and
 * flagged in the colour itself. The writer returns how many rows it wrote.
 */
#include "reports/PDFTVR.h"

#include "platform/text/NumberText.h"

namespace PDFTVR {

namespace {
// Row geometry: the first page's table starts under the harmony picture; a series too
// long for it goes on over further pages whose table starts at the top.
struct RowGeometry {
    double heads, headRule, columnTop, firstRow;
    // capacity is rows per page: 23 on the first page puts rows from 346 to 346 + 18 × 22 = 742,
    // and 36 on further pages puts them from 96 to 96 + 18 × 35 = 726.
    int capacity;
};
constexpr RowGeometry kFirstPage{320, 340, 321, 346, 23};
constexpr RowGeometry kFurtherPage{70, 90, 71, 96, 36};

QString LabText(const HarmonyColour& c)
{
    return NumberText::Format(c.L, u"###.00") + QStringLiteral("  ") + NumberText::Format(c.a, u"-###.00") +
           QStringLiteral("  ") + NumberText::Format(c.b, u"-###.00");
}

QString Whole(double v) { return NumberText::Format(v, u"###"); }

QString RGBText(const HarmonyColour& c)
{
    return Whole(c.Red) + QStringLiteral("  ") + Whole(c.Green) + QStringLiteral("  ") + Whole(c.Blue);
}

QString HLCText(const HarmonyColour& c)
{
    return Whole(c.H) + QStringLiteral("  ") + Whole(c.L) + QStringLiteral("  ") + Whole(c.C);
}

QString CMYKText(const HarmonyColour& c, int slot)
{
    return Whole(c.Cyan[slot]) + QStringLiteral("  ") + Whole(c.Magenta[slot]) + QStringLiteral("  ") +
           Whole(c.Yellow[slot]) + QStringLiteral("  ") + Whole(c.Black[slot]);
}

// Without the colour engine's table: the plain complement of the inks.
QColor PlainCMYKColour(float c, float m, float y, float k)
{
    // Each channel is the ink's complement times black's complement, rounded by the + 0.5: cyan 20
    // with black 50 gives 255 × 0.8 × 0.5 + 0.5 = 102.5, so red 102; the clamp keeps inks outside
    // 0–100 from leaving 0–255.
    auto ch = [k](float ink) {
        return std::clamp(static_cast<int>(255.0 * (1.0 - ink / 100.0) * (1.0 - k / 100.0) + 0.5), 0, 255);
    };
    return QColor(ch(c), ch(m), ch(y));
}
}

// Captions for the three table modes, in the writer's column order; any other kind gives an empty
// list.
QStringList HarmonyColumnHeads(int columnKind)
{
    switch (columnKind) {
    case 0: return {QStringLiteral("L*a*b*"), QStringLiteral("RGB"), QStringLiteral("HLC")};
    case 1: return {QStringLiteral("Farbname"), QStringLiteral("L*a*b*"), QStringLiteral("RGB")};
    case 2: return {QStringLiteral("L*a*b*"), QStringLiteral("RGB"), QStringLiteral("CMYK")};
    default: return {};
    }
}

int ToPDF_HarmoniesWriteData(QList<PDFPagePtr>& pages, QVector<HarmonyColour>& colours, const QString& startName,
                             bool cmykColumns, int paperGrade, bool realColumns, const HarmonyCMYK& cmyk)
{
    const QColor black(0, 0, 0);
    const QColor grey(85, 90, 85);
    if (pages.isEmpty())
        pages.append(NewPage());
    // Any paperGrade is clamped before it indexes the ink arrays and isCMYKed, so 5 gives slot 3
    // and -1 gives slot 0.
    const int slot = std::clamp(paperGrade, 0, 3);
    // CMYK mode wins over real names when both flags are set, the same order as the text branches
    // below.
    const QStringList heads = HarmonyColumnHeads(cmykColumns ? 2 : (realColumns ? 1 : 0));

    drawString(*pages.first(), startName, 186, 87, 10, black, false, false, 0);

    const RowGeometry* g = &kFirstPage;
    // Captures g by reference, so the rules use the closing page's geometry only if called before
    // g is switched; they end 2 points above the bottom of the last row, e.g. 346 - 2 + 18 × 23 =
    // 758 on a full first page.
    auto columnRules = [&](PDFPage& p, int rows) {
        drawLine(p, 235, g->columnTop, 235, g->firstRow - 2 + 18 * rows, 1, grey);
        drawLine(p, 387, g->columnTop, 387, g->firstRow - 2 + 18 * rows, 1, grey);
    };

    int r = 0;
    int total = 0;
    for (HarmonyColour& colour : colours) {
        if (r == g->capacity) {
            // Close this page's columns and go on over a further page with the heads
            // repeated, so that long series do not run over the footer.
            columnRules(*pages.back(), r);
            g = &kFurtherPage;
            pages.append(NewPage());
            PDFPage& next = *pages.back();
            const double xs[3] = {91, 242, 394};
            for (int h = 0; h < heads.size(); ++h)
                drawString(next, heads.at(h), xs[h], g->heads, 10, black, true, false, 0);
            drawLine(next, 71, g->headRule, 524, g->headRule, 1, grey);
            r = 0;
        }
        PDFPage& p = *pages.back();
        QColor swatch;
        if (cmykColumns) {
            // Converts only when this slot is not done yet and a converter is set; without one the
            // stored inks are used as they are.
            if (!colour.isCMYKed[slot] && cmyk.Lab2CMYK) {
                cmyk.Lab2CMYK(colour, slot);
                colour.isCMYKed[slot] = true;
            }
            const float c = float(colour.Cyan[slot]), m = float(colour.Magenta[slot]), y = float(colour.Yellow[slot]),
                        k = float(colour.Black[slot]);
            swatch = cmyk.CMYKColour ? cmyk.CMYKColour(c, m, y, k) : PlainCMYKColour(c, m, y, k);
        } else {
            // Clamped because QColor takes 0–255 per channel.
            swatch = QColor(std::clamp(colour.Red, 0, 255), std::clamp(colour.Green, 0, 255),
                            std::clamp(colour.Blue, 0, 255));
        }
        const double top = g->firstRow + 18 * r;
        fillRect(p, 71, top + 3, 11, 7, swatch);
        QString texts[3];
        if (cmykColumns) {
            texts[0] = LabText(colour);
            texts[1] = RGBText(colour);
            texts[2] = CMYKText(colour, slot);
        } else if (realColumns) {
            texts[0] = colour.Name;
            texts[1] = LabText(colour);
            texts[2] = RGBText(colour);
        } else {
            texts[0] = LabText(colour);
            texts[1] = RGBText(colour);
            texts[2] = HLCText(colour);
        }
        drawString(p, texts[0], 91, top, 10, black, false, false, 0);
        drawString(p, texts[1], 242, top, 10, black, false, false, 0);
        drawString(p, texts[2], 394, top, 10, black, false, false, 0);
        drawLine(p, 71, top + 16, 524, top + 16, 1, grey);
        ++r;
        ++total;
        YieldToEventLoop();
    }
    columnRules(*pages.back(), r);
    return total;
}

}
