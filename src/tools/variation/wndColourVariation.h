#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "Farbvariation" tool window: one instance, created on first use by Get().
class wndColourVariation : public PlaceholderToolWindow<wndColourVariation> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndColourVariation>;
    wndColourVariation();
};
