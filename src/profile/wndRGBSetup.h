#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The display profile window "RGB Einstellungen": one instance, created on first use.
class wndRGBSetup : public PlaceholderToolWindow<wndRGBSetup> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndRGBSetup>;
    wndRGBSetup();
};
