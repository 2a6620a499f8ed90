#pragma once
#include <QColor>
#include <QString>

namespace DesignerGlobals {

// The folders of the colour designer's photographs, region masks and thumbnails. The launcher
// takes them anew each time the designer opens and hands them to the loading window's scan.
struct Folders {
    QString ImgFolder;
    QString MskFolder;
    QString ThbFolder;
};
// "Images/Pictures", "Images/Masks" and "Images/Thumbs" inside the program folder.
Folders InProgramFolder(const QString& programFolder);

// The background colour around the picture being recoloured: black at start, then the user's
// last choice, shared by every opening of the designer until the program ends. Only the
// canvas's background menu changes it.
QColor PaintBackgroundColor();
void SetPaintBackgroundColor(const QColor& colour);

}
