#pragma once
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>
#include <memory>
#include <variant>

// The objects a report page is built from. Coordinates are points on the page with
// the origin at the top-left corner and y growing downwards; the writer turns them
// into PDF user space. Property names follow the report code that sets them.

// Text in a standard Helvetica face. Top is the first baseline; Left is the anchor of
// the alignment (0 begins at Left, 1 is centred on it, 2 ends at it, anything else
// as 0). Line ends (CR, LF, CR LF) start new lines; nothing is wrapped.
struct PDFText {
    QString Text;
    QString Font = QStringLiteral("Helvetica");
    double Size = 12;
    double Left = 0;
    double Top = 0;
    bool Bold = false;
    bool Italic = false;
    int Alignment = 0;
    QColor FillColor = QColor(0, 0, 0);
    double LineSpacing = 1;
};

// A picture stretched to the box (Left, Top) .. (Left + DisplayWidth, Top + DisplayHeight),
// stored in the file as a JPEG image.
struct PDFPictureImage {
    QImage Image;
    double Left = 0;
    double Top = 0;
    double DisplayWidth = 0;
    double DisplayHeight = 0;
    int ImageFormat = 1;
};

// Shapes stroke and do not fill until told otherwise. A stroke width of 0 is the
// thinnest line the output device can draw.
struct PDFRectangle {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    QColor FillColor = QColor(255, 255, 255);
    QColor StrokeColor = QColor(0, 0, 0);
    double StrokeWidth = 1;
    bool Fill = false;
    bool Stroke = true;
};

// Each corner is one curve reaching CornerWidth points along the horizontal edge and
// CornerHeight points along the vertical edge from the corner point.
struct PDFRoundRectangle : PDFRectangle {
    int CornerWidth = 0;
    int CornerHeight = 0;
};

// The ellipse inscribed in the box.
struct PDFOval : PDFRectangle {};

// LineCapStyle 0 is a butt end, 1 round, 2 projecting square.
struct PDFLine {
    QPointF PointA;
    QPointF PointB;
    QColor StrokeColor = QColor(0, 0, 0);
    double StrokeWidth = 1;
    int LineCapStyle = 0;
};

class PDFGroup;
using PDFObject = std::variant<PDFText, PDFPictureImage, PDFRectangle, PDFRoundRectangle, PDFOval, PDFLine,
                               std::shared_ptr<PDFGroup>>;

// Several objects appended to a page as one; they paint where the group is appended.
class PDFGroup {
public:
    void Append(PDFObject object) { Objects.append(std::move(object)); }
    QVector<PDFObject> Objects;
};

// One page; objects paint in the order they are appended.
class PDFPage {
public:
    PDFPage(double width = 595, double height = 842) : PhysicalWidth(width), PhysicalHeight(height) {}
    void Append(PDFObject object) { Objects.append(std::move(object)); }

    double PhysicalWidth;
    double PhysicalHeight;
    double MarginLeft = 0;
    double MarginRight = 0;
    double MarginTop = 0;
    double MarginBottom = 0;
    QVector<PDFObject> Objects;
};
using PDFPagePtr = std::shared_ptr<PDFPage>;
