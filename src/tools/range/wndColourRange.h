#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Farbbereich" tool window: one instance, created on first use by Get().
class wndColourRange : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndColourRange* Get();
    static wndColourRange* Existing();

private:
    wndColourRange();
};
