#pragma once
#include "systems/colorsystemsGroup.h"

#include <QString>
#include <optional>
#include <vector>

// The library and its groups: position 0 the library, 1 to 3 the type groups (L*a*b*, RGB,
// CMYK), 4 and up the user groups. Stored in "Colour Systems"/groups.xml.
namespace GroupsManager {

// The groups as last read or changed (LibraryState, owned by SystemsLibrary), to read; the
// library's own functions change them through LibraryEdit.h.
const std::vector<colorsystemsGroup>& xgroups();

// Sets CSFiles::rootpath to xparent/"Colour Systems" and reads groups.xml (written first with
// the default library when missing). Groups edited since they were last written or read
// (GroupsEdited, LibraryEdit.h) are newer than the file and stay as they are. While the file's bytes and the library's folders are as
// at the last reading, that reading's groups are taken instead of parsing the file again. A
// damaged file is kept as a backup copy and read as far as it goes; the user is told.
void LoadGroups();
// Removes the temporary files that saves cut short by a kill left in the "Colour Systems"
// tree (the folder, "Disabled" and "Info"); LoadGroups does it too. Returns how many went.
int RemoveInterruptedSaves(const QString& colourSystems);
// Writes groups.xml atomically, which records the systems added since its last write. False
// (and a message with the reason) when it cannot be written; the old file then stays as it
// was, and the systems added since are taken back (their copies removed, the files they
// replaced back in place, the groups as before them), so the library stays as it was before
// the command that added them. The message names them, and any replaced file that could not be
// put back. LoadGroups takes them back as well.
bool SaveGroups();
// As SaveGroups, but the reason goes to *error (when given) instead of a message, so that
// the caller says what failed.
bool SaveGroups(QString* error);
// Switches library entries on or off, each change recorded at once: the files move first, then
// groups.xml is written; when it cannot be written every file moves back and its entry keeps
// its state. Returns the names of the systems that stayed as they were, with the reason in *error.
QStringList EnableSystems(const std::vector<int>& positions, bool on, QString* error = nullptr);
// Takes systems out of the library and sends their files to the trash. The files are first
// set aside in a hidden folder beside their place (SetAsideFolder), then groups.xml is written without the
// entries, and only then do the files go to the trash; a failed write brings every file back.
// A file the trash does not take comes back and its system stays in the library. Returns the
// names of the systems that stayed, with the reason in *error.
QStringList RemoveSystems(std::vector<int32_t> positions, QString* error = nullptr);
// Mends what a change cut short by a kill left between the files and groups.xml: a set-aside
// file the library still lists comes back, one it no longer lists goes to the trash, and an
// entry whose .bcs file lies in the other folder ("Colour Systems" or "Disabled") follows its
// file. With a damaged record (recordIsWhole false) set-aside files come back instead, for
// the salvage to take. True when an entry changed (the caller then writes groups.xml).
bool RepairInterruptedChanges(colorsystemsGroup& library, bool recordIsWhole);
// The start-up's part of the above: reads groups.xml quietly and writes it back repaired.
// System files the record misses (an addition cut short before its record) are taken into
// the library, each switched on or off by the folder it lies in, and the user is told once, in
// one message naming them. Where groups.xml cannot be written, the library holds the repaired
// reading, those systems with it, as edits not yet written (as GroupsEdited does) until a save
// succeeds, and the message says so. A damaged groups file is left to LoadGroups, which tells
// the user.
void RepairLibraryAtStart();
// The folder, inside each folder of the "Colour Systems" tree, of files set aside by
// RemoveSystems and by a replacement until groups.xml records it.
inline constexpr const char* SetAsideFolder = ".removing";
// Where a file waits while it is set aside: in SetAsideFolder beside it, under its own name.
QString SetAsidePath(const QString& path);

namespace Testing {
// Called between the steps of EnableSystems ("moved"), RemoveSystems ("set aside",
// "recorded"), AddBCSToLibrary ("copied"; on "Ersetzen" also "set aside" before the new files
// come and "replaced" before the old files the new ones did not take go) and the write that
// records a replacement ("recorded"), so that a test can stop the program there.
extern void (*BetweenSteps)(const char* step);
// How many times the groups file was parsed (LibraryState::GroupsFileParses).
int GroupsFileParses();
}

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
// Whether an addition changed the library (a system added or replaced), so that the command
// has something to record.
inline bool ChangedLibrary(AddResult r) { return r == AddResult::Added || r == AddResult::Replaced; }
// Adds one .bcs file to the library: reads its header, makes an entry (info text and artwork
// looked up beside lookBeside, or beside the file itself), copies the files into the
// "Colour Systems" tree and updates the groups. Does not save. A file that is not a complete
// colour-system header, or whose colours cannot be taken (values no colour has; a record cut
// short by the end of the file is left out, as every reader does), or whose copy fails, is not
// added and the user is told why, or, when error is given, the reason goes to *error instead.
AddResult AddBCSToLibrary(const QString& file, const QString& lookBeside = {}, QString* error = nullptr);

// The library entry of one .bcs file as it lies (header, record count, info text and artwork
// beside lookBeside or the file); nothing when the file is no complete colour-system file.
std::optional<groupElement> LibraryEntryFor(const QString& file, const QString& lookBeside = {});
// Takes every colour-system file of the library's folders ("Colour Systems" and "Disabled")
// that the library does not list back into it, as after a damaged groups.xml: not print
// tables, hidden files, files the import would refuse, or the other name of a file set aside
// (SetAsidePath). Each is switched on or off by the folder it lies in, whatever its header
// says. Appends them at the end; returns how many, with "„name“ (file)" of each in *taken,
// which also says of a file that its cut last record is left out (the caller tells it; the
// scan does not tell it again).
int RestoreLibraryFromFolder(colorsystemsGroup& library, QStringList* taken = nullptr);

}
