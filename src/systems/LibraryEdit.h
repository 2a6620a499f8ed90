#pragma once
#include "systems/LibraryState.h"

// Write access to the library's state. Only the library's own functions (src/systems: scan,
// add, import, export, enable, disable, remove, the groups' loading and saving) and the manager
// window's group commands include this; tests use it to set up a library without files.
LibraryState& EditLibrary();
