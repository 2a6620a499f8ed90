/*
 * Finds a colour system's info text and artwork in the "Info" subfolder of the systems folder, and
 * reads that text. Each result falls back to NoInfo, GenericPicture or NoText when the folder,
 * file or read is missing.
 */
#include "systems/SystemInfoFiles.h"

#include "colour/CSFilesTables.h"
#include "platform/text/LineSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SystemInfoFiles {

Paths For(const QString& systemFile)
{
    Paths p{NoInfo, GenericPicture};
    if (CSFiles::CSystemsFolder.isEmpty() || systemFile.isEmpty())
        return p;
    const QString fileName = QFileInfo(systemFile).fileName();
    // "Foo.bcs" gives "Foo.", which keeps the dot before "txt" or "jpg"; a name shorter than three
    // characters gives an empty stem.
    const QString stem = fileName.left(qMax(0, fileName.size() - 3));
    const QDir info(QDir(CSFiles::CSystemsFolder).filePath(QStringLiteral("Info")));
    const QFileInfo text(info.filePath(stem + QStringLiteral("txt")));
    const QFileInfo picture(info.filePath(stem + QStringLiteral("jpg")));
    if (text.isFile())
        p.text = text.absoluteFilePath();
    if (picture.isFile())
        p.picture = picture.absoluteFilePath();
    return p;
}

QString ReadText(const QString& textPath)
{
    if (textPath.isEmpty() || !QFileInfo(textPath).isFile())
        return NoText;
    QFile f(textPath);
    if (!f.open(QIODevice::ReadOnly))
        return NoText;
    return LineSplitter::DecodeText(f.readAll()).trimmed();
}

}
