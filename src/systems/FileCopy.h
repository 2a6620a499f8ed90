#pragma once
#include <QString>

// File copies that never destroy the only copy of a file.
namespace FileCopy {

// True when both paths name the same existing file (after resolving links).
bool SameFile(const QString& a, const QString& b);

// Copies source to target through a temporary file beside the target, renamed over it at the
// end. Copying a file onto itself keeps it and succeeds. The source is never changed.
bool CopyReplacing(const QString& source, const QString& target);

// Moves a file to the desktop's trash. Returns false, leaving the file where it was, when
// there is no usable trash: Qt (6.4) then "trashes" into files/ and info/ of the working
// directory, which would hide the user's file somewhere arbitrary.
bool MoveToTrash(const QString& path);

}
