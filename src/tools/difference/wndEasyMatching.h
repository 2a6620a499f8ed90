#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Easy Matching" tool window: one instance, created on first use by Get().
class wndEasyMatching : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndEasyMatching* Get();
    static wndEasyMatching* Existing();

private:
    wndEasyMatching();
};
