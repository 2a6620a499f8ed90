#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "Farbvergleich" tool window: one instance, created on first use by Get().
class wndColourDifference : public PlaceholderToolWindow<wndColourDifference> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndColourDifference>;
    wndColourDifference();
};
