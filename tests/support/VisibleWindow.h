#pragma once
// The window of a type that shows now (a dialog that belongs to a window or to none), as a test
// that answers dialogs from a timer finds it.
#include <QApplication>
#include <QWidget>

template <typename T> T* VisibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}
