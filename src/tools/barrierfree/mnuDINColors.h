#pragma once
#include <QMenuBar>

// The menu bar of the "Barrierefreie Farben" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuDINColors : public QMenuBar {
    Q_OBJECT
public:
    static mnuDINColors* Get();
    static mnuDINColors* Existing();

private:
    mnuDINColors();
};
