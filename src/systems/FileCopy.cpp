/*
 * Provides file operations that keep a file's content from being lost: second names, replacing
 * copies and moving to the desktop trash. Copies go through AtomicSave, which writes beside the
 * target and renames. Moving to the trash follows the home trash layout of files/ and info/.
 * PrepareTrash makes the folders, writeRecord writes the .trashinfo and claims a free name, and
 * MoveToTrash renames the file into files/ under that same name. For a file on another file
 * system, QFile::moveToTrash is used instead, and its result is checked and undone when it did not
 * reach a real trash.
 */
#include "systems/FileCopy.h"

#include "platform/text/AtomicSave.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileCopy {

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    // stat follows symbolic links, so a link and its target compare equal through device and
    // inode. An empty or missing path gives false.
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SecondLink(const QString& path, const QString& link, QString* error)
{
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0)
        return true;
    // errno is saved before QFileInfo or AtomicSave can overwrite it.
    const int err = errno;
    // Only errors that mean "no hard links here" fall back to a copy. EEXIST and all others fail
    // with their own reason.
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK) {
        // A file system without hard links: a copy holds the same bytes.
        if (!QFileInfo::exists(link))
            return AtomicSave::Copy(path, link, error);
    }
    // When the fallback is skipped because `link` already exists, the reason given is still the
    // original link error, for example EPERM.
    if (error)
        *error = AtomicSave::ErrorText(err);
    return false;
}

bool CopyReplacing(const QString& source, const QString& target, QString* error,
                   const std::function<QString(const QString&)>& check)
{
    // Checked first so that no temporary copy of a file is ever renamed over that same file.
    if (SameFile(source, target))
        return true;
    return AtomicSave::Copy(source, target, error, check);
}

}

QString FileCopy::PrepareTrash()
{
    // The trash lives in the generic data location, for example ~/.local/share/Trash.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QStringLiteral("Es gibt keinen Ordner für den Papierkorb: weder XDG_DATA_HOME noch ein Benutzerordner "
                              "ist bekannt.");
    const QString trash = data + QStringLiteral("/Trash");
    const QString cannot = QStringLiteral("Der Papierkorb „%1“ kann nicht angelegt werden: ").arg(trash);
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Both subfolders are handled alike. The first pass usually creates Trash itself, so the
    // second pass finds it already there.
    for (const QString& target : {trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        // The missing folders from the top down.
        QStringList missing;
        QFileInfo at(target);
        // Walks up to the nearest existing ancestor and collects the missing levels top-down. For
        // example, with only ~/.local/share present, files/ needs [Trash, Trash/files], and info/
        // then needs only [Trash/info].
        while (!at.exists() && !at.isRoot()) {
            missing.prepend(at.absoluteFilePath());
            at = QFileInfo(at.absolutePath());
        }
        // The nearest existing ancestor may be a plain file, such as a file named Trash. No folder
        // can be made under it.
        if (!at.isDir())
            return cannot + QStringLiteral("„%1“ ist kein Ordner.").arg(at.absoluteFilePath());
        // Each missing level is made with owner-only rights (rwx for the user only).
        for (const QString& folder : missing)
            if (!QDir().mkdir(folder, own))
                return cannot + QStringLiteral("der Ordner „%1“ lässt sich nicht anlegen.").arg(folder);
        // Checked again after creating, because the existing path may be something other than a
        // folder.
        if (!QFileInfo(target).isDir())
            return cannot + QStringLiteral("„%1“ ist kein Ordner.").arg(target);
        if (!QFileInfo(target).isWritable())
            return QStringLiteral("Der Papierkorb „%1“ ist schreibgeschützt.").arg(trash);
    }
    return {};
}

namespace {

QString homeTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // This is the same folder PrepareTrash prepares. It is empty when no data location is known.
    return data.isEmpty() ? QString() : data + QStringLiteral("/Trash");
}

