/*
 * Shows a frameless, fixed-size about box centred on the primary screen, with a backdrop and a
 * bar. The first key press or click starts a timer that lowers the window's opacity in steps and
 * closes the window when none is left. The window deletes itself on close, and the QPointer then
 * lets Get() build a fresh one.
 */
#include "app/wndAbout.h"
#include "platform/dialogs/WindowExtensions.h"
#include "platform/pictures/Pictures.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<wndAbout>& instance()
{
    static QPointer<wndAbout> w;
    return w;
}
}

wndAbout* wndAbout::Get()
{
    if (!instance())
        instance() = new wndAbout();
    return instance();
}

wndAbout* wndAbout::Existing() { return instance(); }

wndAbout::wndAbout()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_backdrop(Pictures::Make(QStringLiteral("iwtvr5_d"))),
      m_bar(Pictures::Make(QStringLiteral("ibar")))
{
    setObjectName(QStringLiteral("wndAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Über "));
    setFixedSize(499, 360);
    setFocusPolicy(Qt::StrongFocus);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    tmrClose.setObjectName(QStringLiteral("tmrClose"));
    tmrClose.setInterval(50);
    connect(&tmrClose, &QTimer::timeout, this, &wndAbout::tmrClose_Action);
}

void wndAbout::startFade()
{
    // A fade already running is not restarted by further keys or clicks.
    if (!tmrClose.isActive())
        tmrClose.start();
}

void wndAbout::mousePressEvent(QMouseEvent* e)
{
    startFade();
    e->ignore();
}

void wndAbout::keyPressEvent(QKeyEvent* e)
{
    startFade();
    e->ignore();
}

void wndAbout::tmrClose_Action()
{
    if (alphaW > 0) {
        // Steps of 0.05 every 50 ms take about a second to bring 1.0 down to 0 or just below, and
        // the next tick then closes the window.
        alphaW = alphaW - 0.05;
        WindowExtensions::Alpha(this, float(alphaW));
    } else {
        tmrClose.stop();
        // WA_DeleteOnClose deletes the window, which clears the instance pointer that Get()
        // checks.
        close();
    }
}

void wndAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_backdrop);
    // The bar at its full width.
    p.drawImage(80, 336, m_bar);
}
