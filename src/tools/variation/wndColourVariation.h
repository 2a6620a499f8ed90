#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Farbvariation" tool window: one instance, created on first use by Get().
class wndColourVariation : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndColourVariation* Get();
    static wndColourVariation* Existing();

private:
    wndColourVariation();
};
