#pragma once
#include "platform/shell/PlaceholderToolWindow.h"

// The colour-system manager window: one instance, created on first use by Get(). When it
// opens it closes every other window except the tool palette; when it closes it rescans the
// colour systems and shows the palette again.
class wndGroupManager : public PlaceholderToolWindow<wndGroupManager> {
    Q_OBJECT
public:
    // Reloads the library and groups (only while the manager is visible).
    void RefreshMainLibrary() {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class SingleToolWindow<wndGroupManager>;
    wndGroupManager();
    void closeOtherWindows();
};
