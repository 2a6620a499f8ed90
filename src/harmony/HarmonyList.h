#pragma once
#include "colour/EasyColor.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

// The rows of the harmony list, one per shown colour, built apart from the list widget.
// Columns: 0 "Ideal-Harmonie" or the real colour's name; 1..3 the values of the display;
// 4 the black of CMYK or the difference of a real colour; 5..7 the swatch RGB; 8, 9 empty;
// 10 the values text, every line ended by "\n".
//
// Displays: 0 L*a*b*, 1 HLC, 2 RGB, 3 CMYK of the paper grade (the swatch and the row
// colour are those of the printed colour), 4 real colours with their difference.
namespace HarmonyList {

inline constexpr int kColumns = 11;

struct Row {
    std::array<QString, kColumns> cells;
    QColor colour;
};

// The row of one colour. delta is the stored squared difference (display 4 only). The
// colour's RGB and, in display 3, its CMYK of the grade are computed and kept in it.
Row BuildRow(EasyColor& colour, int display, int paperGrade, double delta);

// All rows of a series; deltas may be shorter than the colours (missing entries read 0).
std::vector<Row> BuildRows(std::vector<EasyColor>& colours, int display, int paperGrade,
                           const std::vector<double>& deltas);

// The list's column widths for a display, led by the row height of the swatch column.
QString ColumnWidths(int display, int rowHeight);

}
