#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Farbwerte" tool window: one instance, created on first use by Get().
class wndColourValues : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndColourValues* Get();
    static wndColourValues* Existing();

private:
    wndColourValues();
};
