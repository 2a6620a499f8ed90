/*
 * Replaces a file by way of a fresh temporary beside it. File opens an exclusive temporary named
 * after the target plus ".~" and six random characters, locks it, and writes through its
 * descriptor. Commit then syncs and closes it, runs an optional check, renames it over the target
 * and syncs the folder; cancel, also run by the destructor, removes the temporary instead. Save
 * and Copy wrap this sequence. Temporaries left by killed saves are recognised by their name shape
 * and removed only while no process locks them.
 */
#include "platform/text/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicSave {

namespace {

// A budget of -1 turns fault injection off; otherwise it is the number of bytes still allowed
// before writes fail with faultError.
std::atomic<qint64> faultBudget{-1};
std::atomic<int> faultError{0};

// Takes up to len bytes from the test budget; returns how many may be written, or -1 when the
// budget is exhausted (the write then fails with faultError).
qint64 allowedByFault(qint64 len)
{
    qint64 budget = faultBudget.load();
    for (;;) {
        if (budget < 0)
            return len;
        if (budget == 0)
            return -1;
        // The compare-exchange lets concurrent writers share the budget. With 10 left and a
        // 16-byte write, 10 bytes go through, and the next call returns -1.
        const qint64 take = std::min(budget, len);
        if (faultBudget.compare_exchange_weak(budget, budget - take))
            return take;
    }
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString resolvedTarget(const QString& path)
{
    const QFileInfo fi(path);
    // A symlinked target is resolved, so the rename replaces the file the link points at and not
    // the link itself. A dangling link falls back to its recorded target.
    if (fi.isSymLink()) {
        const QString canonical = fi.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        return fi.symLinkTarget();
    }
    return fi.absoluteFilePath();
}

void syncFolder(const QString& folder)
{
    // Syncing the folder makes the rename itself durable; a folder that cannot be opened is
    // skipped.
    const int dfd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return;
    ::fsync(dfd); // best effort: the rename is already done
    ::close(dfd);
}

bool isRandomPart(QStringView s)
{
    // Matches the shape of the random part open() makes: exactly six ASCII letters or digits.
    if (s.size() != 6)
        return false;
    for (QChar c : s)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

// A save under way holds a lock on its temporary file for as long as it lives; the lock ends
// with the process, so a file nobody locks was left by a save that was killed or crashed.
bool removeIfAbandoned(const QString& path)
{
    // O_NOFOLLOW refuses a symbolic link under the temporary's name.
    const int lfd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lfd < 0)
        return false;
    bool removed = false;
    // The non-blocking lock succeeds only when no live save holds one, so a temporary still being
    // written is left alone.
    if (::flock(lfd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(encoded(path).constData()) == 0;
    ::close(lfd);
    return removed;
}

// Removes the temporary files earlier saves of targetName left in folder.
void removeAbandonedOf(const QString& folder, const QString& targetName)
{
    const QString prefix = targetName + QStringLiteral(".~");
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = fi.fileName();
        // Only names of exactly prefix plus six random characters qualify, such as "a.txt.~Ab3dE9"
        // for "a.txt"; symbolic links are skipped.
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix) && isRandomPart(QStringView(name).right(6)) &&
            !fi.isSymLink())
            removeIfAbandoned(fi.absoluteFilePath());
    }
}

} // namespace

QString ErrorText(int err)
{
    char buf[256] = {};
    // The GNU strerror_r returns the text, which may or may not live in buf.
    const char* text = strerror_r(err, buf, sizeof buf);
    return QString::fromLocal8Bit(text ? text : buf);
}

File::File(const QString& t) : target(resolvedTarget(t)) {}

File::~File() { cancel(); }

// The first failure's text is kept, and later errors do not overwrite it; an empty what uses the
// text for err.
bool File::fail(int err, const QString& what)
{
    if (failure.isEmpty())
        failure = what.isEmpty() ? ErrorText(err) : what;
    setErrorString(failure);
    return false;
}