bool sameFileSystem(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    // The same st_dev is what lets rename move the file into files/ in one step.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev;
}

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The record of a trashed file: written whole into a private temporary file in info/, then
// linked under its final name, which must be new (a name another record holds is never
// touched). Returns the chosen name ("<name>" in files/, "<name>.trashinfo" in info/), or an
// empty text with the reason in *error.
QString writeRecord(const QString& trash, const QString& place, QString* error)
{
    // Path keeps '/' and percent-encodes the rest, so "/home/u/A b.clf" is written as
    // "Path=/home/u/A%20b.clf". DeletionDate is local time without a zone.
    const QByteArray record = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(place, "/") + "\nDeletionDate=" +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toUtf8() +
                              "\n";
    QByteArray temp = QFile::encodeName(trash + QStringLiteral("/info/.record-XXXXXX"));
    // mkstemp replaces the XXXXXX and creates the file exclusively, so no other record can share
    // this temporary name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        *error = systemError(errno);
        return {};
    }
    qsizetype written = 0;
    // Loops over partial writes and retries on EINTR. A zero or failed write ends the loop, and
    // the byte count then shows the record is incomplete.
    while (written < record.size()) {
        const ssize_t n = ::write(fd, record.constData() + written, static_cast<size_t>(record.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // A short write with errno 0 is still reported as an error, using EIO.
    const int writeErr = written == record.size() ? 0 : (errno ? errno : EIO);
    // The record is flushed to disk before it gets a visible name, so a crash cannot leave a named
    // but empty record.
    const bool synced = writeErr == 0 && ::fsync(fd) == 0;
    const int syncErr = synced ? 0 : (writeErr ? writeErr : errno);
    ::close(fd);
    QString chosen;
    if (synced) {
        const QFileInfo fi(place);
        const QString stem = fi.completeBaseName();
        const QString suffix = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
        // Names tried: "A.clf", then "A (1).clf", "A (2).clf" and so on, up to n = 9999. Without a
        // suffix the whole name is used, as in "README (1)". For "a.tar.gz" the stem is "a.tar",
        // which gives "a.tar (1).gz".
        for (int n = 0; n < 10000 && chosen.isEmpty(); ++n) {
            const QString name =
                n == 0 ? fi.fileName() : QStringLiteral("%1 (%2)%3").arg(fi.suffix().isEmpty() ? fi.fileName() : stem).arg(n).arg(suffix);
            // A name that is taken in files/ is skipped even when no record holds it, because the
            // file itself must later move under the same name.
            if (QFileInfo::exists(trash + QStringLiteral("/files/") + name))
                continue;
            const QByteArray target = QFile::encodeName(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
            // link fails with EEXIST when a record already has this name. The existing record is
            // never replaced, and the next number is tried.
            if (::link(temp.constData(), target.constData()) == 0) {
                chosen = name;
            } else if (errno == EEXIST) {
                continue;
            } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK) {
                // A file system without hard links: the name is taken by an empty file first,
                // which the whole record then replaces in one step.
                const int reserved = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                if (reserved < 0 && errno == EEXIST)
                    continue;
                if (reserved < 0) {
                    *error = systemError(errno);
                    break;
                }
                ::close(reserved);
                if (::rename(temp.constData(), target.constData()) == 0) {
                    chosen = name;
                } else {
                    *error = systemError(errno);
                    ::unlink(target.constData());
                    break;
                }
            } else {
                *error = systemError(errno);
                break;
            }
        }
        // Reached when all 10000 names are taken without any other error.
        if (chosen.isEmpty() && error->isEmpty())
            *error = QStringLiteral("Im Papierkorb ist kein Name für „%1“ frei.").arg(fi.fileName());
    } else {
        *error = systemError(syncErr);
    }
    ::unlink(temp.constData());
    // The temporary name is gone by now. After link the record lives on under its chosen name, and
    // after rename the temporary name no longer exists.
    return chosen;
}

}

bool FileCopy::MoveToTrash(const QString& path, const QString& place, QString* error)
{
    auto failWith = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The record names `place` when one is given, otherwise the file's own absolute path.
    const QString origin = QFileInfo(place.isEmpty() ? path : place).absoluteFilePath();
    const QString name = QFileInfo(origin).fileName();
    // PrepareTrash runs even when the file ends up in another disk's trash. Its reason is kept for
    // the final message.
    const QString unusable = PrepareTrash();
    const QString trash = homeTrash();
    if (!QFileInfo::exists(path))
        return failWith(QStringLiteral("„%1“ gibt es nicht.").arg(path));
    // On the home trash's file system, the record is written first and the file is renamed after
    // it. If the rename fails, the record is removed so no record points at nothing.
    if (unusable.isEmpty() && sameFileSystem(path, trash + QStringLiteral("/files"))) {
        QString why;
        const QString chosen = writeRecord(trash, origin, &why);
        if (chosen.isEmpty())
            return failWith(QStringLiteral("Der Papierkorb kann „%1“ nicht aufnehmen: %2").arg(name, why));
        const QString record = trash + QStringLiteral("/info/") + chosen + QStringLiteral(".trashinfo");
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(trash + QStringLiteral("/files/") + chosen).constData()) != 0) {
            const int err = errno;
            QFile::remove(record);
            return failWith(QStringLiteral("Der Papierkorb kann „%1“ nicht aufnehmen: %2").arg(name, systemError(err)));
        }
        return true;
    }
    // The file lies on another disk than the home trash: Qt finds that disk's own trash. A file
    // that cannot leave its folder (a read-only disk) stays: Qt (6.4) would try to write its
    // record into that disk's trash again and again, without end.
    if (::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0)
        return failWith(
            QStringLiteral("„%1“ konnte nicht in den Papierkorb verschoben werden: %2").arg(name, systemError(errno)));
    // The file goes there from its own place, so that the record names it.
    const bool movedBack = origin != QFileInfo(path).absoluteFilePath() && !QFileInfo::exists(origin) &&
                           QFile::rename(path, origin);
    // The file leaves from `origin` only when it could be moved back there, which happens when
    // that place is free.
    const QString from = movedBack ? origin : path;
    QFile f(from);
    if (f.moveToTrash()) {
        // After moveToTrash, fileName() holds the trashed path. An absolute path means a real
        // trash took the file.
        const QString trashed = f.fileName();
        if (QFileInfo(trashed).isAbsolute())
            return true;
        // No real trash: put the file back and drop the stray record Qt wrote beside it.
        const QFileInfo moved(trashed);
        // A relative path means the file and its record went into files/ and info/ under the
        // working directory. The file is put back, and those folders are removed only if they are
        // now empty.
        const QString record = moved.dir().absoluteFilePath(QStringLiteral("../info/") + moved.fileName() + QStringLiteral(".trashinfo"));
        QFile::rename(moved.absoluteFilePath(), from);
        QFile::remove(record);
        QDir().rmdir(moved.dir().absolutePath());
        QDir().rmdir(QFileInfo(record).dir().absolutePath());
    }
    // A file first moved back to its own place returns to where it lay, so a failed call leaves it
    // where it was.
    if (movedBack)
        QFile::rename(origin, path);
    // When PrepareTrash found a problem, its reason is added to the message.
    return failWith(QStringLiteral("„%1“ konnte nicht in den Papierkorb verschoben werden.").arg(name) +
                    (unusable.isEmpty() ? QString() : u' ' + unusable));
}
