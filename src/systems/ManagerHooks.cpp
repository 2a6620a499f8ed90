/*
 * Refreshes the manager only when both hooks are set and it reports being visible.
 */
#include "systems/ManagerHooks.h"

namespace ManagerHooks {

std::function<bool()> IsManagerVisible;
std::function<void()> RefreshMainLibrary;

void RefreshManagerIfVisible()
{
    if (IsManagerVisible && RefreshMainLibrary && IsManagerVisible())
        RefreshMainLibrary();
}

}
