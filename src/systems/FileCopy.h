#pragma once
#include <QString>

#include <functional>

// File copies that never destroy the only copy of a file.
namespace FileCopy {

// True when both paths name the same existing file: through a symbolic link, or as two hard
// links of one file.
bool SameFile(const QString& a, const QString& b);

// Gives the file at path a second name, link (a hard link; a copy where the file system has
// none), which must be new. False, with the reason in *error, when it cannot.
bool SecondLink(const QString& path, const QString& link, QString* error = nullptr);

// Copies source to target through a temporary file beside the target, renamed over it only
// when every write and the flush succeeded, the copy has the source's size and check (when
// given) finds the copy good. Otherwise the target stays as it was and *error gets the reason.
// Copying a file onto itself keeps it and succeeds. The source is never changed.
bool CopyReplacing(const QString& source, const QString& target, QString* error = nullptr,
                   const std::function<QString(const QString& temporaryCopy)>& check = {});

// Moves a file to the desktop's trash, making the home trash first where it is missing
// (PrepareTrash). place is where the file belongs (empty: where it lies), which the trash's
// record names, so that restoring puts it there; a file set aside in a hidden folder before its
// removal is thus restored to its real place. The record is written whole before it gets its
// name, so no empty or half record is ever left. Returns false, leaving the file where it was,
// when it cannot leave its folder (a read-only disk) or when there is no usable trash (with the
// reason in *error): Qt (6.4) then "trashes" into files/ and info/ of the working directory,
// which would hide the user's file somewhere arbitrary.
bool MoveToTrash(const QString& path, const QString& place = {}, QString* error = nullptr);

// Makes the folders of the home trash ($XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash, with files/ and info/) where they are missing, private to the user
// as the desktop's trash wants them. Returns why the trash cannot take files (in German,
// naming the folder in the way), or an empty text when it can.
QString PrepareTrash();

}
