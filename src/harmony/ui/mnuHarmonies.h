#pragma once
#include <QMenuBar>

// The menu bar of the "Farbharmonie" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuHarmonies : public QMenuBar {
    Q_OBJECT
public:
    static mnuHarmonies* Get();
    static mnuHarmonies* Existing();

private:
    mnuHarmonies();
};
