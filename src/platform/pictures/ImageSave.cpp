/*
 * Encodes the picture with QImageWriter directly into an AtomicSave::File and returns true only
 * when open, encode and commit all succeed. On failure the reason comes from the file first, then
 * the writer, else a generic message naming the format.
 */
#include "platform/pictures/ImageSave.h"

#include "platform/text/AtomicSave.h"

#include <QImage>
#include <QImageWriter>

namespace ImageSave {

bool Save(const QImage& picture, const QString& path, const char* format, int quality, QString* error)
{
    AtomicSave::File out(path);
    QImageWriter writer(&out, format);
    writer.setQuality(quality);
    if (out.open(QIODevice::WriteOnly) && writer.write(picture) && out.commit())
        return true;
    if (error) {
        if (out.failed())
            *error = out.errorString();
        else if (writer.error() != QImageWriter::UnknownError)
            *error = writer.errorString();
        else
            *error = QStringLiteral("Das Bild kann nicht als %1 geschrieben werden.")
                         .arg(QString::fromLatin1(format).toUpper());
    }
    // Runs on every failed path, whichever of open, write or commit stopped.
    out.cancel();
    return false;
}

}  // namespace ImageSave
