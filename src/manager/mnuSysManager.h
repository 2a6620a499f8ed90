#pragma once
#include <QMenuBar>

// The menu bar of the colour-system manager: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuSysManager : public QMenuBar {
    Q_OBJECT
public:
    static mnuSysManager* Get();
    static mnuSysManager* Existing();

private:
    mnuSysManager();
};
