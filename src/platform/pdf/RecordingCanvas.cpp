#include "platform/pdf/RecordingCanvas.h"

#include <QStringList>

void RecordingCanvas::BeginPage(double width, double height)
{
    ++currentPage;
    Call c;
    c.kind = Kind::Page;
    c.page = currentPage;
    c.pageWidth = width;
    c.pageHeight = height;
    calls.append(c);
}

void RecordingCanvas::DrawText(const TextLine& line)
{
    Call c;
    c.kind = Kind::Text;
    c.page = currentPage;
    c.text = line;
    calls.append(c);
}

void RecordingCanvas::DrawImage(const QImage& image, double left, double top, double width, double height)
{
    Call c;
    c.kind = Kind::Image;
    c.page = currentPage;
    c.shape.Left = left;
    c.shape.Top = top;
    c.shape.Width = width;
    c.shape.Height = height;
    c.imageSize = image.size();
    if (!image.isNull())
        c.sample = image.pixelColor(image.width() / 2, image.height() / 2);
    calls.append(c);
}

void RecordingCanvas::DrawLine(double x1, double y1, double x2, double y2, double width, const QColor& colour,
                               int capStyle)
{
    Call c;
    c.kind = Kind::Line;
    c.page = currentPage;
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
    Call c;
    c.kind = Kind::Rect;
    c.page = currentPage;
    c.shape = shape;
    calls.append(c);
}

void RecordingCanvas::DrawRoundRect(const Shape& shape)
{
    Call c;
    c.kind = Kind::RoundRect;
    c.page = currentPage;
    c.shape = shape;
    calls.append(c);
}

void RecordingCanvas::DrawOval(const Shape& shape)
{
    Call c;
    c.kind = Kind::Oval;
    c.page = currentPage;
    c.shape = shape;
    calls.append(c);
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
    QStringList out;
    for (const Call& c : Of(Kind::Text, page))
        out.append(c.text.Text);
    return out;
}

const RecordingCanvas::Call* RecordingCanvas::FindText(const QString& text, int page) const
{
    for (const Call& c : calls)
        if (c.kind == Kind::Text && c.text.Text == text && (page < 0 || c.page == page))
            return &c;
    return nullptr;
}
