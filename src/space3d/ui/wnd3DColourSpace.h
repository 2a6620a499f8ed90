#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "3D Farbraum" tool window: one instance, created on first use by Get().
class wnd3DColourSpace : public PlaceholderToolWindow<wnd3DColourSpace> {
    Q_OBJECT
private:
    friend class SingleToolWindow<wnd3DColourSpace>;
    wnd3DColourSpace();
};
