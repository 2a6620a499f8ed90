/*
 * Animates a translucent ellipse. Start works out per-step changes of size and position, gives the
 * widget the final size and starts a timer. Each timeout runs PerformAction, which grows and moves
 * the ellipse and rebuilds its picture through BuildPicture for the paint to draw. Mouse events
 * pass through the widget to whatever lies beneath it.
 */
#include "controls/movingBubble.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"

#include <QPainter>
#include <QTimer>

using ControlMath::hex;
using ControlMath::whole;

movingBubble::movingBubble(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void movingBubble::Start(const QColor& colour, double ax1, double ay1, double aw1, double ah1, double ax2, double ay2,
                         double aw2, double ah2, double seconds, double steps, int atag)
{
    // The per-step changes divide by the step count: fewer than one step is one.
    if (!(steps >= 1))
        steps = 1;
    x1 = ax1; y1 = ay1; w1 = aw1; h1 = ah1;
    x2 = ax2; y2 = ay2; w2 = aw2; h2 = ah2;
    tag = atag;
    theColor = colour;
    mtotalSteps = whole(steps);
    dw = (w2 - w1) / steps;
    dh = (h2 - h1) / steps;
    dx = (x2 - x1) / steps;
    dy = (y2 - y1) / steps;
    // Timer period in milliseconds per step: 0.5 seconds over 10 steps gives 50 ms.
    dt = seconds * 1000 / steps;
    mcw = w1;
    mch = h1;
    cx = x1 - w1 / 2;
    cy = y1 - h1 / 2;
    mcStep = 1;
    // The widget keeps the final size w2 x h2 throughout, and the ellipse grows centred inside it.
    setGeometry(whole(cx), whole(cy), whole(w2), whole(h2));
    show();
    raise();
    canStop = false;
    myPicture = QImage();
    if (whole(w2) > 0 && whole(h2) > 0) {
        myPicture = ControlPaint::newImage(this, whole(w2), whole(h2));
        myPicture.fill(theColor);
    }
    BuildPicture();
    // A second Start replaces the running timer, so only one timer drives the bubble.
    delete mTimer;
    mTimer = new QTimer(this);
    mTimer->setObjectName(QStringLiteral("moveTimer"));
    mTimer->setInterval(qMax(0, whole(dt)));
    connect(mTimer, &QTimer::timeout, this, &movingBubble::PerformAction);
    mTimer->start();
}

void movingBubble::BuildPicture()
{
    if (myPicture.isNull())
        return;
    ControlPaint::MaskedPicture mp;
    mp.pic = myPicture;
    // In the mask white is transparent, and the mid-grey ellipse is partly opaque, which makes the
    // bubble translucent.
    mp.mask = QImage(myPicture.size(), QImage::Format_RGB32);
    mp.mask.setDevicePixelRatio(myPicture.devicePixelRatio());
    mp.mask.fill(Qt::white);
    QPainter m(&mp.mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    m.setBrush(hex(0x777777));
    m.drawEllipse(QRectF((w2 - mcw) / 2, (h2 - mch) / 2, mcw, mch));
    m.end();
    shown = mp.composed();
    repaint();
}

void movingBubble::PerformAction()
{
    if (!canStop) {
        mcw += dw;
        mch += dh;
        cx += dx;
        cy += dy;
        move(whole(cx - w2 / 2), whole(cy - h2 / 2));
        BuildPicture();
        ++mcStep;
    }
    // With 3 steps, the first three ticks grow the ellipse and take mcStep from 1 to 4. The third
    // tick also sets canStop. The fourth tick no longer grows the ellipse; it hides it, stops the
    // timer and signals completion.
    if (mcStep == mtotalSteps + 1) {
        if (!canStop) {
            canStop = true;
        } else {
            if (HideAfterAnimation)
                hide();
            if (mTimer)
                mTimer->stop();
            emit AnimationCompleted();
        }
    }
}

void movingBubble::paintEvent(QPaintEvent*)
{
    if (shown.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), shown);
}
