#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Farbstimmung" tool window: one instance, created on first use by Get().
class wndColourMood : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndColourMood* Get();
    static wndColourMood* Existing();

private:
    wndColourMood();
};
