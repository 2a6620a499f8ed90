/*
 * Records a file's device, inode, size, and modification and change times, but only once the file
 * has not been modified for about two seconds. A file still being written is not stamped.
 */
#include "systems/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

// All fields must match to the nanosecond. A rewrite that keeps size and mtime still changes
// ctime.
bool FileStamp::operator==(const FileStamp& o) const
{
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
}

FileStamp::Read FileStamp::Of(const QString& path, FileStamp* stamp)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Read::Missing;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds: with now at 1000 s, an mtime of 998 is settled and 999 is not. A future mtime
    // is unsettled as well.
    if (st.st_mtim.tv_sec > now.tv_sec - 2)
        return Read::Unsettled;
    *stamp = FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return Read::Settled;
}

std::optional<FileStamp> FileStamp::Settled(const QString& path)
{
    FileStamp stamp;
    // Both a missing file and an unsettled one give nullopt.
    return Of(path, &stamp) == Read::Settled ? std::optional<FileStamp>(stamp) : std::nullopt;
}
