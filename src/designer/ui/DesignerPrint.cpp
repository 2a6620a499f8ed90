// The designer's printout: one sheet with the image's name and size, the recoloured picture fitted
// into the upper band, the colours used (a dot and a label each, five to a column) and the footer.
// The items go onto a print sheet in points from the paper's top-left corner and are drawn at
// the printer's resolution in the order they were added.
#include "designer/ui/wndColourDesigner.h"
#include "designer/PrintSheet.h"
#include "designer/ui/cvPainter.h"

#include <QPainter>
#include <QPrinter>

void wndColourDesigner::PrintImage()
{
    if (crtImage < 0 || !canvas()->model.HasPicture()) {
        ShowMessage(this, QStringLiteral("You must work on an image for this feature."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!PreparePrinter(printer, this))
        return;
    PrintImageTo(printer);
}

void wndColourDesigner::PrintImageTo(QPrinter& printer)
{
    printer.setFullPage(true);
    const QImage picture = canvas()->GetSavePicture();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole paper is the drawing surface: its corner is the origin.
    const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
    PrinterPage page;
    page.horizontalResolution = page.verticalResolution = printer.resolution();
    page.pageWidth = paper.width();
    page.pageHeight = paper.height();
    printSheet sheet;
    sheet.Constructor(&painter, page);
    sheet.InitOrigin(0, 0, 0, 0);
    const double pW = sheet.pWidth;
    const double pH = sheet.pHeight;

    const double W = picture.width(), H = picture.height();
    const double A = std::max(0.0, pH - 261 - 69);
    const double M = 481.276;
    double w, h;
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
    if (W < w && H < h) {
        w = W;
        h = H;
    }
    const QString& key = crtKey;
    const QImage& original = canvas()->model.thePicture;
    const QString arial = QStringLiteral("Arial");
    auto text = [&](const QString& content, double x, double y, int size, bool alignLeft, bool bold) {
        printerText t;
        t.Constructor(content, x, y, size, arial, Qt::black, alignLeft, false, bold);
        sheet.AddPrintObject(t);
    };
    text(QStringLiteral("ColourDesigner"), 57, 30, 12, true, true);
    text(key, pW - 57, 30, 12, false, true);
    text(QStringLiteral("Größe%1 x %2 Pixel").arg(original.width()).arg(original.height()), pW - 56, 43.8, 10, false,
         false);
    if (w > 0 && h > 0) {
        printerPicture p;
        p.Constructor(picture, (pW - w) / 2, (A - h) / 2 + 69, w, h);
        sheet.AddPrintObject(p);
    }
    text(QStringLiteral("Verwendete Farben"), 57, pH - 245.637, 10, true, false);
    // Regions that show the photograph again are not listed; the label is the colour's own,
    // whatever ":" it holds.
    canvas()->model.GetDaColaFoDaPrint();
    const QList<UsedColour> used = canvas()->model.UsedColours();
    for (int k = 0; k < used.size(); ++k) {
        const int c = k / 5, r = k % 5;
        text(used[k].label, 83 + 166.0 * c, pH - 189.387 + 35.0 * (r - 1), 10, true, false);
        printerPrimitive dot;
        dot.Constructor(6, 57 + 166.0 * c, pH - 196.37 + 35.0 * (r - 1), 20, 20, QColor::fromRgb(used[k].rgb), 0, 0);
        sheet.AddPrintObject(dot);
    }
    printerPrimitive rule;
    rule.Constructor(0, 57, pH - 55, pW - 57 - 57, 0, Qt::black, 1, 0);
    sheet.AddPrintObject(rule);
    text(QStringLiteral("TAVORIN 5.0 | ColourDesigner"), 57, pH - 49.5, 8, true, false);
    text(QStringLiteral("www.tavorin.example"), 57, pH - 40.137, 8, true, false);
    text(QStringLiteral("Software: TAVORIN Farbwerkstatt"), pW - 57, pH - 49.5, 8, false, false);
    sheet.Print();
    painter.end();
}
