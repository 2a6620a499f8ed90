#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Farbharmonie" tool window: one instance, created on first use by Get().
class wndColourHarmony : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndColourHarmony* Get();
    static wndColourHarmony* Existing();

private:
    wndColourHarmony();
};
