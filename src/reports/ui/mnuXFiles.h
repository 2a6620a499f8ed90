#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;

// The menu bar of the PDF test files window: one menu "PDF Testdateien" with the two
// folders, "Öffnen" and "Fenster schließen". One instance lives for the whole run; the
// shell appends its Tools and Help menus to it at start-up, and every new window takes
// it over.
class mnuXFiles : public MenuBarSingleton<mnuXFiles> {
    Q_OBJECT
public:
    QAction* mnuPDFSystem = nullptr;
    QAction* mnuPDFTavorin = nullptr;
    QAction* UntitledSeparator0 = nullptr;
    QAction* mnuPDFOpenfile = nullptr;
    QAction* UntitledSeparator = nullptr;
    QAction* mnuPDFClose = nullptr;

private:
    friend class MenuBarSingleton<mnuXFiles>;
    mnuXFiles();
    void Untitled0();
};
