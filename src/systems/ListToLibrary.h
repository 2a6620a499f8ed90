#pragma once
#include "systems/GroupsManager.h"

#include <QString>
#include <QStringList>

namespace CSFiles {

struct ListToLibraryResult {
    bool ok = false;        // the system was converted and handed to the library
    GroupsManager::AddResult added = GroupsManager::AddResult::NotAdded;
    QString clfFile;        // the intermediate text colour file
    QString bcsFile;        // the converted system (in the private temporary folder)
    QString error;
};

// Adds a list of colours to the library as a new colour system named `name`: the lines
// (name, tab, L*, tab, a*, tab, b*; numbers with "." or the locale's separator) are written
// as "<name>.clf" into a fresh private temporary folder, converted to "<name>.bcs" there,
// and the library is read afresh, given the system (with its duplicate question), its lock
// list updated and saved; the registry is rescanned. `name` must be a safe file name
// (SafeFileName). An empty list adds nothing.
ListToLibraryResult AddListToLibrary(const QString& name, const QStringList& lines);

}
