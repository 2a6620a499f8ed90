/*
 * Keeps the paint background colour in a function-local static and builds the designer's image
 * folder paths from a program folder.
 */
#include "designer/DesignerGlobals.h"

#include <QDir>

namespace DesignerGlobals {

namespace {
QColor& background()
{
    // Initialised on first use and shared by both accessors.
    static QColor colour(0, 0, 0);
    return colour;
}
}

Folders InProgramFolder(const QString& programFolder)
{
    const QDir images(QDir(programFolder).filePath(QStringLiteral("Images")));
    return {images.filePath(QStringLiteral("Pictures")), images.filePath(QStringLiteral("Masks")),
            images.filePath(QStringLiteral("Thumbs"))};
}

QColor PaintBackgroundColor() { return background(); }

void SetPaintBackgroundColor(const QColor& colour) { background() = colour; }

}
