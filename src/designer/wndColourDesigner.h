#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The "ColourDesigner" tool window: one instance, created on first use by Get().
class wndColourDesigner : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndColourDesigner* Get();
    static wndColourDesigner* Existing();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    wndColourDesigner();
};
