#pragma once
#include <QMenuBar>

// The menu bar of the "3D Farbraum" window: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnu3DSpace : public QMenuBar {
    Q_OBJECT
public:
    static mnu3DSpace* Get();
    static mnu3DSpace* Existing();

private:
    mnu3DSpace();
};
