#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "Barrierefreie Farben" tool window: one instance, created on first use by Get().
class wndBarrierfreeColours : public PlaceholderToolWindow<wndBarrierfreeColours> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wndBarrierfreeColours>;
    wndBarrierfreeColours();
};