bool File::open(OpenMode mode)
{
    // Only write-only opens are accepted, with at most Unbuffered or Truncate added, and not while
    // a temporary is already open.
    if (fd >= 0 || (mode & ~(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::Truncate)) ||
        !(mode & QIODevice::WriteOnly))
        return fail(EINVAL);
    failure.clear();
    length = 0;
    const QFileInfo fi(target);
    // Leftovers of killed saves of this same target are cleared first, so they do not pile up
    // beside it.
    removeAbandonedOf(fi.absolutePath(), fi.fileName());
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // O_CREAT with O_EXCL fails with EEXIST on a name clash, so another random name is tried, up
    // to 100 times. Any other error ends the open.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix = QStringLiteral(".~");
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(chars[QRandomGenerator::global()->bounded(62)]);
        const QString candidate = fi.absolutePath() + u'/' + fi.fileName() + suffix;
        fd = ::open(encoded(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary = candidate;
            // The lock lives on its own descriptor, so that it outlasts the close before the rename.
            lockFd = ::open(encoded(candidate).constData(), O_RDONLY | O_CLOEXEC);
            if (lockFd >= 0)
                ::flock(lockFd, LOCK_EX | LOCK_NB);
            break;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    struct stat st;
    // The temporary takes an existing regular target's permission bits, so the rename keeps them.
    // A new target keeps 0666 less the umask.
    if (::stat(encoded(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
    // The device opens unbuffered, so each write reaches writeData at once.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 File::writeData(const char* data, qint64 len)
{
    if (fd < 0 || failed())
        return -1;
    qint64 done = 0;
    while (done < len) {
        // Each pass writes at most what the fault budget allows. Short writes loop for the rest,
        // and EINTR retries.
        const qint64 allowed = allowedByFault(len - done);
        if (allowed < 0) {
            fail(faultError.load());
            return -1;
        }
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(allowed));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        // A write of zero bytes makes no progress, so it counts as an I/O error instead of looping
        // forever.
        if (n == 0) {
            fail(EIO);
            return -1;
        }
        done += n;
    }
    // pos() is still the position before this write. So length is the highest end written: writing
    // 100 bytes, seeking to 0 and writing 10 keeps size 100.
    const qint64 end = pos() + len;
    length = std::max(length, end);
    return len;
}

bool File::seek(qint64 p)
{
    // lseek moves the descriptor first, and QIODevice::seek then moves the device's own position
    // so both agree.
    if (fd < 0 || p < 0)
        return fail(EINVAL);
    if (::lseek(fd, static_cast<off_t>(p), SEEK_SET) < 0)
        return fail(errno);
    return QIODevice::seek(p);
}

// The size is the highest end written through this object, not a query of the file on disk.
qint64 File::size() const { return length; }

bool File::commit(const std::function<QString(const QString&)>& check)
{
    // Commit without an open temporary fails, keeps any earlier error text, and clears the
    // remaining state.
    if (fd < 0) {
        if (!failed())
            fail(EBADF);
        cancel();
        return false;
    }
    bool ok = !failed();
    // The data is synced before the rename, so a crash cannot leave the target renamed but with
    // its data missing.
    if (ok && ::fsync(fd) != 0)
        ok = fail(errno);
    // close() reports late write errors on some file systems (NFS): it counts as well.
    if (::close(fd) != 0 && ok)
        ok = fail(errno);
    // The descriptor is gone after close, whatever close returned, so it is never closed twice.
    fd = -1;
    if (ok && check) {
        // The check gets the finished temporary's path. A non-empty answer becomes the error text,
        // and the save is cancelled.
        const QString why = check(temporary);
        if (!why.isEmpty())
            ok = fail(0, why);
    }
    if (ok && ::rename(encoded(temporary).constData(), encoded(target).constData()) != 0)
        ok = fail(errno);
    if (!ok) {
        cancel();
        return false;
    }
    // Clearing the name first keeps cancel and the destructor from unlinking what is now the
    // target.
    temporary.clear();
    releaseLock();
    QIODevice::close();
    // This runs after the rename, and its outcome does not change the result.
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

void File::releaseLock()
{
    if (lockFd >= 0) {
        ::close(lockFd);
        lockFd = -1;
    }
}

void File::cancel()
{
    // Each step checks its own state, so cancel may run again, as the destructor does after a
    // commit.
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temporary.isEmpty()) {
        ::unlink(encoded(temporary).constData());
        temporary.clear();
    }
    releaseLock();
    if (isOpen())
        QIODevice::close();
}

bool Save(const QString& path, const QByteArray& bytes, QString* error)
{
    File f(path);
    // The chain stops at the first failing step, and a short write counts as failure. The
    // destructor then removes the temporary.
    const bool ok = f.open() && f.write(bytes) == bytes.size() && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}

bool Copy(const QString& source, const QString& target, QString* error,
          const std::function<QString(const QString&)>& check)
{
    auto failWith = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(in.errorString());
    // The source size is taken before copying, so a source that changes meanwhile gives a mismatch
    // and the copy fails.
    const qint64 expected = in.size();
    File out(target);
    if (!out.open())
        return failWith(out.errorString());
    char buf[65536];
    qint64 copied = 0;
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        if (n < 0)
            return failWith(in.errorString());
        if (n == 0)
            break;
        if (out.write(buf, n) != n)
            return failWith(out.errorString());
        copied += n;
    }
    // verify runs between close and rename. It compares the bytes read and the temporary's size on
    // disk with the source size, then applies the caller's check.
    auto verify = [&](const QString& temp) -> QString {
        const qint64 written = QFileInfo(temp).size();
        if (copied != expected || written != expected)
            return QStringLiteral("Die Kopie ist unvollständig (%1 von %2 Byte).").arg(written).arg(expected);
        return check ? check(temp) : QString();
    };
    if (!out.commit(verify))
        return failWith(out.errorString());
    return true;
}

bool IsStrayTemporary(const QString& fileName, const QStringList& legacyTargets)
{
    const qsizetype n = fileName.size();
    // Current names end in "." and "~" followed by six random characters, so more than eight
    // characters are needed.
    if (n > 8 && fileName.at(n - 8) == u'.' && fileName.at(n - 7) == u'~' && isRandomPart(QStringView(fileName).right(6)))
        return true;
    // Legacy names are a listed target plus "." and six random characters with no tilde:
    // "data.txt" gives 15 = 8 + 7 characters.
    for (const QString& t : legacyTargets)
        if (n == t.size() + 7 && fileName.startsWith(t) && fileName.at(t.size()) == u'.' &&
            isRandomPart(QStringView(fileName).right(6)))
            return true;
    return false;
}

int RemoveStrayTemporaries(const QString& folder, const QStringList& legacyTargets)
{
    // An empty folder name would make QDir list the current directory, so it is refused.
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    const QDir dir(folder);
    // A stray is removed only when no save holds its lock, and the count includes only files
    // actually unlinked.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!fi.isSymLink() && IsStrayTemporary(fi.fileName(), legacyTargets) && removeIfAbandoned(fi.absoluteFilePath()))
            ++removed;
    return removed;
}

namespace Testing {
void FailWritesAfter(qint64 bytes, int err)
{
    faultError.store(err);
    // Any negative byte count turns injection off. A count of 0 makes the next write fail at once.
    faultBudget.store(bytes < 0 ? -1 : bytes);
}
}

}
