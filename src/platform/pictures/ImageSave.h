#pragma once
#include <QString>

class QImage;

namespace ImageSave {

// Encodes picture in format ("PNG", "jpeg", ...) and saves it through the atomic save: the
// old file stays as it was unless the whole picture reached the disk. quality is the
// encoder's (-1 for its default). False, with the reason in *error, on failure.
bool Save(const QImage& picture, const QString& path, const char* format, int quality = -1,
          QString* error = nullptr);

}  // namespace ImageSave
