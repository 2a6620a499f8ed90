#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Farbvergleich" tool window: one instance, created on first use by Get().
class wndColourDifference : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndColourDifference* Get();
    static wndColourDifference* Existing();

private:
    wndColourDifference();
};
