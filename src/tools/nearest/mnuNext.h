#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the "Nächste Farben" window: one instance for the whole run, created on
// first use. Start-up appends the application's shared Tools and Help menus to it; the
// window installs this same bar each time it opens. "Als PDF speichern..." is on while the
// window's PDF button is.
class mnuNext : public MenuBarSingleton<mnuNext> {
    Q_OBJECT
public:
    QMenu* NextMenu() const { return m_menu; }
    QAction* NextPDFSaveMenu() const { return m_save; }
    QAction* UntitledSeparator() const { return m_separator; }
    QAction* WindowCloseMenu() const { return m_close; }

signals:
    // "Als PDF speichern...": the window presses its PDF button.
    void SavePdf();

private:
    friend class MenuBarSingleton<mnuNext>;
    mnuNext();
    QMenu* m_menu = nullptr;
    QAction* m_save = nullptr;
    QAction* m_separator = nullptr;
    QAction* m_close = nullptr;
};
