#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class QPainter;

namespace PrinterExtends {
// Where page positions land on the drawing surface: the zoom from points to device units, one
// for both axes, and the drawing origin in points that every position is moved by.
struct Placement {
    double zoom = 1;
    double dLeft = 0;
    double dTop = 0;
};
}

// A one-page composer: texts, shapes and pictures placed in points (1/72 inch) from the
// paper's top-left corner, drawn at the printer's own resolution in the order they were
// added. Every conversion to device units drops the fraction.

// A text on one line: from prnPosX rightwards, or (right-aligned) ending at prnPosX.
class printerText {
public:
    QString prnText;
    QColor prnColor;
    double prnPosX = 0;
    double prnPosY = 0;
    bool prnItalic = false;
    bool prnBold = false;
    QString prnFont;
    double prnSize = 0;
    bool prnAlignLeft = true;

    void Constructor(const QString& text, double x, double y, int size, const QString& font, const QColor& colour,
                     bool alignLeft, bool italic, bool bold);
    void Print(QPainter& g, const PrinterExtends::Placement& at) const;
};

// A shape: 0 a line (w, h hold its end), 1 a rectangle outline, 2 a filled rectangle,
// 3 and 4 the same with rounded corners (wa x ha), 5 an ellipse outline, 6 a filled
// ellipse. wa is the pen width of shapes 0 and 1. Any other kind draws nothing.
class printerPrimitive {
public:
    double x = 0, y = 0, w = 0, h = 0;
    int gType = 0;
    double wa = 0, ha = 0;
    QColor fColor;

    // A line is given by its start and its extent and kept as start and end.
    void Constructor(int gType, double x, double y, double w, double h, const QColor& colour, double wa, double ha);
    void Print(QPainter& g, const PrinterExtends::Placement& at) const;
};

// A picture scaled into a rectangle; the sheet keeps its own copy.
class printerPicture {
public:
    double w = 0, h = 0;

    void Constructor(const QImage& picture, double x, double y, double w, double h);
    void Print(QPainter& g, const PrinterExtends::Placement& at) const;

private:
    QImage thePicture;
    double x = 0, y = 0;
};

// The drawing operations: positions become device units as whole number of
// ((position + origin) x zoom), sizes as whole number of (size x zoom).
namespace PrinterExtends {

int DeviceX(double x, const Placement& at);
int DeviceY(double y, const Placement& at);
int DeviceSize(double size, const Placement& at);

// Sets the text's font, style and colour on the surface and gives the start of its baseline:
// x = whole number of (zoom x (x + dLeft)), less the text's width when it ends there, and
// y = whole number of (zoom x (y + dTop) + A - (S - A)), A the ascent and S the text size
// in device units.
QPoint TextOrigin(QPainter& g, const printerText& text, const Placement& at, bool alignLeft);

void prnDrawLine(QPainter& g, double x1, double y1, double x2, double y2, const Placement& at, double penWidth);
void prnDrawRect(QPainter& g, double x, double y, double w, double h, const Placement& at, double penWidth);
void prnFillRect(QPainter& g, double x, double y, double w, double h, const Placement& at);
void prnDrawRoundRect(QPainter& g, double x, double y, double w, double h, double ovalWidth, double ovalHeight,
                      const Placement& at);
void prnFillRoundRect(QPainter& g, double x, double y, double w, double h, double ovalWidth, double ovalHeight,
                      const Placement& at);
void prnDrawOval(QPainter& g, double x, double y, double w, double h, const Placement& at);
void prnFillOval(QPainter& g, double x, double y, double w, double h, const Placement& at);
void prnDrawPicture(QPainter& g, const QImage& picture, double x, double y, double w, double h, const Placement& at);
void prnDrawTextLeft(QPainter& g, const printerText& text, const Placement& at);
void prnDrawTextRight(QPainter& g, const printerText& text, const Placement& at);

}

// The printer page as the sheet needs it, in device units; resolutions in units per inch.
// pageLeft and pageTop give the paper's corner relative to the drawing surface's origin.
struct PrinterPage {
    double horizontalResolution = 72;
    double verticalResolution = 72;
    double pageLeft = 0;
    double pageTop = 0;
    double pageWidth = 0;
    double pageHeight = 0;
};

class printSheet {
public:
    QPainter* g = nullptr; // none: the dialogs were cancelled, nothing is drawn
    int bLeft = 0;
    int bTop = 0;
    double pZoom = 0;
    QList<printerText> prnTexts;
    QStringList zOrder; // "t:0", "g:0", "p:0", ... in drawing order
    QList<printerPrimitive> prnPrimitives;
    QList<printerPicture> prnPictures;
    int pWidth = 0;
    int pHeight = 0;
    // The drawing origin in points (set by InitOrigin; kept until the next one).
    double dLeft = 0;
    double dTop = 0;

    // Prepares the page of a confirmed print dialog (painter none when it was cancelled).
    void Constructor(QPainter* painter, const PrinterPage& page);
    void AddPrintObject(const printerText& item);
    void AddPrintObject(const printerPrimitive& item);
    void AddPrintObject(const printerPicture& item);
    // Margins in points: the origin moves by left and top, the usable size shrinks by all four.
    void InitOrigin(double left, double top, double right, double bottom);
    // The sheet's zoom and origin.
    PrinterExtends::Placement placement() const { return {pZoom, dLeft, dTop}; }
    // Draws every item in the order added; the page itself ends with the painter.
    void Print();
};
