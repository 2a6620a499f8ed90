// The designer's printout: one sheet with the image's name and size, the recoloured picture fitted
// into the upper band, the colours used (a dot and a label each, five to a column) and the footer.
// Positions are points from the paper's top-left corner, drawn at the printer's resolution.
#include "designer/wndColourDesigner.h"
#include "designer/core/PicFiles.h"
#include "designer/cvPainter.h"

#include <QPainter>
#include <QPrinter>

namespace {

// Wraps a QPainter so that positions and sizes are given in points and multiplied by z when drawn;
// for a 600 dpi printer z is 600 / 72, about 8.33 device pixels per point.
class Sheet {
public:
    Sheet(QPainter& painter, double zoom) : p(painter), z(zoom) {}

    void textLeft(double x, double y, double size, bool bold, const QString& text)
    {
        setFont(size, bold);
        // y names the top of the text; adding the ascent moves it to the baseline that QPainter
        // expects.
        p.drawText(QPointF(x * z, y * z + p.fontMetrics().ascent()), text);
    }
    void textRight(double x, double y, double size, bool bold, const QString& text)
    {
        setFont(size, bold);
        // Right-aligns the text so that it ends at x.
        const double w = p.fontMetrics().horizontalAdvance(text);
        p.drawText(QPointF(x * z - w, y * z + p.fontMetrics().ascent()), text);
    }
    void line(double x1, double y1, double x2, double y2, double pen)
    {
        p.setPen(QPen(Qt::black, pen * z));
        p.drawLine(QPointF(x1 * z, y1 * z), QPointF(x2 * z, y2 * z));
    }
    void dot(double x, double y, double w, double h, const QColor& c)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(x * z, y * z, w * z, h * z));
        // The brush is reset so that later shapes are not filled.
        p.setBrush(Qt::NoBrush);
    }
    void picture(double x, double y, double w, double h, const QImage& image)
    {
        p.drawImage(QRectF(x * z, y * z, w * z, h * z), image);
    }

private:
    void setFont(double size, bool bold)
    {
        QFont f(QStringLiteral("Arial"));
        // Sizes become pixel sizes at printer resolution, and never less than 1, so a tiny size
        // still gives a usable font.
        f.setPixelSize(std::max(1, static_cast<int>(size * z)));
        f.setBold(bold);
        p.setFont(f);
        p.setPen(Qt::black);
    }
    QPainter& p;
    double z;
};

}

void wndColourDesigner::PrintImage()
{
    if (crtImage < 0 || !canvas()->model.HasPicture()) {
        ShowMessage(this, QStringLiteral("You must work on an image for this feature."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // When PreparePrinter answers false, printing ends without a message.
    if (!PreparePrinter(printer, this))
        return;
    PrintImageTo(printer);
}

void wndColourDesigner::PrintImageTo(QPrinter& printer)
{
    // Full-page mode puts the origin at the paper's corner, which matches the point coordinates
    // used below.
    printer.setFullPage(true);
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Point);
    const double pW = paper.width();
    const double pH = paper.height();
    const QImage picture = canvas()->GetSavePicture();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Sheet sheet(painter, printer.resolution() / 72.0);

    const double W = picture.width(), H = picture.height();
    // Height of the picture band: the paper minus 69 points above it and 261 below it. For A4
    // portrait, 841.89 points high, A = 511.89.
    const double A = std::max(0.0, pH - 261 - 69);
    const double M = 481.276;
    double w, h;
    // Fits the picture into M wide by A high, keeping its proportions. With A = 511.89, a 1000 x
    // 2000 picture gives w = 255.9 and h = 511.89, while a 2000 x 1000 picture gives w = 481.276
    // and h = 240.6, which fits under A.
    if (W < H) {
        w = (A / H) * W;
        h = A;
        if (M < w) {
            h = (M / W) * H;
            w = M;
        }
    } else {
        w = M;
        h = (M / W) * H;
        if (A < h) {
            h = A;
            w = (A / H) * W;
        }
    }
    // A picture smaller than the box in both directions prints at one point per pixel instead of
    // being enlarged.
    if (W < w && H < h) {
        w = W;
        h = H;
    }
    // An index past the list leaves the name empty.
    const QString key = crtImage < PicFiles::imgFiles.count() ? PicFiles::imgFiles.keys.at(crtImage) : QString();
    const QImage& original = canvas()->model.thePicture;
    sheet.textLeft(57, 30, 12, true, QStringLiteral("ColourDesigner"));
    sheet.textRight(pW - 57, 30, 12, true, key);
    sheet.textRight(pW - 56, 43.8, 10, false,
                    QStringLiteral("Größe%1 x %2 Pixel").arg(original.width()).arg(original.height()));
    if (w > 0 && h > 0)
        sheet.picture((pW - w) / 2, (A - h) / 2 + 69, w, h, picture);
    sheet.textLeft(57, pH - 245.637, 10, false, QStringLiteral("Verwendete Farben"));
    // Regions that show the photograph again are not listed; the label is the colour's own,
    // whatever ":" it holds.
    canvas()->model.GetDaColaFoDaPrint();
    // GetDaColaFoDaPrint above runs for what it stores in DaColorsToPrint; its returned text is
    // unused, and the printed list comes from UsedColours.
    const QList<UsedColour> used = canvas()->model.UsedColours();
    for (int k = 0; k < used.size(); ++k) {
        // Five entries go in each column, with columns 166 points apart. For example, k = 7 is
        // column 1, row 2: the label is at x 249, the dot at x 223, and y is 35 points below the
        // row-1 line. Row 0 sits 35 points above that line.
        const int c = k / 5, r = k % 5;
        sheet.textLeft(83 + 166.0 * c, pH - 189.387 + 35.0 * (r - 1), 10, false, used[k].label);
        sheet.dot(57 + 166.0 * c, pH - 196.37 + 35.0 * (r - 1), 20, 20, QColor::fromRgb(used[k].rgb));
    }
    sheet.line(57, pH - 55, pW - 57, pH - 55, 1);
    sheet.textLeft(57, pH - 49.5, 8, false, QStringLiteral("TAVORIN 5.0 | ColourDesigner"));
    sheet.textLeft(57, pH - 40.137, 8, false, QStringLiteral("www.tavorin.example"));
    sheet.textRight(pW - 57, pH - 49.5, 8, false, QStringLiteral("Software: TAVORIN Farbwerkstatt"));
    painter.end();
}
