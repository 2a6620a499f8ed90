#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Fires a control's timer once through its own connection, without waiting for
// its period: the timer is restarted with a zero period, the event loop runs it,
// and the period is put back.
inline bool fireTimer(QTimer* t)
{
    if (!t || !t->isActive())
        return false;
    const int period = t->interval();
    t->start(0);
    QElapsedTimer guard;
    guard.start();
    bool fired = false;
    auto c = QObject::connect(t, &QTimer::timeout, [&fired] { fired = true; });
    while (!fired && guard.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
    t->setInterval(period);
    return fired;
}

// Sends a mouse event straight to the widget (position in widget coordinates).
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m);
}
inline void drag(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
inline void release(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
inline void hover(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
