#pragma once
#include <QString>
#include <QStringList>

// A kind of file as dialogs and drop targets name it. The Macintosh codes are kept as data
// only; on this platform a file's kind is its extension.
struct FileType {
    QString name;
    QString extensions; // ".txt; .js" style, separated by ";"
    QString macType;
    QString creator;

    QStringList extensionList() const; // lower case, with the dot
    // Qt name filter: "Farbliste mit L*a*b*-Werten (*.clf)"; "All files (*)" for ".*".
    QString nameFilter() const;
    bool accepts(const QString& fileName) const;
};

// The program's general exchange formats.
namespace FileTypes {
void _Initialize();
const FileType& Text();
const FileType& Png();
const FileType& Clf();
const FileType& All();
const FileType& Rgb();
const FileType& Harmonie();
// Name filters of several types, the first of which lists them all together.
QStringList Filter(const QList<FileType>& types);
}

// The program's own documents.
namespace TVRFileTypes {
void _Initialize();
const FileType& PDFFile();
const FileType& VMSFile();
const FileType& Bcs();
}

// What the colour-system manager takes in by drag and drop.
namespace droptypes {
void _Initialize();
const FileType& jpg();
const FileType& png();
const FileType& tif();
const FileType& bmp();
const FileType& txt();
const FileType& bcs();
// "jpg;png;tif;bmp;txt;#k_desc_bcs;": the last entry names no type, so .bcs files are not taken.
QString All();
}
