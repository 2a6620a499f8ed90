#pragma once
#include "systems/LibraryState.h"

// Write access to the library's state. Only the library's own functions (src/systems: scan,
// add, import, export, enable, disable, remove, the groups' loading and saving) and the manager
// window's group commands include this; tests use it to set up a library without files.
LibraryState& EditLibrary();

// Called after the groups were changed in memory (the manager's group commands: a name, a
// description, members, a group made or deleted, a system's info text or artwork). The groups
// then hold what groups.xml does not have yet: they stay the library's state until they are
// written (GroupsManager::LoadGroups keeps them meanwhile), and the change is announced.
void GroupsEdited();
