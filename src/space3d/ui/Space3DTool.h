#pragma once
#include "platform/shell/ToolRegistry.h"

#include <QString>
#include <QVector>

#include <functional>

namespace Space3DTool {

// The tool's registry row: what the palette, the Tools menu and the loader show of it, how it
// opens, and the title and help page its window takes.
ToolRow Row();
// Adds the row at start-up.
void Register();

// What other tools ask of this tool, filled by Register (in a build without the tool its
// entries stay empty and callers do nothing). Systems are named by their .bcs file, never by
// the row of some popup.
struct Port {
    // Shows the window (built on first use) with a system and one of its colours flown to
    // (-1: the system alone); false when the window does not list the system.
    std::function<bool(const QString& systemFile, int colour)> ShowColour;
    // Shows the window with a system and only the colours of `range` (rows of the system),
    // its range toggle pressed; false when the window does not list the system.
    std::function<bool(const QString& systemFile, const QVector<int>& range)> ShowRange;
    // The range of a system changed: an open window showing that system keeps the new range,
    // and shows it while its range toggle is on for that system.
    std::function<void(const QString& systemFile, const QVector<int>& range)> RangeChanged;
    // The harmony overlay of a system colour: shows the window (first: also builds the bounds
    // and sets the scene flags), chooses the system and colour, shows the overlay.
    std::function<void(const QString& systemFile, int colour, bool first)> ShowHarmonies;
    // Rebuilds the overlay of one harmony type (0..2) while the window is open.
    std::function<void(int type)> UpdateHarmonies;
    // The system and colour whose harmonies the open window shows ("" and -1 for none).
    std::function<QString()> HarmoniesSystem;
    std::function<int()> HarmoniesColour;
};
inline Port& port()
{
    static Port p;
    return p;
}

}
