/*
 * Builds the list rows from a series. BuildRows walks the colours with their stored differences
 * and hands each to BuildRow. BuildRow fills the value columns and a multi-line text for the
 * display, computing RGB and, for CMYK, the grade's values inside the colour. ColumnWidths gives
 * the matching column layout.
 */
#include "harmony/HarmonyList.h"

#include "colour/ColorEngineSetup.h"
#include "colour/CompareColor.h"
#include "colour/CompleteColor.h"
#include "platform/text/NumberText.h"

#include <cmath>

namespace HarmonyList {

namespace {

const QString kEol = QStringLiteral("\n");
const QString kTwo = QStringLiteral("  ");

// Lightness is written unsigned; a* and b* keep their sign, as the "-###.00" pattern asks.
QString labLine(const EasyColor& c)
{
    return QStringLiteral("L*a*b*: ") + NumberText::Format(c.L, u"###.00") + kTwo +
           NumberText::Format(c.a, u"-###.00") + kTwo + NumberText::Format(c.b, u"-###.00");
}

QString rgbLine(const EasyColor& c)
{
    return QStringLiteral("    RGB: ") + NumberText::Str(c.Red) + kTwo + NumberText::Str(c.Green) + kTwo +
           NumberText::Str(c.Blue);
}

QString hlcLine(const EasyColor& c)
{
    return QStringLiteral("    HLC: ") + NumberText::Format(c.H(), u"###") + kTwo + NumberText::Format(c.L, u"###") +
           kTwo + NumberText::Format(c.C(), u"###");
}

}

Row BuildRow(EasyColor& colour, int display, int paperGrade, double delta)
{
    Row row;
    auto& cell = row.cells;
    // RGBColor is called first so Red, Green and Blue are filled before the swatch cells read
    // them.
    row.colour = colour.RGBColor();
    cell[5] = NumberText::Str(colour.Red);
    cell[6] = NumberText::Str(colour.Green);
    cell[7] = NumberText::Str(colour.Blue);
    QStringList lines;
    switch (display) {
    case 0:
        cell[0] = QStringLiteral("Ideal-Harmonie");
        cell[1] = NumberText::Format(colour.L, u"###.00");
        cell[2] = NumberText::Format(colour.a, u"-###.00");
        cell[3] = NumberText::Format(colour.b, u"-###.00");
        lines << labLine(colour) << rgbLine(colour) << hlcLine(colour);
        break;
    case 1:
        cell[0] = QStringLiteral("Ideal-Harmonie");
        cell[1] = NumberText::Format(colour.H(), u"###");
        cell[2] = NumberText::Format(colour.L, u"###");
        cell[3] = NumberText::Format(colour.C(), u"###");
        lines << hlcLine(colour) << labLine(colour) << rgbLine(colour);
        break;
    case 2:
        cell[0] = QStringLiteral("Ideal-Harmonie");
        cell[1] = NumberText::Str(colour.Red);
        cell[2] = NumberText::Str(colour.Green);
        cell[3] = NumberText::Str(colour.Blue);
        lines << rgbLine(colour) << labLine(colour) << hlcLine(colour);
        break;
    case 3: {
        // A grade outside 0..3 falls back to grade 0, so grade 5 reads and fills slot 0.
        const int g = paperGrade >= 0 && paperGrade <= 3 ? paperGrade : 0;
        const auto gi = static_cast<size_t>(g);
        cell[0] = QStringLiteral("Ideal-Harmonie");
        // Fills the colour's CMYK slot of grade g, which the cells below read.
        ColorEngineSetup::Lab2CMYK(colour, g, true);
        cell[1] = NumberText::Str(colour.Cyan[gi]);
        cell[2] = NumberText::Str(colour.Magenta[gi]);
        cell[3] = NumberText::Str(colour.Yellow[gi]);
        cell[4] = NumberText::Str(colour.Black[gi]);
        // The swatch shows the printed patch; without one the screen colour stays.
        if (colour.hasCMYK[gi]) {
            CompleteColor work;
            // The printed patch is rebuilt from the grade's deltaL, deltaA and deltaB, so cells
            // 5..7 and the row colour show it rather than the screen colour.
            work.SetTo(QStringLiteral("L*a*b*"), colour.deltaL[gi], colour.deltaA[gi], colour.deltaB[gi], QString());
            cell[5] = work.RGBStringV()[0];
            cell[6] = work.RGBStringV()[1];
            cell[7] = work.RGBStringV()[2];
            row.colour = work.getRGBColor();
        }
        // The CMYK line reuses cells 1..4 so list and text show the same numbers.
        lines << QStringLiteral(" CMYK: ") + cell[1] + kTwo + cell[2] + kTwo + cell[3] + kTwo + cell[4]
              << labLine(colour) << rgbLine(colour) << hlcLine(colour);
        break;
    }
    // Display 4 lands here, and so does any other value outside 0..3.
    default:
        cell[0] = colour.Name;
        // delta is squared; ShownDelta turns it into the figure shown, with two decimals.
        cell[4] = NumberText::Format(CompareColor::ShownDelta(delta), u"###.00");
        lines << colour.Name << labLine(colour) << rgbLine(colour) << hlcLine(colour);
        break;
    }
    // The join only separates lines, so a last "\n" is added to end every line.
    cell[10] = lines.join(kEol) + kEol;
    return row;
}

std::vector<Row> BuildRows(std::vector<EasyColor>& colours, int display, int paperGrade,
                           const std::vector<double>& deltas)
{
    std::vector<Row> rows;
    rows.reserve(colours.size());
    for (size_t i = 0; i < colours.size(); ++i)
        rows.push_back(BuildRow(colours[i], display, paperGrade, i < deltas.size() ? deltas[i] : 0));
    return rows;
}

// Eleven widths, one per column. Display 1 with rowHeight 24 gives "24, *, *, *, 0, 0, 0, 0, 0,
// 9%, 0"; display 3 opens column 4 for black.
QString ColumnWidths(int display, int rowHeight)
{
    // Real colours give the name column 91% and no swatch or value columns.
    if (display == 4)
        return QStringLiteral("91%, 0, 0, 0, 0, 0, 0, 0, 0, 9%, 0");
    if (display == 3)
        return QString::number(rowHeight) + QStringLiteral(", *, *, *, *, 0, 0, 0, 0, 9%, 0");
    return QString::number(rowHeight) + QStringLiteral(", *, *, *, 0, 0, 0, 0, 0, 9%, 0");
}

}
