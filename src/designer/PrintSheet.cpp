#include "designer/PrintSheet.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace PrinterExtends {

double dLeft = 0;
double dTop = 0;

namespace {

int whole(double v) { return static_cast<int>(v); }

QRect deviceRect(double x, double y, double w, double h, double zoom)
{
    return QRect(DeviceX(x, zoom), DeviceY(y, zoom), DeviceSize(w, zoom), DeviceSize(h, zoom));
}

// Outlines use the surface's pen in the drawing colour; fills use the drawing colour alone.
void outline(QPainter& g)
{
    g.setBrush(Qt::NoBrush);
}

void fill(QPainter& g)
{
    g.setBrush(g.pen().color());
    g.setPen(Qt::NoPen);
}

// Runs draw with a pen of the given width in points, then puts the surface's pen back.
template <typename Draw>
void withPenWidth(QPainter& g, double penWidth, double zoom, Draw draw)
{
    const QPen kept = g.pen();
    QPen pen = kept;
    pen.setWidth(whole(penWidth * zoom));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    g.setPen(pen);
    outline(g);
    draw();
    g.setPen(kept);
}

}

int DeviceX(double x, double zoom) { return whole((x + dLeft) * zoom); }
int DeviceY(double y, double zoom) { return whole((y + dTop) * zoom); }
int DeviceSize(double size, double zoom) { return whole(size * zoom); }

QPoint TextOrigin(QPainter& g, const printerText& text, double zoom, bool alignLeft)
{
    QFont font(text.prnFont);
    const int S = std::max(1, whole(zoom * text.prnSize));
    font.setPixelSize(S);
    font.setItalic(text.prnItalic);
    font.setBold(text.prnBold);
    g.setFont(font);
    QPen pen = g.pen();
    pen.setColor(text.prnColor);
    g.setPen(pen);
    const QFontMetrics metrics = g.fontMetrics();
    const int A = metrics.ascent();
    const double x = zoom * (text.prnPosX + dLeft) - (alignLeft ? 0 : metrics.horizontalAdvance(text.prnText));
    return QPoint(whole(x), whole(zoom * (text.prnPosY + dTop) + A - (S - A)));
}

void prnDrawLine(QPainter& g, double x1, double y1, double x2, double y2, double zoom, double penWidth)
{
    withPenWidth(g, penWidth, zoom, [&] {
        g.drawLine(QPoint(DeviceX(x1, zoom), DeviceY(y1, zoom)), QPoint(DeviceX(x2, zoom), DeviceY(y2, zoom)));
    });
}

void prnDrawRect(QPainter& g, double x, double y, double w, double h, double zoom, double penWidth)
{
    withPenWidth(g, penWidth, zoom, [&] { g.drawRect(deviceRect(x, y, w, h, zoom)); });
}

void prnFillRect(QPainter& g, double x, double y, double w, double h, double zoom)
{
    g.save();
    fill(g);
    g.drawRect(deviceRect(x, y, w, h, zoom));
    g.restore();
}

void prnDrawRoundRect(QPainter& g, double x, double y, double w, double h, double ovalWidth, double ovalHeight,
                      double zoom)
{
    g.save();
    outline(g);
    g.drawRoundedRect(deviceRect(x, y, w, h, zoom), DeviceSize(ovalWidth, zoom) / 2.0,
                      DeviceSize(ovalHeight, zoom) / 2.0);
    g.restore();
}

void prnFillRoundRect(QPainter& g, double x, double y, double w, double h, double ovalWidth, double ovalHeight,
                      double zoom)
{
    g.save();
    fill(g);
    g.drawRoundedRect(deviceRect(x, y, w, h, zoom), DeviceSize(ovalWidth, zoom) / 2.0,
                      DeviceSize(ovalHeight, zoom) / 2.0);
    g.restore();
}

void prnDrawOval(QPainter& g, double x, double y, double w, double h, double zoom)
{
    g.save();
    outline(g);
    g.drawEllipse(deviceRect(x, y, w, h, zoom));
    g.restore();
}

