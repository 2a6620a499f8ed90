/*
 * Builds the drag cursor from one of three faces: the face's upper half is drawn onto the picture
 * and its lower half is copied into the mask, then the two are composed and painted. open() sizes
 * both images and makes the current state draw again.
 */
#include "controls/customcursor.h"

#include "controls/ControlPaint.h"

#include <QPainter>

customcursor::customcursor(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void customcursor::open()
{
    w = width();
    h = height();
    if (w > 0 && h > 0) {
        xpic = ControlPaint::newImage(this, w, h);
        xpic.fill(Qt::white);
        xmask = ControlPaint::newImage(this, w, h);
        xmask.fill(Qt::white);
    }
    const int s = state;
    // Setting -1 makes setCursor see a change, so the face is drawn even for the same state.
    state = -1;
    setCursor(s);
}

void customcursor::setCursor(int newState)
{
    if (newState != state) {
        state = newState;
        if (!xpic.isNull()) {
            ++mComposed;
            // The mask starts black each time; a state outside 0..2 or an empty face leaves it so.
            xmask.fill(Qt::black);
            const QImage* face = state == 0 ? &face1 : state == 1 ? &face2 : state == 2 ? &face3 : nullptr;
            if (face && !face->isNull()) {
                QPainter m(&xmask);
                m.setCompositionMode(QPainter::CompositionMode_Source);
                // The source rectangle begins at y = height(), the face's lower half; Source mode
                // copies it without blending.
                m.drawImage(QPoint(0, 0), *face, QRect(0, height(), width(), height()));
                m.end();
                QPainter p(&xpic);
                p.drawImage(QPoint(0, 0), *face);
            }
        }
    }
    // This runs also when the state is unchanged.
    ControlPaint::MaskedPicture mp;
    mp.pic = xpic;
    mp.mask = xmask;
    shown = mp.composed();
    update();
}

void customcursor::paintEvent(QPaintEvent*)
{
    if (shown.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), shown);
}
