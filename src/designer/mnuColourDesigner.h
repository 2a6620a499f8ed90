#pragma once
#include <QMenuBar>

// The menu bar of the colour designer: one instance, created on first use and kept while its window lives.
// Start-up appends the application's shared menus to it.
class mnuColourDesigner : public QMenuBar {
    Q_OBJECT
public:
    static mnuColourDesigner* Get();
    static mnuColourDesigner* Existing();

private:
    mnuColourDesigner();
};
