#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Nächste Farben" tool window: one instance, created on first use by Get().
class wndNextColours : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndNextColours* Get();
    static wndNextColours* Existing();

private:
    wndNextColours();
};
