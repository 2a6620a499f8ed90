#include "space3d/ui/wnd3DInit.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "platform/pictures/Pictures.h"

#include <QCoreApplication>
#include <algorithm>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<wnd3DInit>& instance()
{
    static QPointer<wnd3DInit> w;
    return w;
}
}

// The same frame as the splash window. It stays in front: the 3D window opens and takes the
// focus while the cells are still made on a worker, and would cover it from then on.
wnd3DInit::wnd3DInit()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), backdrop(Pictures::Make(QStringLiteral("iw3ds_d")))
{
    setObjectName(QStringLiteral("wnd3DInit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("3D Starting..."));
    setFixedSize(500, 150);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    rctProgress = new cvRoundRectangle(this);
    rctProgress->setObjectName(QStringLiteral("rctProgress"));
    rctProgress->setGeometry(20, 98, 0, 5);
    rctProgress->setForeColor(QColor(226, 226, 226));
    rctProgress->setBorderColor(QColor(192, 192, 192));
    rctProgress->setBorderWidth(0);
    rctProgress->setCornerWidth(3);
    rctProgress->setCornerHeight(3);
}

void wnd3DInit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, backdrop);
}

void wnd3DInit::Progress(int width)
{
    if (width <= 0 && !instance()) {
        instance() = new wnd3DInit();
        instance()->show();
    }
    if (!instance())
        return;
    instance()->rctProgress->resize(std::clamp(width, 0, 286), 5);
    instance()->rctProgress->repaint();
    if (width >= 286) {
        instance()->close();
        instance() = nullptr;
        return;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
