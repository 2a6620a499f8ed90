#include "systems/FileCopy.h"

#include "platform/text/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FileCopy {

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (!fa.exists() || !fb.exists())
        return false;
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}

bool CopyReplacing(const QString& source, const QString& target, QString* error,
                   const std::function<QString(const QString&)>& check)
{
    if (SameFile(source, target))
        return true;
    return AtomicSave::Copy(source, target, error, check);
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
