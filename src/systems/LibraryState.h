#pragma once
#include "systems/colorsystemsGroup.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the library holds while the program runs: the registries of the last scan, the groups
// of groups.xml and the folder they live in. There is one, owned by SystemsLibrary; everyone
// reads it through SystemsLibrary::State() (or the readers of CSFiles and GroupsManager), and
// only the library's own functions change it (LibraryEdit.h).
struct LibraryState {
    // Display name to absolute path of the .bcs file.
    using Registry = QMap<QString, QString>;

    // The "Colour Systems" folder as the library knows it, set by GroupsManager::LoadGroups.
    QString rootpath;

    // Registries of the enabled systems by kind. They do not exist before the first scan;
    // every scan empties and refills them.
    std::optional<Registry> ColourSystems;
    std::optional<Registry> RGBTavorins;
    std::optional<Registry> CMYKTavorins;

    // The groups of groups.xml: position 0 the library, 1 to 3 the type groups (L*a*b*, RGB,
    // CMYK), 4 and up the user groups.
    std::vector<colorsystemsGroup> xgroups;
    // The groups hold edits that groups.xml does not have yet (GroupsEdited); cleared when
    // they are written or read anew.
    bool groupsEdited = false;

    // Systems added since groups.xml was last written (GroupsManager::AddBCSToLibrary): their
    // names (each once), what the additions did to the "Colour Systems" tree, step by step, and
    // the groups as they were before the first of them. The next write of groups.xml records
    // them; a write that fails, or a new reading of the file, takes them back, undoing the
    // steps last first, which gives the tree as it was for any mix of additions and
    // replacements.
    struct Step {
        // The file the step made or took the place of.
        QString place;
        // Empty: the step made place, where no file was. Otherwise the file that was there
        // waits here (a second link, set aside before its place was taken or emptied).
        QString aside;
    };
    struct Unrecorded {
        QStringList names;
        std::vector<Step> steps;
        std::vector<colorsystemsGroup> groupsBefore;
    };
    std::optional<Unrecorded> unrecorded;

    // How many times the groups file was parsed: an unchanged file in unchanged folders is
    // parsed once (LoadGroups and the start's repair take the last reading).
    int GroupsFileParses = 0;
};
