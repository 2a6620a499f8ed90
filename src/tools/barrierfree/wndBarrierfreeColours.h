#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "Barrierefreie Farben" tool window: one instance, created on first use by Get().
class wndBarrierfreeColours : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndBarrierfreeColours* Get();
    static wndBarrierfreeColours* Existing();

private:
    wndBarrierfreeColours();
};
