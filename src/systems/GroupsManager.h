#pragma once
#include "systems/colorsystemsGroup.h"

#include <QString>
#include <optional>
#include <vector>

// The library and its groups: position 0 the library, 1 to 3 the type groups (L*a*b*, RGB,
// CMYK), 4 and up the user groups. Stored in "Colour Systems"/groups.xml.
namespace GroupsManager {

extern std::vector<colorsystemsGroup> xgroups;

// Sets CSFiles::rootpath to xparent/"Colour Systems" and reads groups.xml (written first with
// the default library when missing). A damaged file is kept as a backup copy and read as far
// as it goes; the user is told.
void LoadGroups();
// Removes the temporary files that saves cut short by a kill left in the "Colour Systems"
// tree (the folder, "Disabled" and "Info"); LoadGroups does it too. Returns how many went.
int RemoveInterruptedSaves(const QString& colourSystems);
// Writes groups.xml atomically. False (and a message with the reason) when it cannot be
// written; the old file then stays as it was.
bool SaveGroups();
// Gives every library entry its own info and artwork file: an entry that names a file an
// earlier entry already uses gets a copy named after its .bcs file. True when anything changed.
bool SeparateSharedFiles(std::vector<groupElement>& elements);

// The groups file text of the given list (header, <root>, every element, "</root>").
QString GroupsText(const std::vector<colorsystemsGroup>& groups);
// The built-in default text (30 lines, CR line ends, no line end after the last).
QString DefaultText();
// Parses a groups file text. False when it is not well-formed XML; groups then holds what a
// line-by-line reading could recover.
bool ParseGroups(const QString& text, std::vector<colorsystemsGroup>& groups);
QString GroupsFilePath();

void UpdateStandardGroups();
void UpdateGroupsIndexes();

enum class AddResult { Added, Replaced, Cancelled, NotAdded };
// Adds one .bcs file to the library: reads its header, makes an entry (info text and artwork
// looked up beside lookBeside, or beside the file itself), copies the files into the
// "Colour Systems" tree and updates the groups. Does not save. A file that is not a complete
// colour-system header is not added and the user is told.
AddResult AddBCSToLibrary(const QString& file, const QString& lookBeside = {});

// The library entry of one .bcs file as it lies (header, record count, info text and artwork
// beside lookBeside or the file); nothing when the file is no complete colour-system file.
std::optional<groupElement> LibraryEntryFor(const QString& file, const QString& lookBeside = {});
// Takes every colour-system file of the library's folders ("Colour Systems" and "Disabled")
// that the library does not list back into it, as after a damaged groups.xml. Returns how many.
int RestoreLibraryFromFolder(colorsystemsGroup& library);

}
