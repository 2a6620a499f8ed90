#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "Farbbereich" tool window: one instance, created on first use by Get().
class wndColourRange : public PlaceholderToolWindow<wndColourRange> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndColourRange>;
    wndColourRange();
};
