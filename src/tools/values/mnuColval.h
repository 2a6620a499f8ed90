#pragma once
#include <QMenuBar>

// The menu bar of the "Farbwerte" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuColval : public QMenuBar {
    Q_OBJECT
public:
    static mnuColval* Get();
    static mnuColval* Existing();

private:
    mnuColval();
};
