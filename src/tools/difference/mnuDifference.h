#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the "Farbvergleich" window: one instance for the whole run, created on
// first use. Start-up appends the application's shared Tools and Help menus to it; the
// window installs this same bar each time it opens and answers its commands.
class mnuDifference : public MenuBarSingleton<mnuDifference> {
    Q_OBJECT
public:
    QMenu* DifferenceMenu() const { return m_menu; }
    QAction* ColDiffPDF() const { return m_pdf; }
    QAction* ColDiffFullscreen() const { return m_full; }
    QAction* UntitledSeparator() const { return m_sep; }
    QAction* CloseWindow() const { return m_close; }

signals:
    void SavePdf();
    void FullScreen();

private:
    friend class MenuBarSingleton<mnuDifference>;
    mnuDifference();
    QMenu* m_menu = nullptr;
    QAction* m_pdf = nullptr;
    QAction* m_full = nullptr;
    QAction* m_sep = nullptr;
    QAction* m_close = nullptr;
};
