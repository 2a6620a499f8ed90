#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the "Barrierefreie Farben" window: one instance for the whole run, created
// on first use. Start-up appends the application's shared Tools and Help menus to it; the
// window installs this same bar each time it opens and answers its commands. The shortcuts
// act only while the window is the active one.
class mnuDINColors : public MenuBarSingleton<mnuDINColors> {
    Q_OBJECT
public:
    QMenu* DINMenu() const { return m_menu; }
    QAction* DINClipboard() const { return m_clip; }
    QAction* UntitledSeparator0() const { return m_sep0; }
    QAction* DINFullscreen() const { return m_full; }
    QAction* DINPDF() const { return m_pdf; }
    QAction* UntitledSeparator() const { return m_sep; }
    QAction* CloseWindow() const { return m_close; }

signals:
    void CopyChip();
    void FullScreen();
    void SavePdf();

private:
    friend class MenuBarSingleton<mnuDINColors>;
    mnuDINColors();
    QMenu* m_menu = nullptr;
    QAction* m_clip = nullptr;
    QAction* m_sep0 = nullptr;
    QAction* m_full = nullptr;
    QAction* m_pdf = nullptr;
    QAction* m_sep = nullptr;
    QAction* m_close = nullptr;
};
