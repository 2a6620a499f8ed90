#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the "Farbwerte" window: one instance for the whole run, created on first
// use. Start-up appends the application's shared Tools and Help menus to it; the window
// installs this same bar each time it opens and answers its commands.
class mnuColval : public MenuBarSingleton<mnuColval> {
    Q_OBJECT
public:
    QMenu* ColorValuesMenu() const { return m_menu; }
    QAction* ColValPDF() const { return m_pdf; }
    QMenu* FullScreenMenu() const { return m_full; }
    QAction* FullScreenLab() const { return m_lab; }
    QAction* FullScreenK() const { return m_k; }
    QAction* FullScreenN() const { return m_n; }
    QAction* FullScreenZ() const { return m_z; }
    QAction* UntitledSeparator0() const { return m_sep; }
    QAction* CloseWindow() const { return m_close; }

signals:
    void SavePdf();
    // 0 screen colour, 1 coated, 2 uncoated, 3 newsprint.
    void FullScreen(int variant);

private:
    friend class MenuBarSingleton<mnuColval>;
    mnuColval();
    QMenu* m_menu = nullptr;
    QAction* m_pdf = nullptr;
    QMenu* m_full = nullptr;
    QAction *m_lab = nullptr, *m_k = nullptr, *m_n = nullptr, *m_z = nullptr;
    QAction* m_sep = nullptr;
    QAction* m_close = nullptr;
};
