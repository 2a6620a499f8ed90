#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

// Saving files that replace user data. Everything is written to a temporary file beside the
// target; every write, the flush to disk and the close are checked, and only then is the
// temporary file renamed over the target. On any failure the temporary file is removed, the
// old file stays byte for byte as it was, and the reason is reported in the system's words
// ("No space left on device").
//
// The temporary file is named "<target>.~XXXXXX" and locked while its save runs. A save that
// was killed leaves it behind; the next save of the same target removes it.
//
// QSaveFile is not used: in Qt 6.4 it keeps small writes in its buffer and its commit()
// ignores a failed final flush, so a full disk replaced good files with empty ones.
namespace AtomicSave {

// A write-only, seekable device over the temporary file. Writes go straight to the file
// (no buffer), so a failing write is seen at once. Destroying an uncommitted File cancels it.
class File : public QIODevice {
public:
    explicit File(const QString& target);
    ~File() override;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Creates the temporary file. Only QIODevice::WriteOnly is accepted.
    bool open(OpenMode mode = QIODevice::WriteOnly) override;
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

    // Flushes to disk, closes, runs check on the finished temporary file (an empty answer
    // means it is good, anything else is the reason it is not), then renames it over the
    // target. False, with the reason in errorString(), after any failure so far.
    bool commit(const std::function<QString(const QString& temporaryPath)>& check = {});
    // Removes the temporary file; the target is left as it was.
    void cancel();

    QString targetPath() const { return target; }
    // True once any step has failed.
    bool failed() const { return !failure.isEmpty(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    bool fail(int err, const QString& what = QString());
    void releaseLock();

    QString target;
    QString temporary;
    QString failure;
    int fd = -1;
    int lockFd = -1;
    qint64 length = 0;
};

// Writes bytes as the whole content of path. False with the reason in *error on failure.
bool Save(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies source over target the same way. check (optional) judges the finished copy before it
// replaces anything. The copy must have the source's size.
bool Copy(const QString& source, const QString& target, QString* error = nullptr,
          const std::function<QString(const QString& temporaryPath)>& check = {});

// True when name is a temporary file a save of this program left behind: "<name>.~XXXXXX",
// or, for the given legacy targets, "<target>.XXXXXX" as older versions left them.
bool IsStrayTemporary(const QString& fileName, const QStringList& legacyTargets = {});
// Removes such files from folder (not its subfolders); returns how many were removed.
int RemoveStrayTemporaries(const QString& folder, const QStringList& legacyTargets = {});

// The reason text for a system error number ("No space left on device").
QString ErrorText(int err);

namespace Testing {
// Lets the next `bytes` bytes written through any File succeed and makes every later write
// fail with err, as a full disk does. A negative budget turns the fault off.
void FailWritesAfter(qint64 bytes, int err);
}

}
