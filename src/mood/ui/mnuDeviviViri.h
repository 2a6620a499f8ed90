#pragma once
#include <QMenuBar>

// The menu bar of the "Farbstimmung" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuDeviviViri : public QMenuBar {
    Q_OBJECT
public:
    static mnuDeviviViri* Get();
    static mnuDeviviViri* Existing();

private:
    mnuDeviviViri();
};
