#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the colour-system manager: "Farbsystem-Manager" and "Edit"; start-up
// appends the application's Help menu, never the Tools menu. One instance for the run,
// created on first use; each manager window binds its handlers to the items by name.
class mnuSysManager : public MenuBarSingleton<mnuSysManager> {
    Q_OBJECT
public:
    // An item by its name (the object name of its action), null when there is none.
    QAction* Item(const QString& name) const;
    QMenu* ManagerMenu() const { return m_manager; }
    QMenu* EditMenu() const { return m_edit; }

private:
    friend class MenuBarSingleton<mnuSysManager>;
    mnuSysManager();
    void Untitled0();
    void Untitled1();

    QMenu* m_manager = nullptr;
    QMenu* m_edit = nullptr;
};
