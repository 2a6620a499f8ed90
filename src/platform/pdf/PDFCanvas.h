#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// The drawing calls a document is rendered through. Coordinates are page points,
// origin top left, y down. A text arrives one line at a time, already placed: Left is
// where the line begins, Baseline its baseline; AnchorX and Alignment say how Left was
// found. Colours in QColor::Cmyk spec are CMYK colours, all others RGB.
class PDFCanvas {
public:
    enum class FontStyle { Plain, Bold, Italic, BoldItalic };

    struct TextLine {
        QString Text;
        FontStyle Style = FontStyle::Plain;
        double Size = 12;
        double AnchorX = 0;
        int Alignment = 0;
        double Left = 0;
        double Baseline = 0;
        QColor Colour;
    };

    struct Shape {
        double Left = 0, Top = 0, Width = 0, Height = 0;
        bool Fill = false;
        QColor FillColor;
        bool Stroke = true;
        QColor StrokeColor;
        double StrokeWidth = 1;
        double CornerWidth = 0, CornerHeight = 0;   // rounded rectangles only
    };

    virtual ~PDFCanvas() = default;

    virtual void BeginPage(double width, double height) = 0;
    virtual void EndPage() = 0;
    virtual void DrawText(const TextLine& line) = 0;
    virtual void DrawImage(const QImage& image, double left, double top, double width, double height) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, double width, const QColor& colour,
                          int capStyle) = 0;
    virtual void DrawRect(const Shape& shape) = 0;
    virtual void DrawRoundRect(const Shape& shape) = 0;
    virtual void DrawOval(const Shape& shape) = 0;
};
