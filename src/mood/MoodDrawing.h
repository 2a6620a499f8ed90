#pragma once
#include <QImage>
#include <QPolygonF>
#include <QRgb>
#include <QSize>
#include <QVector>

class QPainter;

// The six mood drawings of a colour combination, drawn with QPainter so that they need no
// window: the screen drawing of the mood canvas and the square picture of the PDF report.
//
// Moods: 0 horizontal stripes, 1 vertical stripes, 2 nested rectangles, 3 concentric discs,
// 4 pie, 5 moiré; any other value draws no mood. Colours are drawn in list order, so later
// ones cover earlier ones where they overlap.
//
// The screen drawing works in the unit square from -1 to 1 on both axes (y up, (0, 0) in the
// middle) stretched over the whole canvas, so the discs and the pie correct their radii by
// the canvas's proportions to stay round in pixels. Antialiasing stays off: the moiré is the
// aliasing of one-pixel lines, and the bands meet without blended seams.
namespace MoodDrawing {

// The picture of the report is this many pixels square (181 points at three pixels each).
inline constexpr int PictureSide = 543;
// The grey of the frame line along the bottom and right edges of the screen drawing.
inline constexpr int FrameGrey = 148;
// Moiré: the step of the line pairs' offset in the unit square; 626 pairs from -1 to 1.
inline constexpr double MoireStep = 0.0032;

// The mood over a canvas of the given size, then the frame line. Nothing is cleared first.
void DrawTheMood(QPainter& g, QSize size, const QVector<QRgb>& colours, int moodType);
// The drawing of an empty combination: light grey with a lighter cross, no frame line.
void DrawNoColors(QPainter& g, QSize size);
// The whole canvas: DrawNoColors without colours, else DrawTheMood.
void Draw(QPainter& g, QSize size, const QVector<QRgb>& colours, int moodType);

// The elliptic sector (centre, radii, start and sweep in degrees, counter-clockwise from
// 3 o'clock in the unit square) as the fan of `segments` triangles it is made of: the centre
// followed by the segments + 1 points on the arc.
QPolygonF Arc(double cx, double cy, double rx, double ry, double startDegrees, double sweepDegrees, int segments);
// The whole ellipse as `segments` points on its outline, starting at angle 0.
QPolygonF Circle(double cx, double cy, double rx, double ry, int segments);

// Radii of mood 3 (disc i of n) and of mood 4 on a canvas of the given size, in the unit
// square: x and y.
QPointF DiscRadii(QSize size, int n, int i);
QPointF PieRadii(QSize size);
// Triangles per pie slice of n colours: the whole part of half the slice angle, at least 1.
int PieSegments(int n);

// The report picture: PictureSide x PictureSide, ARGB32, white where no mood is drawn. The
// mood is drawn on a square of n * floor(543 / n) pixels (whole-pixel bands) and scaled up.
// No colours, more than 543 colours or a mood outside 0 to 5 give the blank picture.
QImage GetPDFPicture(const QVector<QRgb>& colours, int moodType);

}