void prnFillOval(QPainter& g, double x, double y, double w, double h, double zoom)
{
    g.save();
    fill(g);
    g.drawEllipse(deviceRect(x, y, w, h, zoom));
    g.restore();
}

void prnDrawPicture(QPainter& g, const QImage& picture, double x, double y, double w, double h, double zoom)
{
    g.drawImage(deviceRect(x, y, w, h, zoom), picture);
}

void prnDrawTextLeft(QPainter& g, const printerText& text, double zoom)
{
    g.drawText(TextOrigin(g, text, zoom, true), text.prnText);
}

void prnDrawTextRight(QPainter& g, const printerText& text, double zoom)
{
    g.drawText(TextOrigin(g, text, zoom, false), text.prnText);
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

void printerText::Print(QPainter& g, double zoom) const
{
    if (prnAlignLeft)
        prnDrawTextLeft(g, *this, zoom);
    else
        prnDrawTextRight(g, *this, zoom);
}

void printerPrimitive::Constructor(int type, double left, double top, double width, double height,
                                   const QColor& colour, double a, double b)
{
    gType = type;
    x = left;
    y = top;
    w = type == 0 ? left + width : width;
    h = type == 0 ? top + height : height;
    fColor = colour;
    wa = a;
    ha = b;
}

void printerPrimitive::Print(QPainter& g, double zoom) const
{
    QPen pen = g.pen();
    pen.setColor(fColor);
    g.setPen(pen);
    switch (gType) {
    case 0:
        prnDrawLine(g, x, y, w, h, zoom, wa);
        break;
    case 1:
        prnDrawRect(g, x, y, w, h, zoom, wa);
        break;
    case 2:
        prnFillRect(g, x, y, w, h, zoom);
        break;
    case 3:
        prnDrawRoundRect(g, x, y, w, h, wa, ha, zoom);
        break;
    case 4:
        prnFillRoundRect(g, x, y, w, h, wa, ha, zoom);
        break;
    case 5:
        prnDrawOval(g, x, y, w, h, zoom);
        break;
    case 6:
        prnFillOval(g, x, y, w, h, zoom);
        break;
    default:
        break;
    }
}

void printerPicture::Constructor(const QImage& picture, double left, double top, double width, double height)
{
    thePicture = picture.convertToFormat(QImage::Format_RGB32);
    x = left;
    y = top;
    w = width;
    h = height;
}

void printerPicture::Print(QPainter& g, double zoom) const
{
    if (!thePicture.isNull())
        prnDrawPicture(g, thePicture, x, y, w, h, zoom);
}

void printSheet::Constructor(QPainter* painter, const PrinterPage& page)
{
    g = painter;
    if (!g || page.horizontalResolution <= 0 || page.verticalResolution <= 0)
        return;
    pZoom = page.horizontalResolution / 72;
    bLeft = static_cast<int>(page.pageLeft / page.horizontalResolution * 72);
    bTop = static_cast<int>(page.pageTop / page.verticalResolution * 72);
    pWidth = static_cast<int>(page.pageWidth / pZoom);
    pHeight = static_cast<int>(page.pageHeight / pZoom);
    QPen pen = g->pen();
    pen.setWidth(static_cast<int>(pZoom * 1));
    g->setPen(pen);
}

void printSheet::AddPrintObject(const printerText& item)
{
    prnTexts.append(item);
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
    dLeft = left + bLeft;
    dTop = top + bTop;
    pWidth = static_cast<int>(pWidth - right - left);
    pHeight = static_cast<int>(pHeight - bottom - top);
}

void printSheet::Print()
{
    if (!g)
        return;
    for (const QString& entry : zOrder) {
        const qsizetype colon = entry.indexOf(u':');
        const QString kind = entry.left(colon);
        const qsizetype index = entry.mid(colon + 1).toLongLong();
        if (kind == u"t" && index >= 0 && index < prnTexts.size())
            prnTexts[index].Print(*g, pZoom);
        else if (kind == u"g" && index >= 0 && index < prnPrimitives.size())
            prnPrimitives[index].Print(*g, pZoom);
        else if (kind == u"p" && index >= 0 && index < prnPictures.size())
            prnPictures[index].Print(*g, pZoom);
    }
}
