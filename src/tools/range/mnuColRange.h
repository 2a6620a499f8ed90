#pragma once
#include <QMenuBar>

// The menu bar of the "Farbbereich" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuColRange : public QMenuBar {
    Q_OBJECT
public:
    static mnuColRange* Get();
    static mnuColRange* Existing();

private:
    mnuColRange();
};
