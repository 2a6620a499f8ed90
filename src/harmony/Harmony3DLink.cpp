/*
 * Defines the four hooks; each stays an empty std::function until something assigns it.
 */
#include "harmony/Harmony3DLink.h"

namespace Harmony3DLink {

std::function<int()> ShownSystem;
std::function<int()> ShownColour;
std::function<void(int type)> UpdateHarmonies;
std::function<void(int system, int colour, bool first)> ShowHarmonies;

}
