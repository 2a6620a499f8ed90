#pragma once
#include <QString>

// The one sanitiser for names from outside (system, set, colour and report names) that become
// file names. Every caller goes through it, so all agree on what is safe.
namespace FileNames {

// "/", "\", ":", control characters, line and paragraph separators and the bidirectional
// controls that could disguise an extension each become "_"; leading dots go, so the result
// is never ".", ".." or hidden. A name that ends up empty becomes "_"; an empty name stays
// empty (callers decide what nothing is called).
QString Safe(const QString& name);

// True when name is non-empty and Safe leaves it as it is: a single plain component.
bool IsSafe(const QString& name);

}
