#pragma once
#include "platform/pdf/PDFCanvas.h"

#include <QString>
#include <QVector>

// Keeps every drawing call, so layouts can be checked to the point without a file.
class RecordingCanvas : public PDFCanvas {
public:
    enum class Kind { Page, Text, Image, Line, Rect, RoundRect, Oval };

    struct Call {
        Kind kind = Kind::Page;
        int page = -1;              // 0-based page the call was made on
        TextLine text;              // Text
        Shape shape;                // Rect, RoundRect, Oval; Image uses Left/Top/Width/Height
        QSize imageSize;            // Image: pixel size of the picture
        QColor sample;              // Image: the pixel at the picture's centre
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;   // Line
        QColor colour;              // Line
        int capStyle = 0;           // Line
        double pageWidth = 0, pageHeight = 0;             // Page
    };

    void BeginPage(double width, double height) override;
    void EndPage() override {}
    void DrawText(const TextLine& line) override;
    void DrawImage(const QImage& image, double left, double top, double width, double height) override;
    void DrawLine(double x1, double y1, double x2, double y2, double width, const QColor& colour,
                  int capStyle) override;
    void DrawRect(const Shape& shape) override;
    void DrawRoundRect(const Shape& shape) override;
    void DrawOval(const Shape& shape) override;

    QVector<Call> calls;
    int pageCount() const { return currentPage + 1; }

    // Calls of one kind on one page (page -1: every page), in drawing order.
    QVector<Call> Of(Kind kind, int page = -1) const;
    // The texts of one page in drawing order.
    QStringList Texts(int page = -1) const;
    // The first text call whose text equals the given one, or nullptr.
    const Call* FindText(const QString& text, int page = -1) const;

private:
    // A call of the kind on the current page, to be filled in and appended.
    Call started(Kind kind) const;
    void recordShape(Kind kind, const Shape& shape);

    int currentPage = -1;
};
