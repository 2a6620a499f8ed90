#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The display profile window "RGB Einstellungen": one instance, created on first use.
class wndRGBSetup : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndRGBSetup* Get();
    static wndRGBSetup* Existing();

private:
    wndRGBSetup();
};
