#include "systems/FileCopy.h"

#include "platform/text/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

QString FileCopy::PrepareTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QStringLiteral("Es gibt keinen Ordner für den Papierkorb: weder XDG_DATA_HOME noch ein Benutzerordner "
                              "ist bekannt.");
    const QString trash = data + QStringLiteral("/Trash");
    const QString cannot = QStringLiteral("Der Papierkorb „%1“ kann nicht angelegt werden: ").arg(trash);
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& target : {trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        // The missing folders from the top down.
        QStringList missing;
        QFileInfo at(target);
        while (!at.exists() && !at.isRoot()) {
            missing.prepend(at.absoluteFilePath());
            at = QFileInfo(at.absolutePath());
        }
        if (!at.isDir())
            return cannot + QStringLiteral("„%1“ ist kein Ordner.").arg(at.absoluteFilePath());
        for (const QString& folder : missing)
            if (!QDir().mkdir(folder, own))
                return cannot + QStringLiteral("der Ordner „%1“ lässt sich nicht anlegen.").arg(folder);
        if (!QFileInfo(target).isDir())
            return cannot + QStringLiteral("„%1“ ist kein Ordner.").arg(target);
        if (!QFileInfo(target).isWritable())
            return QStringLiteral("Der Papierkorb „%1“ ist schreibgeschützt.").arg(trash);
    }
    return {};
}

bool FileCopy::MoveToTrash(const QString& path)
{
    PrepareTrash();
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
