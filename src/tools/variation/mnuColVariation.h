#pragma once
#include <QMenuBar>

// The menu bar of the "Farbvariation" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuColVariation : public QMenuBar {
    Q_OBJECT
public:
    static mnuColVariation* Get();
    static mnuColVariation* Existing();

private:
    mnuColVariation();
};
