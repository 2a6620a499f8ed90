/*
 * ChartBook collects an A4 PDF page by page. NewPage appends a 595 by 842 point page and draws its
 * header block. Text, Patch and Rule then each append one element to whichever page is last, so
 * NewPage has to come before any drawing. Save adds the source line and page count to each page
 * only at the end, when the total is known, and then hands the document to SavePDF.
 */
#include "ChartPages.h"

namespace {
const QColor kHead(85, 90, 85);
const QColor kRule(96, 106, 125);
}

QColor Cmyk(double c, double m, double y, double k)
{
    // QColor takes fractions from 0 to 1, so a CMYK percentage of 40 becomes 0.4.
    return QColor::fromCmykF(float(c / 100.0), float(m / 100.0), float(y / 100.0), float(k / 100.0));
}

ChartBook::ChartBook(const QString& title, const QString& source) : title(title), source(source)
{
    doc.Author = QStringLiteral("TAVORIN Farbreferenz");
    doc.Title = title;
    doc.Subject = QStringLiteral("TAVORIN Testdatei");
    doc.CreatorApp = doc.ProducerApp = QStringLiteral("TAVORIN");
}

PDFPage& ChartBook::NewPage(const QString& subtitle)
{
    doc.AppendPage(std::make_shared<PDFPage>(595, 842));
    Text(QStringLiteral("TAVORIN • Testdatei"), 57, 30, 8, false, 0, kRule);
    Text(title, 57, 42, 16, true, 0, kHead);
    Text(subtitle, 57, 62, 9, false, 0, QColor(0, 0, 0));
    Rule(57, 78, 538, 78, 1.5, kRule);
    Rule(57, 800, 538, 800, 1, kRule);
    return *doc.Pages.back();
}

void ChartBook::Text(const QString& text, double x, double y, double size, bool bold, int alignment,
                     const QColor& colour)
{
    PDFText t;
    t.Text = text;
    t.Left = x;
    // Top is moved down by the font size: the title at y 42 with size 16 gets Top 58, and the
    // footer at 806 gets 812.5.
    t.Top = y + size;
    t.Size = size;
    t.Bold = bold;
    t.Alignment = alignment;
    t.FillColor = colour;
    doc.Pages.back()->Append(t);
}

void ChartBook::Patch(double x, double y, double w, double h, const QColor& fill)
{
    PDFRectangle r;
    r.Left = x;
    r.Top = y;
    r.Width = w;
    r.Height = h;
    r.Fill = true;
    r.FillColor = fill;
    r.Stroke = true;
    r.StrokeColor = QColor(160, 160, 160);
    r.StrokeWidth = 0.25;
    doc.Pages.back()->Append(r);
}

void ChartBook::Rule(double x1, double y1, double x2, double y2, double width, const QColor& colour)
{
    PDFLine l;
    l.PointA = QPointF(x1, y1);
    l.PointB = QPointF(x2, y2);
    l.StrokeWidth = width;
    l.StrokeColor = colour;
    doc.Pages.back()->Append(l);
}

bool ChartBook::Save(const QString& path, QString* error)
{
    // The total is read once before the loop, so every footer shows the same count, for example
    // Seite 2 von 3.
    const int count = doc.Pages.size();
    for (int i = 0; i < count; ++i) {
        PDFText src;
        src.Text = source;
        src.Left = 57;
        src.Size = 6.5;
        src.Top = 806 + 6.5;
        src.FillColor = kRule;
        doc.Pages[i]->Append(src);
        PDFText number = src;
        number.Text = QStringLiteral("Seite %1 von %2").arg(i + 1).arg(count);
        number.Left = 538;
        number.Alignment = 2;
        doc.Pages[i]->Append(number);
    }
    return doc.SavePDF(path, error);
}
