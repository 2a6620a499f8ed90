#pragma once
#include "platform/shell/ToolRegistry.h"

#include <QMenuBar>
#include <QWidget>

// Helpers for the tool folders that fill registry rows.
namespace ToolRows {

// A row's open, get and existing go through the window class's getters: W::Get() builds the
// window on first use, W::Existing() returns it or null.
template <class W>
void BindWindow(ToolRow& row)
{
    row.open = [] {
        QWidget* w = W::Get();
        if (w) {
            w->show();
            w->raise();
            w->activateWindow();
        }
        return w;
    };
    row.get = [] { return static_cast<QWidget*>(W::Get()); };
    row.existing = [] { return static_cast<QWidget*>(W::Existing()); };
}

// The row's menu bar is the bar class's one instance.
template <class B>
void BindMenuBar(ToolRow& row)
{
    row.menuBar = [] { return static_cast<QMenuBar*>(B::Get()); };
}

}
