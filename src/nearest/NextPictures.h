#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <array>

class QPainter;

// Pictures of the nearest-colour results: the half-disc of the report and the
// panel, the clipboard chips and the circular sample.
namespace NextPictures {

// 450 x 900, white around a half-disc of radius 448 on the middle of the left edge.
// Three-result form: sectors for results 0, 1, 2 from top to bottom, split by white
// lines leaving the centre at slope 0.5773 (to 190 and 709 on the right edge).
// Single-colour form (optimum): the whole half-disc in result 0's colour.
// Over either, an inner half-disc of radius 225 in the input colour with a white rim.
QImage HalfDisc(const std::array<QColor, 3>& results, const QColor& input, bool optimum);
// The same drawn into a kept picture, which is made only when it has another size or
// format (and detached when shared).
void HalfDisc(QImage& into, const std::array<QColor, 3>& results, const QColor& input, bool optimum);
// The same half-disc drawn straight at the size it is shown: its geometry scaled from
// 450 x 900 onto target and antialiased, so that it looks like the picture scaled down
// smoothly, without making the full-size picture.
void HalfDisc(QPainter& g, const QRectF& target, const std::array<QColor, 3>& results, const QColor& input, bool optimum);

// The white around the half-disc, in the coordinates of the 450 x 900 picture: the picture's
// rectangle less the circle of radius 448 about (0, 450).
QPainterPath OutsideOfDisc();

// Copy formats of a chip. The second text is drawn for formats 2 to 4.
enum ChipFormat { ChipSample = 0, ChipName = 1, ChipNameSecond = 2, ChipNameRGB = 3, ChipNameTwoLines = 4 };

// 200 x 100 swatch with white strips for the name and the second text (format 4:
// two lines joined by "\n").
QImage Chip(const QColor& colour, int format, const QString& name, const QString& second);

// The circular sample of the optimum layout: a 60 x 60 grey square with a 52-pixel
// disc in the colour, shown through a round mask (transparent outside the circle).
QImage Sample(const QColor& colour);

// The line end that joins the lines of the result texts.
inline const QString LineEnd = QStringLiteral("\n");

// The part of a text before its first line end (the whole text when it has none).
QString FirstLine(const QString& text);
// The part after the first line end (empty when it has none).
QString SecondLine(const QString& text);

// The panel's text font: the system font at 10 pixels.
QFont SystemFont(bool bold = false);

}
