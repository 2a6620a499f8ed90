#include "platform/pictures/ImageRead.h"

#include <QFile>
#include <QImageReader>

#include <mutex>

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
        previous(type, context, text); // Qt hands back its default handler when none was set
}

// Decodes may run on several threads at once: the handler is installed by the first and taken
// away by the last, so that no thread restores another's.
std::mutex installing;
int decoding = 0;

void beginCatching()
{
    const std::lock_guard<std::mutex> lock(installing);
    if (decoding++ == 0)
        previous = qInstallMessageHandler(catchWarnings);
}

void endCatching()
{
    const std::lock_guard<std::mutex> lock(installing);
    if (--decoding == 0)
        qInstallMessageHandler(previous);
}

QImage decode(QImageReader& reader, QString* error)
{
    QStringList warnings;
    caught = &warnings;
    beginCatching();
    const bool known = reader.canRead();
    QImage image = known ? reader.read() : QImage();
    endCatching();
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
