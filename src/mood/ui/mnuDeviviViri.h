#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the "Farbstimmung" window: the menus "Set", "Kombination " and "Ansicht".
// One instance for the whole run, created on first use; start-up appends the application's
// shared Tools and Help menus to it, and the window installs this same bar each time it is
// built and binds its handlers to the items by name (Item). No item is ever disabled: the
// commands test their own preconditions.
class mnuDeviviViri : public MenuBarSingleton<mnuDeviviViri> {
    Q_OBJECT
public:
    // The item of that name ("VMNewMenu", "VMPieMenu", ...), or null.
    QAction* Item(const QString& name) const;

private:
    friend class MenuBarSingleton<mnuDeviviViri>;
    mnuDeviviViri();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const char* shortcut);
};
