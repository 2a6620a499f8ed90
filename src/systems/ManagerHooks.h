#pragma once
#include <functional>

// The colour-system manager window sits above this library; it installs these when it is
// built. Unset hooks mean "no manager window".
namespace ManagerHooks {

// Whether wndGroupManager exists and is visible.
extern std::function<bool()> IsManagerVisible;
// wndGroupManager::RefreshMainLibrary: reload groups.xml, refill glist, select row 1.
extern std::function<void()> RefreshMainLibrary;

// Calls RefreshMainLibrary when the manager is visible.
void RefreshManagerIfVisible();

}
