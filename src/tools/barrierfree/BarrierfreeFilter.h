#pragma once
#include "colour/CompleteColor.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <vector>

// The contrast rule of DIN 32975 over the colours of one colour system, and the rows the
// barrier-free colours window lists.
//
// The contrast K of two colours is |(Yt - Ys) / (Yt + Ys)| of their luminance factors
// Y = 100 * ((L* + 16) / 116)^3 (the cube for every L*). A colour t stands beside the source
// s when K reaches the limit (0.4, or 0.7 under the elevated requirement; the limit itself
// passes) and at least one of the two has an L* of 76 or more.
namespace BarrierfreeFilter {

inline constexpr double SimpleLimit = 0.4;
inline constexpr double ElevatedLimit = 0.7;
inline constexpr double LightnessFloor = 76;

// The luminance factor of a lightness, in percent (CompleteColor::getContrast without the
// stored side effect).
double Reflectance(double L);
// K of a colour of luminance factor Yt against one of Ys; 0 when both are 0.
double Contrast(double Yt, double Ys);
// The rule: K at least limit, and Ls or Lt at least 76.
bool Keeps(double K, double limit, double Ls, double Lt);

// The list's columns.
enum Column : int {
    ColName = 0,
    ColK = 1,
    ColL = 2,
    ColLabL = 3,
    ColLabA = 4,
    ColLabB = 5,
    ColRed = 6,
    ColGreen = 7,
    ColBlue = 8,
    ColY = 9,
    ColYLighter = 10,
    ColData = 11,
    ColumnCount = 12
};

// One listed colour: its exact values, kept for sorting, the list and the report. The texts
// of its twelve cells are made by Cell when the list shows them (pattern texts in the
// locale's form, hidden number cells in the plain form with ".", cell 11 the report's seven
// fields joined by "|").
struct Row {
    int index = 0;   // position in the comparison system
    QString name;
    double K = 0;
    double L = 0, a = 0, b = 0;
    int red = 0, green = 0, blue = 0;
    double Y = 0;
    double YLighter = 0;

    QColor rgb() const { return QColor(red, green, blue); }
};

// The colours of targets, in their order, that pass against source under limit.
std::vector<Row> Filter(const CompleteColor& source, const std::vector<CompleteColor>& targets, double limit);

// The text of one cell of a row; target is the colour of the comparison system the row
// stands for (targets[row.index] of the filter), whose L*a*b*, RGB and CMYK texts fill the
// data cell.
QString Cell(const Row& row, int column, const CompleteColor& target);

// Sort order of the list: a column the user chose by its heading, ascending or not. Name
// sorts as text (ignoring case), K, L* and Y by their exact values; rows with equal keys
// keep their order. Other columns leave the rows as they are.
bool IsSortColumn(int column);
void Sort(std::vector<Row>& rows, int column, bool ascending);

// The report's data cell of a row, with the CMYK values of the handbook table for coated
// paper looked up for its L*a*b*; scratch is reused between rows.
QString ReportDataCell(const Row& row, CompleteColor& scratch);

// What the report receives: four head lines, then one data cell per row; colour 0 the
// source swatch, colour 1 + i the colour of row i.
struct ReportData {
    QStringList lines;
    QVector<QColor> colours;
};
ReportData BuildReport(const QString& sourceSystem, const QString& sourceName, bool elevated,
                       const QString& comparisonSystem, const QColor& sourceSwatch, const std::vector<Row>& rows);

// The four lines of the descriptor of a selected row, joined by "\n".
QString Descriptor(const Row& row);

}
