#pragma once
#include <QString>

// The info text and the artwork of an installed colour system, as the windows that show a
// system's information find them: "Info/<file name with 'txt'>" and "Info/<file name with
// 'jpg'>" in the "Colour Systems" folder, the last three characters of the system file's
// name ("bcs") replaced.
namespace SystemInfoFiles {

// Stands in for the text path of a system without an info text.
inline const QString NoInfo = QStringLiteral("no info");
// Stands in for the picture path of a system without artwork: the generic picture is shown.
inline const QString GenericPicture = QStringLiteral("sys");
// What ReadText gives when there is no text to read.
inline const QString NoText = QStringLiteral("noinfo");

struct Paths {
    QString text;      // absolute path, or NoInfo
    QString picture;   // absolute path, or GenericPicture
};

// The paths for a system file; NoInfo and GenericPicture while the "Colour Systems" folder
// is not known or the files are not there.
Paths For(const QString& systemFile);

// The whole info text, decoded (UTF-8, else Latin-1) and trimmed; NoText when the path is
// not a readable file.
QString ReadText(const QString& textPath);

}
