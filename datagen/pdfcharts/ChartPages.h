#pragma once
#include "platform/pdf/PDFDocument.h"

#include <QColor>
#include <QString>
#include <QStringList>

// One test chart: A4 pages in the program's chart style (title block, thin rules, a
// footer with the data source and page numbers). Coordinates are points from the top
// left, as in the reports.
class ChartBook {
public:
    ChartBook(const QString& title, const QString& source);

    // A new page with its subtitle; drawing goes to the last page.
    PDFPage& NewPage(const QString& subtitle);

    void Text(const QString& text, double x, double y, double size, bool bold = false, int alignment = 0,
              const QColor& colour = QColor(0, 0, 0));
    // A patch outlined by a hair line, its colour in RGB or (QColor::Cmyk) CMYK.
    void Patch(double x, double y, double w, double h, const QColor& fill);
    void Rule(double x1, double y1, double x2, double y2, double width = 0.5,
              const QColor& colour = QColor(96, 106, 125));

    // Adds page numbers and writes the file; false on failure.
    bool Save(const QString& path, QString* error);

private:
    PDFDocument doc;
    QString title;
    QString source;
};

// CMYK percentages as a colour the writer paints in DeviceCMYK.
QColor Cmyk(double c, double m, double y, double k);
