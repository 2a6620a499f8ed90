#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "Easy Matching" tool window: one instance, created on first use by Get().
class wndEasyMatching : public PlaceholderToolWindow<wndEasyMatching> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndEasyMatching>;
    wndEasyMatching();
};
