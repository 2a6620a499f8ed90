/*
 * Composes and draws one printed page. printSheet::Constructor runs first: it takes the painter
 * and turns the printer's resolution into a zoom from points to device units. InitOrigin then
 * moves the origin by the margins. AddPrintObject stores each text, shape or picture in its own
 * list and appends a "kind:index" entry to zOrder. Print replays zOrder, handing each item the
 * sheet's Placement to the PrinterExtends helpers, which convert points and set pen or brush on
 * the one shared painter.
 */
#include "designer/PrintSheet.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace PrinterExtends {

namespace {

// Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
int whole(double v) { return static_cast<int>(v); }

QRect deviceRect(double x, double y, double w, double h, const Placement& at)
{
    return QRect(DeviceX(x, at), DeviceY(y, at), DeviceSize(w, at), DeviceSize(h, at));
}

// Outlines use the surface's pen in the drawing colour; fills use the drawing colour alone.
void outline(QPainter& g)
{
    g.setBrush(Qt::NoBrush);
}

void fill(QPainter& g)
{
    // The brush takes the pen's colour, so the colour must be on the pen before the call; the pen
    // is removed so that fills get no border.
    g.setBrush(g.pen().color());
    g.setPen(Qt::NoPen);
}

// Runs draw with a pen of the given width in points, then puts the surface's pen back.
template <typename Draw>
void withPenWidth(QPainter& g, double penWidth, const Placement& at, Draw draw)
{
    // Only the pen is put back; the brush stays cleared by outline.
    const QPen kept = g.pen();
    QPen pen = kept;
    // Width in device units, truncated: 0.5 pt at 300 dpi (zoom 4.1667) gives 2, and a result of 0
    // is Qt's one-pixel cosmetic pen.
    pen.setWidth(whole(penWidth * at.zoom));
    // Flat caps end a line exactly at its end points, and miter joins keep rectangle corners
    // square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    g.setPen(pen);
    outline(g);
    draw();
    g.setPen(kept);
}

}

// Example at zoom 4.1667 with dLeft 18: x 36 gives (36 + 18) x 4.1667 = 225.
int DeviceX(double x, const Placement& at) { return whole((x + at.dLeft) * at.zoom); }
int DeviceY(double y, const Placement& at) { return whole((y + at.dTop) * at.zoom); }
int DeviceSize(double size, const Placement& at) { return whole(size * at.zoom); }

QPoint TextOrigin(QPainter& g, const printerText& text, const Placement& at, bool alignLeft)
{
    QFont font(text.prnFont);
    // At least one pixel, so a zero or tiny size still gives a usable font.
    const int S = std::max(1, whole(at.zoom * text.prnSize));
    font.setPixelSize(S);
    font.setItalic(text.prnItalic);
    font.setBold(text.prnBold);
    g.setFont(font);
    QPen pen = g.pen();
    pen.setColor(text.prnColor);
    g.setPen(pen);
    const QFontMetrics metrics = g.fontMetrics();
    const int A = metrics.ascent();
    const double x = at.zoom * (text.prnPosX + at.dLeft) - (alignLeft ? 0 : metrics.horizontalAdvance(text.prnText));
    // With S 50 and A 40, the baseline lies 30 device units below the scaled position.
    return QPoint(whole(x), whole(at.zoom * (text.prnPosY + at.dTop) + A - (S - A)));
}

void prnDrawLine(QPainter& g, double x1, double y1, double x2, double y2, const Placement& at, double penWidth)
{
    withPenWidth(g, penWidth, at, [&] {
        g.drawLine(QPoint(DeviceX(x1, at), DeviceY(y1, at)), QPoint(DeviceX(x2, at), DeviceY(y2, at)));
    });
}

void prnDrawRect(QPainter& g, double x, double y, double w, double h, const Placement& at, double penWidth)
{
    withPenWidth(g, penWidth, at, [&] { g.drawRect(deviceRect(x, y, w, h, at)); });
}

void prnFillRect(QPainter& g, double x, double y, double w, double h, const Placement& at)
{
    g.save();
    fill(g);
    g.drawRect(deviceRect(x, y, w, h, at));
    g.restore();
}

void prnDrawRoundRect(QPainter& g, double x, double y, double w, double h, double ovalWidth, double ovalHeight,
                      const Placement& at)
{
    g.save();
    outline(g);
    // Qt takes radii, so the scaled oval sizes are halved: an oval width of 12 pt at zoom 2 gives
    // a radius of 12.
    g.drawRoundedRect(deviceRect(x, y, w, h, at), DeviceSize(ovalWidth, at) / 2.0,
                      DeviceSize(ovalHeight, at) / 2.0);
    g.restore();
}

void prnFillRoundRect(QPainter& g, double x, double y, double w, double h, double ovalWidth, double ovalHeight,
                      const Placement& at)
{
    g.save();
    fill(g);
    g.drawRoundedRect(deviceRect(x, y, w, h, at), DeviceSize(ovalWidth, at) / 2.0,
                      DeviceSize(ovalHeight, at) / 2.0);
    g.restore();
}

void prnDrawOval(QPainter& g, double x, double y, double w, double h, const Placement& at)
{
    g.save();
    outline(g);
    g.drawEllipse(deviceRect(x, y, w, h, at));
    g.restore();
}

void prnFillOval(QPainter& g, double x, double y, double w, double h, const Placement& at)
{
    g.save();
    fill(g);
    g.drawEllipse(deviceRect(x, y, w, h, at));
    g.restore();
}

void prnDrawPicture(QPainter& g, const QImage& picture, double x, double y, double w, double h, const Placement& at)
{
    // The picture is stretched to the rectangle; its proportions are not kept.
    g.drawImage(deviceRect(x, y, w, h, at), picture);
}

