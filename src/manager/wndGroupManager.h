#pragma once
#include "platform/dialogs/PlaceholderToolWindow.h"

// The colour-system manager window: one instance, created on first use by Get(). When it
// opens it closes every other window except the tool palette; when it closes it rescans the
// colour systems and shows the palette again.
class wndGroupManager : public PlaceholderToolWindow {
    Q_OBJECT
public:
    static wndGroupManager* Get();
    static wndGroupManager* Existing();

    // Reloads the library and groups (only while the manager is visible).
    void RefreshMainLibrary() {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    wndGroupManager();
    void closeOtherWindows();
};
