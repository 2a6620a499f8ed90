/*
 * Renders a PDFDocument through any PDFCanvas and writes it out with HaruCanvas. Render walks the
 * pages in order, bracketing each with BeginPage and EndPage. RenderObject dispatches each object
 * by its variant type and descends into groups. Texts are broken into lines and placed here, so
 * the canvas only draws finished lines. ToPDFBytes sets the document information first and calls
 * Finish last, and SavePDF writes only a non-empty result.
 */
#include "platform/pdf/PDFDocument.h"

#include "platform/pdf/HaruCanvas.h"
#include "platform/pdf/StandardFontMetrics.h"
#include "platform/text/AtomicSave.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

// Copies the box, fill and stroke that rectangles, rounded rectangles and ovals share; the caller
// adds corners.
PDFCanvas::Shape ShapeOf(const PDFRectangle& r)
{
    PDFCanvas::Shape s;
    s.Left = r.Left;
    s.Top = r.Top;
    s.Width = r.Width;
    s.Height = r.Height;
    s.Fill = r.Fill;
    s.FillColor = r.FillColor;
    s.Stroke = r.Stroke;
    s.StrokeColor = r.StrokeColor;
    s.StrokeWidth = r.StrokeWidth;
    return s;
}

void RenderText(const PDFText& t, PDFCanvas& canvas)
{
    if (t.Text.isEmpty())
        return;
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    // Any of CRLF, CR or LF ends a line; "a\r\nb" gives two lines, not three.
    const QStringList lines = t.Text.split(lineEnds);
    const PDFCanvas::FontStyle style = StandardFontMetrics::StyleOf(t.Bold, t.Italic);
    // 1 centres on Left and 2 right-aligns to it; any other value means left alignment.
    const int alignment = (t.Alignment == 1 || t.Alignment == 2) ? t.Alignment : 0;
    // Left-aligned lines follow at the font's line height; centred and right-aligned
    // ones step by the size in whole points.
    const double step = alignment == 0 ? t.LineSpacing * StandardFontMetrics::LineHeight(style, t.Size)
                                       : std::trunc(t.LineSpacing * t.Size);
    // The first line's baseline is t.Top itself.
    double baseline = t.Top;
    for (const QString& line : lines) {
        PDFCanvas::TextLine out;
        out.Text = line;
        out.Style = style;
        out.Size = t.Size;
        out.AnchorX = t.Left;
        out.Alignment = alignment;
        out.Baseline = baseline;
        out.Colour = t.FillColor;
        out.Left = t.Left;
        if (alignment != 0) {
            const double w = StandardFontMetrics::TextWidth(line, style, t.Size);
            // Example: a 60 point wide line at Left 100 starts at 70 when centred and at 40 when
            // right-aligned.
            out.Left = alignment == 1 ? t.Left - w / 2 : t.Left - w;
        }
        // Empty lines draw nothing but still advance the baseline, keeping blank lines in the
        // text.
        if (!line.isEmpty())
            canvas.DrawText(out);
        baseline += step;
    }
}

}

void PDFDocument::RenderObject(const PDFObject& object, PDFCanvas& canvas)
{
    if (const auto* t = std::get_if<PDFText>(&object)) {
        RenderText(*t, canvas);
    } else if (const auto* p = std::get_if<PDFPictureImage>(&object)) {
        canvas.DrawImage(p->Image, p->Left, p->Top, p->DisplayWidth, p->DisplayHeight);
    } else if (const auto* rr = std::get_if<PDFRoundRectangle>(&object)) {
        PDFCanvas::Shape s = ShapeOf(*rr);
        s.CornerWidth = rr->CornerWidth;
        s.CornerHeight = rr->CornerHeight;
        canvas.DrawRoundRect(s);
    } else if (const auto* o = std::get_if<PDFOval>(&object)) {
        canvas.DrawOval(ShapeOf(*o));
    } else if (const auto* r = std::get_if<PDFRectangle>(&object)) {
        canvas.DrawRect(ShapeOf(*r));
    } else if (const auto* l = std::get_if<PDFLine>(&object)) {
        canvas.DrawLine(l->PointA.x(), l->PointA.y(), l->PointB.x(), l->PointB.y(), l->StrokeWidth, l->StrokeColor,
                        l->LineCapStyle);
    } else if (const auto* g = std::get_if<std::shared_ptr<PDFGroup>>(&object)) {
        // A null group draws nothing.
        if (*g)
            for (const PDFObject& member : (*g)->Objects)
                RenderObject(member, canvas);
    }
}

void PDFDocument::Render(PDFCanvas& canvas) const
{
    for (const PDFPagePtr& page : Pages) {
        // A null page is skipped and produces no page.
        if (!page)
            continue;
        canvas.BeginPage(page->PhysicalWidth, page->PhysicalHeight);
        for (const PDFObject& object : page->Objects)
            RenderObject(object, canvas);
        canvas.EndPage();
    }
}

QByteArray PDFDocument::ToPDFBytes(QString* error) const
{
    HaruCanvas writer;
    writer.SetInfo(Author, Title, Subject, CreatorApp, ProducerApp);
    Render(writer);
    if (Pages.isEmpty()) {
        // A PDF needs at least one page.
        writer.BeginPage(595, 842);
        writer.EndPage();
    }
    return writer.Finish(error);
}

bool PDFDocument::SavePDF(const QString& path, QString* error) const
{
    const QByteArray bytes = ToPDFBytes(error);
    // Finish has already filled error; nothing is written to path.
    if (bytes.isEmpty())
        return false;
    return AtomicSave::Save(path, bytes, error);
}
