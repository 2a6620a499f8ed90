#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the "Farbharmonie" window: one instance for the whole run, so the check
// marks of the gradient items and the appended shared menus outlive the window. Start-up
// appends the application's Tools and Help menus to it; each new window binds the items.
class mnuHarmonies : public MenuBarSingleton<mnuHarmonies> {
    Q_OBJECT
public:
    QMenu* HLCMenus = nullptr;
    QAction* SaveToPDFMenu = nullptr;
    QAction* UntitledSeparator2 = nullptr;
    QAction* HarmonieLoad = nullptr;
    QAction* HarmonieSave = nullptr;
    QAction* UntitledSeparator0 = nullptr;
    QAction* WindowClose = nullptr;
    QMenu* GradientMenu = nullptr;
    QMenu* InputGradient = nullptr;
    QAction* StartGradientMenu = nullptr;
    QAction* EndGradientMenu = nullptr;

private:
    friend class MenuBarSingleton<mnuHarmonies>;
    mnuHarmonies();
};
