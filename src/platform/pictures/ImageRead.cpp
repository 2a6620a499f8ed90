#include "platform/pictures/ImageRead.h"

#include <QFile>
#include <QImageReader>
#include <QThread>

namespace ImageRead {

namespace {

// The decoders report damage they step over (a cut JPEG, corrupt data) only as warnings.
// While one picture is decoded, warnings of this thread are caught; others pass on.
thread_local QStringList* caught = nullptr;
QtMessageHandler previous = nullptr;

void catchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (caught && type == QtWarningMsg) {
        caught->append(text);
        return;
    }
    if (previous)
        previous(type, context, text);
}

QImage decode(QImageReader& reader, QString* error)
{
    QStringList warnings;
    caught = &warnings;
    previous = qInstallMessageHandler(catchWarnings);
    const bool known = reader.canRead();
    QImage image = known ? reader.read() : QImage();
    qInstallMessageHandler(previous);
    caught = nullptr;
    if (!known) {
        if (error)
            *error = QStringLiteral("Die Datei ist kein Bild in einem bekannten Format.");
        return {};
    }
    if (image.isNull() || !warnings.isEmpty()) {
        if (error)
            *error = QStringLiteral("Das Bild ist beschädigt oder abgeschnitten.");
        return {};
    }
    return image;
}

}

QImage Read(QIODevice* device, QString* error, bool autoTransform)
{
    QImageReader reader(device);
    reader.setAutoTransform(autoTransform);
    return decode(reader, error);
}

QImage Read(const QString& path, QString* error, bool autoTransform)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei kann nicht gelesen werden (%1).").arg(f.errorString());
        return {};
    }
    QImageReader reader(&f);
    reader.setAutoTransform(autoTransform);
    return decode(reader, error);
}

}  // namespace ImageRead
