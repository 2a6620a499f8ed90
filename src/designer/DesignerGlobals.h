#pragma once
#include <QString>

// Folders of the colour designer's photographs, region masks and thumbnails; empty at start.
namespace DesignerGlobals {
extern QString ImgFolder;
extern QString MskFolder;
extern QString ThbFolder;
}