void prnDrawTextLeft(QPainter& g, const printerText& text, const Placement& at)
{
    g.drawText(TextOrigin(g, text, at, true), text.prnText);
}

void prnDrawTextRight(QPainter& g, const printerText& text, const Placement& at)
{
    g.drawText(TextOrigin(g, text, at, false), text.prnText);
}

}

using namespace PrinterExtends;

void printerText::Constructor(const QString& text, double x, double y, int size, const QString& font,
                              const QColor& colour, bool alignLeft, bool italic, bool bold)
{
    prnText = text;
    prnPosX = x;
    prnPosY = y;
    prnSize = size;
    prnFont = font;
    prnColor = colour;
    prnAlignLeft = alignLeft;
    prnItalic = italic;
    prnBold = bold;
}

void printerText::Print(QPainter& g, const PrinterExtends::Placement& at) const
{
    if (prnAlignLeft)
        prnDrawTextLeft(g, *this, at);
    else
        prnDrawTextRight(g, *this, at);
}

void printerPrimitive::Constructor(int type, double left, double top, double width, double height,
                                   const QColor& colour, double a, double b)
{
    gType = type;
    x = left;
    y = top;
    // A line's extent becomes its end point: left 10 and width 20 give w 30, while other kinds
    // keep width and height as given.
    w = type == 0 ? left + width : width;
    h = type == 0 ? top + height : height;
    fColor = colour;
    wa = a;
    ha = b;
}

void printerPrimitive::Print(QPainter& g, const PrinterExtends::Placement& at) const
{
    // The colour is set on the shared pen and stays there after this item is drawn.
    QPen pen = g.pen();
    pen.setColor(fColor);
    g.setPen(pen);
    switch (gType) {
    case 0:
        prnDrawLine(g, x, y, w, h, at, wa);
        break;
    case 1:
        prnDrawRect(g, x, y, w, h, at, wa);
        break;
    case 2:
        prnFillRect(g, x, y, w, h, at);
        break;
    case 3:
        prnDrawRoundRect(g, x, y, w, h, wa, ha, at);
        break;
    case 4:
        prnFillRoundRect(g, x, y, w, h, wa, ha, at);
        break;
    case 5:
        prnDrawOval(g, x, y, w, h, at);
        break;
    case 6:
        prnFillOval(g, x, y, w, h, at);
        break;
    default:
        break;
    }
}

void printerPicture::Constructor(const QImage& picture, double left, double top, double width, double height)
{
    // The stored copy is RGB32, so the picture prints opaque.
    thePicture = picture.convertToFormat(QImage::Format_RGB32);
    x = left;
    y = top;
    w = width;
    h = height;
}

void printerPicture::Print(QPainter& g, const PrinterExtends::Placement& at) const
{
    if (!thePicture.isNull())
        prnDrawPicture(g, thePicture, x, y, w, h, at);
}

void printSheet::Constructor(QPainter* painter, const PrinterPage& page)
{
    g = painter;
    // Without a painter, or with a resolution of zero or less, zoom, paper offset and page size
    // keep their earlier values.
    if (!g || page.horizontalResolution <= 0 || page.verticalResolution <= 0)
        return;
    // Device units per point: 300 dpi gives 4.1667.
    pZoom = page.horizontalResolution / 72;
    // The paper's corner offset in whole points: 150 device units at 300 dpi give 36.
    bLeft = static_cast<int>(page.pageLeft / page.horizontalResolution * 72);
    bTop = static_cast<int>(page.pageTop / page.verticalResolution * 72);
    // Page size in whole points: 2480 device units at zoom 4.1667 give 595.
    pWidth = static_cast<int>(page.pageWidth / pZoom);
    pHeight = static_cast<int>(page.pageHeight / pZoom);
    QPen pen = g->pen();
    // The default pen is one point wide, truncated: 4 device units at 300 dpi.
    pen.setWidth(static_cast<int>(pZoom * 1));
    g->setPen(pen);
}

void printSheet::AddPrintObject(const printerText& item)
{
    prnTexts.append(item);
    // The index is the item's position in its list, so the first text gives "t:0".
    zOrder.append(QStringLiteral("t:%1").arg(prnTexts.size() - 1));
}

void printSheet::AddPrintObject(const printerPrimitive& item)
{
    prnPrimitives.append(item);
    zOrder.append(QStringLiteral("g:%1").arg(prnPrimitives.size() - 1));
}

void printSheet::AddPrintObject(const printerPicture& item)
{
    prnPictures.append(item);
    zOrder.append(QStringLiteral("p:%1").arg(prnPictures.size() - 1));
}

void printSheet::InitOrigin(double left, double top, double right, double bottom)
{
    // The origin is set anew from the paper offset on each call, while the size below shrinks
    // again each time.
    dLeft = left + bLeft;
    dTop = top + bTop;
    // Example: a 595-point page with 36-point side margins keeps 523.
    pWidth = static_cast<int>(pWidth - right - left);
    pHeight = static_cast<int>(pHeight - bottom - top);
}

void printSheet::Print()
{
    if (!g)
        return;
    for (const QString& entry : zOrder) {
        // Entries with an unknown kind or an index outside their list are skipped.
        const qsizetype colon = entry.indexOf(u':');
        const QString kind = entry.left(colon);
        const qsizetype index = entry.mid(colon + 1).toLongLong();
        if (kind == u"t" && index >= 0 && index < prnTexts.size())
            prnTexts[index].Print(*g, placement());
        else if (kind == u"g" && index >= 0 && index < prnPrimitives.size())
            prnPrimitives[index].Print(*g, placement());
        else if (kind == u"p" && index >= 0 && index < prnPictures.size())
            prnPictures[index].Print(*g, placement());
    }
}
