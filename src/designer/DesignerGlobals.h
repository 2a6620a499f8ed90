#pragma once
#include <QColor>
#include <QString>

// Folders of the colour designer's photographs, region masks and thumbnails (empty at start), and
// the background colour around the picture being recoloured (black at start; kept for the run).
namespace DesignerGlobals {
extern QString ImgFolder;
extern QString MskFolder;
extern QString ThbFolder;
extern QColor PaintBackgroundColor;
}
