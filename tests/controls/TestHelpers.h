#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Fires a control's timer once through its own connection, without waiting for
// its period.
inline bool fireTimer(QTimer* t)
{
    if (!t || !t->isActive())
        return false;
    return QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// The pixel at logical (x, y) of a control's picture, whatever its device pixel ratio.
inline QRgb px(const QImage& img, int x, int y)
{
    const qreal d = img.devicePixelRatio();
    return img.pixel(int(x * d), int(y * d));
}
inline QRgb px(const QImage& img, QPoint p) { return px(img, p.x(), p.y()); }
inline QSize logicalSize(const QImage& img) { return img.deviceIndependentSize().toSize(); }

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
