#pragma once
#include <QImage>
#include <QString>

class QIODevice;

namespace ImageRead {

// Decodes a whole picture. A file that is no picture, or one that is cut or damaged anywhere
// (the JPEG decoder fills a cut picture with grey and only warns), gives a null image and,
// in *error, the reason in German. The format is told by the content, not by the name.
QImage Read(const QString& path, QString* error = nullptr, bool autoTransform = true);
QImage Read(QIODevice* device, QString* error = nullptr, bool autoTransform = true);

}  // namespace ImageRead
