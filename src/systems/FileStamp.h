#pragma once
#include <QString>

#include <ctime>
#include <optional>

#include <sys/types.h>

// One version of a file or folder as the file system tells it, to know whether it changed
// since it was last read: its device and inode (a file put in its place has another inode),
// its size, and its modification and status-change times (any write changes the latter).
// Timestamps are coarse, so a version modified within the last two seconds may change again
// under the same stamp: such a version is "unsettled" and must not be trusted to stay.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& o) const;

    enum class Read { Missing, Unsettled, Settled };
    // Reads the stamp of path (following symbolic links) into *stamp when it has settled.
    static Read Of(const QString& path, FileStamp* stamp);
    // The stamp of path, or nothing while it is missing or unsettled.
    static std::optional<FileStamp> Settled(const QString& path);
};
