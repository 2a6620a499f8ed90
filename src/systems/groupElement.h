#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

class QXmlStreamWriter;

// One installed colour system as the library knows it. Paths are absolute; empty means the
// entry has no such file. Every path lies inside CSFiles::rootpath() ("Colour Systems").
class groupElement {
public:
    // An empty entry: name empty, switched on, type and display type "internal", count 0, no files.
    groupElement();
    // From the five values of a <system> element: name, files ("a.bcs/a.txt/a.jpg"), type,
    // count, enabled. File names that are not a single safe component, or that do not exist,
    // leave that file absent.
    explicit groupElement(const QStringList& values);

    QString name;
    QString bcspath;
    QString infopath;
    QString artworkpath;
    int32_t count = 0;
    bool enabled = false;
    QString displayType;
    // The three file names as the groups file gave them (.bcs, info, artwork), also where a
    // file was missing; empty for an entry that did not come from the groups file.
    QStringList listedFiles;

    QString type() const { return mType; }
    void setType(const QString& value);

    // German info text (after "[German]", up to an "[English]" after it), the whole text
    // trimmed, or the hint text.
    QString getInfo() const;
    // Writes the info file (a new file named after the entry's .bcs file when it has none yet).
    // False on failure, with the reason in *error; the old text then stays.
    bool setInfo(const QString& text, QString* error = nullptr);
    static QString HintText();

    // 64 x 64 picture: the artwork scaled, or the "Bild hierher ziehen" placeholder.
    QImage getArtwork() const;

    // The <system> element, one tag per line, CR line ends, values escaped.
    QString toXML() const;
    void writeXml(QXmlStreamWriter& w) const;
    // File names as written into <files>: the entry's own; for an entry whose file is missing
    // the name it was listed under (where safe), else <safe name>.bcs; and the .bcs file's base
    // name with .txt/.jpg.
    QString bcsFileName() const;
    // The .bcs file the entry stands for: its own, or for an entry whose file is missing the one
    // the next load looks for under the name written for it. Empty without a library folder.
    QString RecordedFile() const;
    QString infoFileName() const;
    QString artworkFileName() const;

    // Switches the system on or off by moving its .bcs file between "Colour Systems" and
    // "Disabled". The file is moved by rename and never replaces another file (a free name is
    // taken instead); on failure nothing changes and false is returned.
    bool Enable(bool on);

    // Copies a picture into "Info" as the entry's artwork. Choosing the current artwork again
    // keeps it. False on failure (the old artwork then stays), with the reason in *error.
    bool setArtwork(const QString& file, QString* error = nullptr);

    enum class ActivateMode {
        Add,      // a free file name is taken when the target name is in use
        AddNew,   // as Add, but the file is named <base>_.bcs (or <base>_2.bcs, ...)
        Replace,  // the files of replaceable may be replaced; the system file takes the name of the
                  // replaceable one, so that it stays where the replaced system was
    };
    // Copies the entry's files into the "Colour Systems" tree and points the entry at the
    // copies. The source files are never changed; a file already in place stays as it is, and
    // no other file is replaced but those of replaceable (a replaced system's, kept aside):
    // a copy whose name is taken by another file gets a free one. A copy that replaces a
    // file is renamed over it, so the place is never empty. The copies made where no file was
    // are appended to *made.
    bool Activate(ActivateMode mode = ActivateMode::Add, const QStringList& replaceable = {},
                  QString* error = nullptr, QStringList* made = nullptr);

    // Moves the entry's files to the trash, the system file first. False, with every file left
    // in place, when the system file cannot go to the trash (no usable trash, for one).
    bool Remove();

    QString GetID() const;
    bool Equals(const groupElement& other) const;
    bool Equals(const QString& id) const;

private:
    QString mType;
};
