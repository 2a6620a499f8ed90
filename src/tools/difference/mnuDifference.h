#pragma once
#include <QMenuBar>

// The menu bar of the "Farbvergleich" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuDifference : public QMenuBar {
    Q_OBJECT
public:
    static mnuDifference* Get();
    static mnuDifference* Existing();

private:
    mnuDifference();
};
