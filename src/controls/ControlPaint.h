#pragma once
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>

class QMenu;
class QWidget;
class QAction;
class QPoint;

// Drawing and menu helpers shared by the common controls.
namespace ControlPaint {

// A picture with a grey transparency mask: black opaque, white transparent.
// `pic` holds the colours, `mask` the grey levels (of its RGB32 pixels, or as bytes in a
// Grayscale8 mask); `composed()` is what shows.
struct MaskedPicture {
    QImage pic;
    QImage mask;

    MaskedPicture() = default;
    // w x h in logical pixels, backed by w * dpr x h * dpr pixels.
    MaskedPicture(int w, int h, qreal dpr = 1.0);
    bool isNull() const { return pic.isNull(); }
    int width() const { return pic.width(); }
    int height() const { return pic.height(); }
    // Colours with alpha = 255 - mask grey.
    QImage composed() const;
};

// A mask's grey levels as one byte a pixel (Grayscale8), a quarter of an RGB32 mask's memory;
// composed, it gives what the mask it was made from gives.
QImage GreyLevels(const QImage& mask);

// A picture of w x h logical pixels for drawing in the widget's logical
// coordinates, backed by as many pixels as the widget's screen shows.
QImage newImage(const QWidget* widget, int w, int h, QImage::Format format = QImage::Format_RGB32);

// "System" is the platform's interface font; sizes are pixel sizes (72-dpi points).
// A size of 0 or less means the standard size 10.
QFont font(const QString& name, int size, bool bold = false);

// The font narrowed (its glyphs down to 80 percent of their width) just enough for text to
// fit in room pixels; unchanged when it fits already, at 80 percent when even that is too wide.
QFont Narrowed(QFont f, const QString& text, double room);
// The same, found with fewer narrowed fonts set up (each one costs a font load): after the
// proportional estimate it tries the stretch at which the width measured there would fit, then
// the next wider ones while they fit. Its answer is Narrowed's wherever the text's width grows
// with the stretch; a font whose condensed face is chosen for some stretches may break that, so
// a caller keeps to texts its tests have shown to get Narrowed's answer at every room.
QFont NarrowedInFewSteps(QFont f, const QString& text, double room);

// A widget's text colour through its palette: a style sheet would give the widget a style of its
// own to build and polish, which costs a window's opening more than the rest of the label.
void SetTextColour(QWidget* widget, const QColor& colour);

// Shows a pop-up menu at the given global point and returns the chosen action,
// or nullptr when it was dismissed. Tests replace the runner so that menus can be
// answered without a user.
QAction* execMenu(QMenu& menu, const QPoint& globalPos);
using MenuRunner = std::function<QAction*(QMenu&)>;
void setMenuRunner(MenuRunner runner);

}
