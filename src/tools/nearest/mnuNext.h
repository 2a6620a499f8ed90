#pragma once
#include <QMenuBar>

// The menu bar of the "Nächste Farben" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuNext : public QMenuBar {
    Q_OBJECT
public:
    static mnuNext* Get();
    static mnuNext* Existing();

private:
    mnuNext();
};
