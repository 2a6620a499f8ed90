#include "systems/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileCopy {

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (!fa.exists() || !fb.exists())
        return false;
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}

bool CopyReplacing(const QString& source, const QString& target)
{
    if (SameFile(source, target))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buf[65536];
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buf, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

}

bool FileCopy::MoveToTrash(const QString& path)
{
    QFile f(path);
    if (!f.moveToTrash())
        return false;
    const QString trashed = f.fileName();
    if (QFileInfo(trashed).isAbsolute())
        return true;
    // No real trash: put the file back and drop the stray record Qt wrote beside it.
    const QFileInfo moved(trashed);
    const QString record = moved.dir().absoluteFilePath(QStringLiteral("../info/") + moved.fileName() + QStringLiteral(".trashinfo"));
    QFile::rename(moved.absoluteFilePath(), path);
    QFile::remove(record);
    QDir().rmdir(moved.dir().absolutePath());
    QDir().rmdir(QFileInfo(record).dir().absolutePath());
    return false;
}
