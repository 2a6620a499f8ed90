#pragma once
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>

class QMenu;
class QAction;
class QPoint;

// Drawing and menu helpers shared by the common controls.
namespace ControlPaint {

// A picture with a grey transparency mask: black opaque, white transparent.
// `pic` holds the colours, `mask` the grey levels; `composed()` is what shows.
struct MaskedPicture {
    QImage pic;
    QImage mask;

    MaskedPicture() = default;
    MaskedPicture(int w, int h);
    bool isNull() const { return pic.isNull(); }
    int width() const { return pic.width(); }
    int height() const { return pic.height(); }
    // Colours with alpha = 255 - mask grey.
    QImage composed() const;
};

// "System" is the platform's interface font; sizes are pixel sizes (72-dpi points).
// A size of 0 or less means the standard size 10.
QFont font(const QString& name, int size, bool bold = false);

// Shows a pop-up menu at the given global point and returns the chosen action,
// or nullptr when it was dismissed. Tests replace the runner so that menus can be
// answered without a user.
QAction* execMenu(QMenu& menu, const QPoint& globalPos);
using MenuRunner = std::function<QAction*(QMenu&)>;
void setMenuRunner(MenuRunner runner);

}
