#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The "ColourDesigner" tool window: one instance, created on first use by Get().
class wndColourDesigner : public PlaceholderToolWindow<wndColourDesigner> {
    Q_OBJECT
protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class SingleToolWindow<wndColourDesigner>;
    wndColourDesigner();
};
