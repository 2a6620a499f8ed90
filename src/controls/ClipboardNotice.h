#pragma once
#include <QImage>

class QTimer;
class QWidget;

// The "Farbton ist in der Zwischenablage." notice that slides up from a window's bottom edge,
// stays a moment and slides down again, driven by the host's 20 ms timer.
namespace ClipboardNotice {

// The notice's backdrop: mid grey, about two thirds opaque, top corners rounded (the bottom
// corners lie below the picture, so the notice meets the window edge square).
QImage Plate(const QSize& size);
// A plain backdrop: flat opaque grey (153) with square corners.
QImage FlatPlate(const QSize& size);

// One tick of the slide: the notice moves by `direction` pixels (negative: up) until it stands
// on `bottom`, waits there 3.5 seconds, then goes down with the direction turned. True on the
// tick that finds it below `bottom` again; the timer is then stopped.
bool Step(QWidget* notice, int bottom, int& direction, QTimer* timer);

}  // namespace ClipboardNotice
