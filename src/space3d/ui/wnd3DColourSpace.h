#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "3D Farbraum" tool window: one instance, created on first use by Get().
class wnd3DColourSpace : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wnd3DColourSpace* Get();
    static wnd3DColourSpace* Existing();

private:
    wnd3DColourSpace();
};
