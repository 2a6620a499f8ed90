#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "Farbstimmung" tool window: one instance, created on first use by Get().
class wndColourMood : public PlaceholderToolWindow<wndColourMood> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndColourMood>;
    wndColourMood();
};
