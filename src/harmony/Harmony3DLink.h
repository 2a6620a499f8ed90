#pragma once
#include <functional>

// The harmony window's road into the 3D colour space. The harmony tool's registration fills it
// from the 3D scene's state and reaches the 3D window through the tool registry; the window
// calls these when they are set and does nothing visible otherwise.
namespace Harmony3DLink {

// The system (popup row) and colour (list row) whose harmonies the 3D view shows; -1 none.
extern std::function<int()> ShownSystem;
extern std::function<int()> ShownColour;
// Rebuilds the overlay of one type (0..2) from the engine's arrays.
extern std::function<void(int type)> UpdateHarmonies;
// The hand-over: show the 3D window (first = true also builds the bounds cylinder and sets
// the scene flags), choose the system and colour there, build and show the overlay.
extern std::function<void(int system, int colour, bool first)> ShowHarmonies;

}
