#pragma once
#include <QImage>
#include <QString>

// Each owner of pictures draws its own in one file; Pictures::Get asks them in turn.
// A painter returns a null image for names it does not know.
namespace Pictures::Painters {
QImage ShellPicture(const QString& name);    // ShellPictures.cpp: palette, splash, loader, about, groups
QImage ControlPicture(const QString& name);  // ControlPictures.cpp: buttons, sliders, bars of the common controls
QImage ToolPicture(const QString& name);     // ToolPictures.cpp: pictures of the tool windows
}
