#pragma once
#include <QColor>
#include <QImage>
#include <QString>

#include "platform/pictures/Pictures.h"

#include <functional>

class QPainter;
class QRectF;

// Each owner of pictures draws its own in one file; Pictures::Get asks them in turn.
// A painter returns a null image for names it does not know.
namespace Pictures::Painters {
QImage ShellPicture(const QString& name);    // ShellPictures.cpp: palette, splash, loader, about, groups
Frames ControlPicture(const QString& name);  // ControlPictures.cpp: buttons, sliders, bars of the common controls
Frames ToolPicture(const QString& name);     // ToolPictures.cpp: pictures of the tool windows
QImage Space3DPicture(const QString& name);  // Space3DPictures.cpp: the 3D window's button faces
QImage ChromaticityDiagram();                // ChromaticityPicture.cpp: "xyPlot", 173 x 173
Frames VariationPicture(const QString& name); // VariationPictures.cpp: the colour variation window's pictures

// A face strip in the tools' flat style (ToolPictures.cpp): four frames of w x h with the
// glyph drawn in the frame's ink, then the opaque mask frame; each frame drawn when first needed.
Frames FaceStrip(int w, int h, const std::function<void(QPainter&, const QRectF&, const QColor&)>& glyph,
                 const QColor& pressedFace = QColor());

// Makes frame 3 (disabled) of a five-frame strip of w x h frames from its frame 0: grey, with
// the glyph faint and the whole face light, so that a disabled button reads as disabled on a
// light window whatever the colour of its face and glyph. The frame keeps frame 0's alpha.
void FadeDisabledFrame(QImage& strip, int w, int h);

// The light rounded face strip of the panels' buttons (ControlPictures.cpp), w x h per frame,
// with a glyph drawn into each of the four faces; a null glyph gives a plain face. The glyphs of
// faces that keep off the frame above are drawn when their frame is first needed.
Frames LightFaceStrip(int w, int h, const std::function<void(QPainter&, const QRectF&, const QColor&)>& glyph);

// Fill of the light button faces the shell and the panels share, by strip frame:
// 0 normal, 1 hover, 2 pressed, 3 disabled.
inline QColor faceFill(int frame)
{
    switch (frame) {
    case 1: return QColor(0xFF, 0xFF, 0xFF);
    case 2: return QColor(0xD3, 0xD8, 0xDF);
    case 3: return QColor(0xB9, 0xBE, 0xC5);
    default: return QColor(0xEC, 0xEE, 0xF1);
    }
}
}
