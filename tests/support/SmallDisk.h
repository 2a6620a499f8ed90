#pragma once
// A really small file system for save tests: a tmpfs mounted on a private temporary folder,
// which can be filled up so that every further write fails with ENOSPC, or mounted read-only
// so that it fails with EROFS (also for root, whom file permissions do not stop). Mounting
// needs root (or CAP_SYS_ADMIN); where it is refused, available() is false and the test skips
// visibly.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 256)
    {
        if (!dir.isValid())
            return;
        opts = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        mounted = ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                          opts.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted; }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.path() + u'/' + name; }

    // Fills the remaining space with one file; afterwards writes fail with ENOSPC.
    void fill() const
    {
        QFile f(file(QStringLiteral(".filler")));
        if (!f.open(QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size()) {
        }
        QByteArray one(1, 'x');
        while (f.write(one) == 1) {
        }
    }

    // Mounts the disk read-only (true) or writable again (false); true when that worked.
    bool setReadOnly(bool on) const
    {
        return mounted && ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs",
                                  MS_REMOUNT | MS_NOSUID | MS_NODEV | (on ? MS_RDONLY : 0), opts.constData()) == 0;
    }

    static constexpr const char* skipReason = "no tmpfs could be mounted here (needs root): full-disk case not run";

private:
    QTemporaryDir dir;
    QByteArray opts;
    bool mounted = false;
};
