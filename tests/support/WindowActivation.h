#pragma once
// Activating a test's window. Under the window-manager runner (tests/support/xvfb_wm.sh, which
// sets TAVORIN_WINDOW_MANAGER) the window is activated as a user does it: a real click (xdotool)
// on its title bar. A window manager may refuse a program's own request to activate a window,
// never a click; and the title bar belongs to the window manager, so the click reaches no widget
// of the program. A click comes only once the window manager has taken the window: one into a
// window it is still taking may be lost. The wait is for the active state, and a window that
// never becomes active fails the test, since a skip would pass a focus regression unseen. Without
// a window manager (offscreen, a bare X display) the window asks itself; activation may never
// come there, and the test that needs it is skipped.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace WindowActivation {

// True under the window-manager runner.
inline bool UnderWindowManager() { return qEnvironmentVariableIsSet("TAVORIN_WINDOW_MANAGER"); }

// A point of the window's title bar, in screen coordinates, over no other window of the program:
// the middle of the title first, then further out, clear of the buttons at either end. None
// while the window manager has not framed the window.
inline std::optional<QPoint> TitleSpot(QWidget* w)
{
    QWindow* win = w->windowHandle();
    if (!win || win->frameMargins().top() <= 0)
        return std::nullopt;
    const QRect frame = win->frameGeometry();
    const int y = frame.top() + win->frameMargins().top() / 2;
    const int left = frame.left() + std::min(40, frame.width() / 2);
    const int right = frame.right() - std::min(90, frame.width() / 2);
    const int middle = (left + right) / 2;
    const auto covered = [w](QPoint p) {
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != w && other->isVisible() && other->windowHandle() &&
                other->windowHandle()->frameGeometry().contains(p))
                return true;
        return false;
    };
    for (int step = 0; middle - step >= left || middle + step <= right; step += 10)
        for (int x : {middle - step, middle + step})
            if (x >= left && x <= right && !covered({x, y}))
                return QPoint(x, y);
    return std::nullopt;
}

// True once the window manager has taken the shown window: it keeps the window's state as a
// normal window. A click that comes while it is still taking the window (just shown, or shown
// again) may be lost.
inline bool Taken(QWidget* w)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("WM_STATE")});
    return xprop.waitForFinished() && xprop.readAllStandardOutput().contains("window state: Normal");
}

// A left click of the real mouse at a point of the screen.
inline bool ClickAt(QPoint at)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                         QString::number(at.y()), QStringLiteral("click"),
                                                         QStringLiteral("1")}) == 0;
}

// A left click of the real mouse in the middle of a widget, once the window manager has taken
// its window.
inline bool Click(QWidget* widget)
{
    QWidget* window = widget->window();
    return QTest::qWaitFor([window] { return Taken(window); }, 60000) &&
           ClickAt(widget->mapToGlobal(widget->rect().center()));
}

// A real left click into a widget, as the user makes it; true once the widget has had the click
// and holds the keyboard focus. The click activates its window too, should another window of the
// program have taken the front since. Now and then the window manager leaves the front with the
// other window after that click; the user clicks again, and so does this (six clicks at most).
inline bool ClickInto(QWidget* widget)
{
    struct Released : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease && e->spontaneous())
                seen = true;
            return false;
        }
    } released;
    widget->installEventFilter(&released);
    bool clicked = false;
    for (int attempt = 0; attempt < 6 && !clicked; ++attempt) {
        released.seen = false;
        if (!Click(widget))
            break;
        clicked = QTest::qWaitFor([&] { return released.seen && widget->hasFocus(); }, 10000);
    }
    widget->removeEventFilter(&released);
    return clicked;
}

// Shows the window where it is hidden and activates it; true once it is the active window. Under
// the window manager each wait ends only when its state comes, or at a bound far beyond any busy
// machine's delay.
inline bool Activate(QWidget* w)
{
    if (!w->isVisible())
        w->show();
    if (!UnderWindowManager()) {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    if (!QTest::qWaitForWindowExposed(w, 60000))
        return false;
    // The application's active window too: a key sent to the application right after goes there.
    const auto active = [w] { return w->isActiveWindow() && QApplication::activeWindow() == w->window(); };
    // Two clicks on one title bar within the manager's double-click time would maximise the
    // window: a click follows the last one only after that time. The gap is a minimum, never a
    // verdict: xdotool returns once the server has its click, so a busy machine only widens it.
    static QElapsedTimer lastClick;
    for (int attempt = 0; attempt < 6; ++attempt) {
        std::optional<QPoint> spot;
        if (!QTest::qWaitFor([&] { return Taken(w) && (spot = TitleSpot(w)).has_value(); }, 60000)) {
            qWarning("the window manager took no window with a free spot of its title bar to click");
            return false;
        }
        if (lastClick.isValid() && lastClick.elapsed() < 600)
            QTest::qWait(int(600 - lastClick.elapsed()));
        if (!ClickAt(*spot))
            return false;
        lastClick.start();
        // Where another window of the program has the front a while after the click (the window
        // manager may grant an earlier request of the program after it), the user clicks again
        // (six clicks at most).
        if (QTest::qWaitFor(active, 10000))
            return true;
    }
    return false;
}

}

// Activates the window; fails the test under the window manager when it is not activated,
// skips it elsewhere.
#define TAVORIN_ACTIVATE(w)                                                                      \
    do {                                                                                       \
        if (!WindowActivation::Activate(w)) {                                                  \
            if (WindowActivation::UnderWindowManager())                                        \
                QFAIL("the window was not activated under the window manager");                \
            QSKIP("windows are not activated on this platform: run under Xvfb with a window manager"); \
        }                                                                                      \
    } while (false)
