#pragma once
#include "systems/GroupsManager.h"

#include <QString>
#include <QStringList>

namespace CSFiles {

struct ListToLibraryResult {
    bool ok = false;        // nothing failed: the system is recorded, or the user cancelled (added says which)
    GroupsManager::AddResult added = GroupsManager::AddResult::NotAdded;
    QString clfFile;        // the intermediate text colour file
    QString bcsFile;        // the converted system (in the private temporary folder)
    QString error;
};

// The name a user typed for an exported colour system, as its file and display name: a typed
// ".bcs" ending (any case) cut off, characters a file name cannot hold replaced (the display
// name read back from the header would also end at a ":"). Empty when nothing usable is
// left, which ends an export like a cancel.
QString ExportSystemName(const QString& typed);

// Adds a list of colours to the library as a new colour system named `name`: the lines
// (name, tab, L*, tab, a*, tab, b*; numbers with "." or the locale's separator) are written
// as "<name>.clf" into a fresh private temporary folder, converted to "<name>.bcs" there,
// and the library is read afresh, given the system (with its duplicate question), its lock
// list updated and saved; the registry is rescanned. `name` must be a safe file name
// (SafeFileName). An empty list adds nothing. When the library does not take the system (its
// copy cannot be made) or groups.xml cannot be written, the library stays as it was (a copy is
// taken out again) and the result is a failure with the reason; nothing else tells the user.
ListToLibraryResult AddListToLibrary(const QString& name, const QStringList& lines);

}
