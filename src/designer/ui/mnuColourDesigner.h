#pragma once
#include "platform/shell/MenuBarSingleton.h"

// The menu bar of the colour designer: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuColourDesigner : public MenuBarSingleton<mnuColourDesigner> {
    Q_OBJECT
public:
private:
    friend class MenuBarSingleton<mnuColourDesigner>;
    mnuColourDesigner();
};
