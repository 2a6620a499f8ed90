/*
 * Draws the clipboard notice's backdrops and moves the notice one tick at a time. Step keeps the
 * slide's state only in the caller's direction variable and timer, so the host calls it from that
 * timer with the same notice, bottom and direction on each tick.
 */
#include "controls/ClipboardNotice.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

namespace ClipboardNotice {

QImage Plate(const QSize& size)
{
    QImage plate(size, QImage::Format_ARGB32_Premultiplied);
    if (plate.isNull())
        return plate;
    plate.fill(Qt::transparent);
    QPainter p(&plate);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The rectangle reaches 20 pixels below the image, so only its top corners show rounded.
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height() + 20), 4, 4);
    QColor grey(0x99, 0x99, 0x99);
    // Alpha 255 - 0x55 = 170, about two thirds opaque.
    grey.setAlpha(255 - 0x55);
    p.fillPath(path, grey);
    return plate;
}

QImage FlatPlate(const QSize& size)
{
    QImage plate(size, QImage::Format_RGB32);
    if (!plate.isNull())
        plate.fill(QColor(153, 153, 153));
    return plate;
}

bool Step(QWidget* notice, int bottom, int& direction, QTimer* timer)
{
    // The first tick after the 3.5 s wait sets the slide's pace back to 20 ms.
    if (timer->interval() > 20)
        timer->setInterval(20);
    notice->move(notice->x(), notice->y() + direction);
    const int shown = bottom - notice->height();
    // Example: with bottom 400 and height 30, shown is 370. A notice stepping up by -2 that
    // reaches 370 or above is set to 370, waits, and then steps down by +2.
    if (notice->y() <= shown) {
        notice->move(notice->x(), shown);
        timer->setInterval(3500);
        direction = -direction;
    }
    // Only the downward leg ends the slide.
    if (notice->y() > bottom && direction > 0) {
        timer->stop();
        return true;
    }
    return false;
}

}  // namespace ClipboardNotice
