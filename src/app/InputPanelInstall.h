#pragma once

// Installs the colour input panel in the tool palette and gives the panels their send-to
// targets. Does nothing when the panel is not part of the build.
void InstallColourInputPanel();
