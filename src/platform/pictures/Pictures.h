#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

// Every picture the program shows by name (button face strips, backdrops, logos,
// group icons) is drawn here by our own code, once, and cached by name.
namespace Pictures {

// The picture of the given name, or a null image when no such picture exists.
// Face strips of picture-strip buttons are five frames stacked vertically
// (normal, hover, pressed, disabled, mask) unless their painter says otherwise.
QImage Get(const QString& name);
// The same picture drawn anew and not kept: for a large picture that its one user turns
// into the form it works with.
QImage Make(const QString& name);
QPixmap GetPixmap(const QString& name);

// Shared flat style, so that every painter looks alike.
namespace Style {
QColor Background();     // window backdrop
QColor Face();           // button face
QColor FacePressed();
QColor FaceHover();
QColor FaceSelected();
QColor Ink();            // text and glyphs
QColor Accent();         // highlights, progress bars
}

}
