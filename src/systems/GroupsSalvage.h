#pragma once
#include "systems/colorsystemsGroup.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the loading of a damaged or doubtful groups file keeps, mends and tells.
namespace GroupsSalvage {

// The names of the user groups (positions 4 and up).
QStringList UserGroupNames(const std::vector<colorsystemsGroup>& groups);
// The names of the user groups a damaged groups file text still shows: the first <name> of
// every library or group block after the library and the three type groups, as far as the
// text goes.
QStringList UserGroupNamesIn(const QString& text);
// The user groups named in the damaged text or known from before that the salvaged groups
// lack, each once.
QStringList LostUserGroups(const QString& damagedText, const QStringList& knownBefore,
                           const std::vector<colorsystemsGroup>& salvaged);
// „a“, „b“, „c“
QString QuotedList(const QStringList& names);

// Keeps one library entry per system file: an entry naming a file that an earlier entry names
// goes (its info text and artwork pass to the kept entry when that has none), and every group
// that held it holds the kept one. Group positions must lie inside the library. Returns a
// line for the user per file that was named more than once; nothing when each file is named
// once.
QStringList KeepOneEntryPerFile(std::vector<colorsystemsGroup>& groups);

}
