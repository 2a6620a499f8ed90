#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;

// The menu bar of the "3D Farbraum" window: one instance, created on first use and kept for
// the run. Its menu "3D Farbraum" holds the shape items, the flight, the home view, the
// options, the scene parts, the screenshot and closing; start-up appends the application's
// shared menus. Items are found by name (Item("mnu3dFLY")); the open window binds them.
class mnu3DSpace : public MenuBarSingleton<mnu3DSpace> {
    Q_OBJECT
public:
    QAction* Item(const QString& name) const;
    QMenu* Menu3D() const { return menu3D; }

private:
    friend class MenuBarSingleton<mnu3DSpace>;
    mnu3DSpace();
    QMenu* menu3D = nullptr;
};
