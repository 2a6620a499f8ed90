/*
 * Records each PDFCanvas drawing call as a Call appended to calls, stamped with the current page,
 * and answers queries over that list in drawing order. Calls made before the first BeginPage carry
 * page -1.
 */
#include "platform/pdf/RecordingCanvas.h"

#include <QStringList>

RecordingCanvas::Call RecordingCanvas::started(Kind kind) const
{
    Call c;
    c.kind = kind;
    c.page = currentPage;
    return c;
}

void RecordingCanvas::recordShape(Kind kind, const Shape& shape)
{
    Call c = started(kind);
    c.shape = shape;
    calls.append(c);
}

void RecordingCanvas::BeginPage(double width, double height)
{
    // Incremented before stamping, so the first page's own entry and everything drawn on it carry
    // page 0, and pageCount() then returns 1.
    ++currentPage;
    Call c = started(Kind::Page);
    c.pageWidth = width;
    c.pageHeight = height;
    calls.append(c);
}

void RecordingCanvas::DrawText(const TextLine& line)
{
    Call c = started(Kind::Text);
    c.text = line;
    calls.append(c);
}

void RecordingCanvas::DrawImage(const QImage& image, double left, double top, double width, double height)
{
    Call c = started(Kind::Image);
    c.shape.Left = left;
    c.shape.Top = top;
    c.shape.Width = width;
    c.shape.Height = height;
    c.imageSize = image.size();
    // Only the centre pixel is kept, enough to tell pictures apart: for a 4 x 2 image that is
    // pixel (2, 1). A null image leaves sample as an invalid colour.
    if (!image.isNull())
        c.sample = image.pixelColor(image.width() / 2, image.height() / 2);
    calls.append(c);
}

void RecordingCanvas::DrawLine(double x1, double y1, double x2, double y2, double width, const QColor& colour,
                               int capStyle)
{
    Call c = started(Kind::Line);
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.width = width;
    c.colour = colour;
    c.capStyle = capStyle;
    calls.append(c);
}

void RecordingCanvas::DrawRect(const Shape& shape)
{
    recordShape(Kind::Rect, shape);
}

void RecordingCanvas::DrawRoundRect(const Shape& shape)
{
    recordShape(Kind::RoundRect, shape);
}

void RecordingCanvas::DrawOval(const Shape& shape)
{
    recordShape(Kind::Oval, shape);
}

QVector<RecordingCanvas::Call> RecordingCanvas::Of(Kind kind, int page) const
{
    QVector<Call> out;
    for (const Call& c : calls)
        if (c.kind == kind && (page < 0 || c.page == page))
            out.append(c);
    return out;
}

QStringList RecordingCanvas::Texts(int page) const
{
    // The page is passed on unchanged, so the default -1 collects texts from all pages.
    QStringList out;
    for (const Call& c : Of(Kind::Text, page))
        out.append(c.text.Text);
    return out;
}

const RecordingCanvas::Call* RecordingCanvas::FindText(const QString& text, int page) const
{
    // The pointer refers into calls and stays valid only while calls is not changed.
    for (const Call& c : calls)
        if (c.kind == Kind::Text && c.text.Text == text && (page < 0 || c.page == page))
            return &c;
    return nullptr;
}
