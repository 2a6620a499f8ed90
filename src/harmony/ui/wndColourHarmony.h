#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "Farbharmonie" tool window: one instance, created on first use by Get().
class wndColourHarmony : public PlaceholderToolWindow<wndColourHarmony> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndColourHarmony>;
    wndColourHarmony();
};
