#pragma once
// Activating a test's window. Under the window-manager runner (tests/support/xvfb_wm.sh, which
// sets TAVORIN_WINDOW_MANAGER) a shown window is always activated, however busy the machine:
// the wait is for that state, and a window that never becomes active fails the test, since a
// skip would pass a focus regression unseen. Without a window manager (offscreen, a bare X
// display) activation may never come, and the test that needs it is skipped.
#include <QWidget>
#include <QtTest>

namespace WindowActivation {

// True under the window-manager runner.
inline bool UnderWindowManager() { return qEnvironmentVariableIsSet("TAVORIN_WINDOW_MANAGER"); }

// Shows the window where it is hidden and activates it; true once it is the active window. Under
// the window manager the wait ends only when the state comes, or at a bound far beyond any busy
// machine's delay.
inline bool Activate(QWidget* w)
{
    if (!w->isVisible())
        w->show();
    w->activateWindow();
    if (!UnderWindowManager())
        return QTest::qWaitForWindowActive(w);
    return QTest::qWaitFor([w] { return w->isActiveWindow(); }, 60000);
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
