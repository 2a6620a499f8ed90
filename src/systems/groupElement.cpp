/*
 * Loads, edits, moves and writes one library entry of the "Colour Systems" tree. The list
 * constructor turns a <system> record into absolute paths, looking up each listed name in the
 * folder it belongs to: the root or "Disabled" for the .bcs file, depending on the enabled flag,
 * and "Info" for the info text and artwork. It keeps the names as listed, so writeXml can write
 * back through bcsFileName, infoFileName and artworkFileName what was read. Enable, setInfo and
 * setArtwork change a path only once the file operation on disk has succeeded, while Activate
 * copies all three files into the tree. GetID and Equals compare entries by name, type, count and
 * file.
 */
#include "systems/groupElement.h"

#include "platform/text/AtomicSave.h"
#include "platform/text/InfoText.h"
#include "platform/text/LineSplitter.h"
#include "platform/text/NumberText.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/FileCopy.h"
#include "systems/XmlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

QString root() { return CSFiles::rootpath(); }
// Disabled entries keep their .bcs file in this subfolder of the root; info texts and artwork of
// every entry lie in "Info".
QString disabledDir() { return CSFiles::rootpath() + QStringLiteral("/Disabled"); }
QString infoDir() { return CSFiles::rootpath() + QStringLiteral("/Info"); }

// A file of the "Colour Systems" tree named in groups.xml: a single safe component that exists.
QString existingFileIn(const QString& folder, const QString& fileName)
{
    // An unknown root or a name that is not one safe component gives an empty path, so the entry
    // is read as having no such file.
    if (CSFiles::rootpath().isEmpty() || !CSFiles::IsSafeFileName(fileName))
        return {};
    const QString p = folder + u'/' + fileName;
    const QFileInfo fi(p);
    // Only a regular file counts; a folder of that name, or nothing at all, gives an empty path.
    return fi.isFile() ? fi.absoluteFilePath() : QString();
}

QString chopExtension(const QString& fileName)
{
    // Drops the last four characters without looking at them: "abc.bcs" gives "abc"; a name of
    // four characters or fewer stays whole.
    return fileName.size() > 4 ? fileName.left(fileName.size() - 4) : fileName;
}

QString oneLine(QString s)
{
    s = XmlSafeText(s);
    // After escaping, CR and LF become spaces, so every value stays on the single line of its tag.
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

}

groupElement::groupElement()
    : enabled(true), displayType(QStringLiteral("internal")), mType(QStringLiteral("internal"))
{
}

groupElement::groupElement(const QStringList& values)
{
    // Values missing at the end read as empty, so a short record still gives an entry, with empty
    // name, type or files.
    auto value = [&](int i) { return i < values.size() ? values[i] : QString(); };
    name = value(0);
    // Only "true" (any case, spaces trimmed) switches the entry on; a missing or other value
    // leaves it off.
    enabled = value(4).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    setType(value(2));
    const QStringList files = value(1).split(u'/');
    auto file = [&](int i) { return i < files.size() ? files[i].trimmed() : QString(); };
    // Always three names, empty where the record gave fewer parts, so index 0 is there for
    // bcsFileName.
    listedFiles = QStringList{file(0), file(1), file(2)};
    // The .bcs file is looked for only in the folder its flag points to: a disabled entry's file
    // in the root is not found.
    bcspath = existingFileIn(enabled ? root() : disabledDir(), file(0));
    infopath = existingFileIn(infoDir(), file(1));
    artworkpath = existingFileIn(infoDir(), file(2));
    // <count> is the number of records. Older versions wrote counts of 32,768 and more as the
    // .bcs file's signed 16-bit field; such an entry is counted again from its file (or, without
    // one, read as the unsigned value the field stands for). Anything out of range counts 0.
    const double c = std::trunc(NumberText::Val(value(3)));
    if (c >= 0 && c <= double(INT32_MAX)) {
        count = static_cast<int32_t>(c);
    } else if (c < 0 && c >= -32768.0) {
        const qint64 held = bcspath.isEmpty() ? -1 : BcsFile::CountRecords(bcspath);
        // Worked: a stored -32768 with no file gives 65536 - 32768 = 32768, and -1 gives 65535; a
        // readable file's count wins and is capped at INT32_MAX.
        count = static_cast<int32_t>(held >= 0 ? std::min<qint64>(held, INT32_MAX) : 65536 + qint64(c));
    } else {
        count = 0;
    }
}

void groupElement::setType(const QString& value)
{
    // mType keeps the value as given, except that "unknown" becomes "internal".
    mType = value;
    if (value.compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0) {
        mType = QStringLiteral("internal");
        displayType = QStringLiteral("internal");
    } else if (value.compare(QLatin1String("RGB"), Qt::CaseInsensitive) == 0) {
        // Only the four listed values set displayType; any other type keeps the display type held
        // before, which is empty for an entry built from values.
        displayType = QStringLiteral("RGB Farbdaten");
    } else if (value.compare(QLatin1String("CMYK"), Qt::CaseInsensitive) == 0) {
        displayType = QStringLiteral("CMYK Farbdaten");
    } else if (value.compare(QLatin1String("L*a*b*"), Qt::CaseInsensitive) == 0) {
        displayType = QStringLiteral("L*a*b* Farbdaten");
    }
}

QString groupElement::HintText()
{
    return QStringLiteral("Für dieses System gibt es keine Information. \r\n"
                          "Rechtsklicken und wählen Sie \"Information ändern\" oder ziehen Sie eine "
                          "Textdatei in den Informationsbereich, um einen Informationstext hinzuzufügen.");
}

QString groupElement::getInfo() const
{
    // No file gives the hint; a file that cannot be opened gives an empty text, not the hint.
    if (infopath.isEmpty())
        return HintText();
    QFile f(infopath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Decoded, split into lines and joined again with LF before the German section is taken from
    // it.
    const QString text = LineSplitter::Split(LineSplitter::DecodeText(f.readAll())).join(u'\n');
    const QString german = InfoText::GermanSection(text, InfoText::Rule::Manager);
    return german.isEmpty() ? HintText() : german;
}

bool groupElement::setInfo(const QString& text, QString* error)
{
    QString target = infopath;
    if (target.isEmpty()) {
        if (root().isEmpty()) {
            if (error)
                *error = QStringLiteral("Der Ordner „Colour Systems“ ist nicht bekannt.");
            return false;
        }
        // Without an info file, a new one is made in "Info", named from the .bcs file's base name
        // and made unique there.
        QDir().mkpath(infoDir());
        // A new info file never takes over a file another system already uses.
        const QString base = chopExtension(infoFileName());
        target = infoDir() + u'/' + CSFiles::UniqueFileName({infoDir()}, base, QStringLiteral(".txt"),
                                                             base + QStringLiteral(".txt"));
    }
    // infopath changes only after the save succeeded, so a failed write keeps the old file in use.
    if (!AtomicSave::Save(target, text.toUtf8(), error))
        return false;
    infopath = target;
    return true;
}

QImage groupElement::getArtwork() const
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // Corners are rounded with radius 9; the clip holds for the artwork and for the placeholder.
    clip.addRoundedRect(QRectF(0, 0, 64, 64), 9, 9);
    p.setClipPath(clip);
    QImage art;
    if (!artworkpath.isEmpty() && art.load(artworkpath)) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The artwork is stretched to 64 x 64, whatever its aspect ratio.
        p.drawImage(QRect(0, 0, 64, 64), art);
        return img;
    }
    const QColor grey(0xCC, 0xCC, 0xCC);
    p.setBrush(Qt::white);
    p.setPen(QPen(grey, 3));
    p.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 8, 8);
    p.setPen(QPen(Qt::white, 3));
    // The white lines cross the grey border at 6, 18, 30, 42 and 54 on each side, breaking it into
    // dashes; they run from -12 to 70 so they reach past every edge.
    for (int v : {6, 18, 30, 42, 54}) {
        p.drawLine(v, -12, v, 70);
        p.drawLine(-12, v, 70, v);
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return img; // fonts need the GUI application
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(grey);
    const QFontMetrics fm(font);
    const QStringList words{QStringLiteral("Bild"), QStringLiteral("hierher"), QStringLiteral("ziehen")};
    const int baselines[] = {24, 38, 52};
    for (int i = 0; i < 3; ++i)
        p.drawText((64 - fm.horizontalAdvance(words[i])) / 2, baselines[i], words[i]);
    return img;
}

// An entry whose file is missing keeps the file name it was listed under, so that the record
// written names what was read: written under its display name instead, it could name another
// entry's file and join that entry at the next load.
QString groupElement::bcsFileName() const
{
    if (!bcspath.isEmpty())
        return QFileInfo(bcspath).fileName();
    if (!listedFiles.isEmpty() && CSFiles::IsSafeFileName(listedFiles[0]))
        return listedFiles[0];
    // Reached only without a file and without a usable listed name, as for an entry made in code.
    return CSFiles::SafeFileName(name) + QStringLiteral(".bcs");
}

QString groupElement::RecordedFile() const
{
    // With a file this is its own path; without a root it is the empty bcspath; else the path the
    // next load would look at, absolute though no file need be there.
    if (!bcspath.isEmpty() || root().isEmpty())
        return bcspath;
    return QFileInfo((enabled ? root() : disabledDir()) + u'/' + bcsFileName()).absoluteFilePath();
}

// Files an entry does not have yet are named after its own .bcs file, which no other entry
// shares, and never after the display name, which two systems may have in common.
QString groupElement::infoFileName() const
{
    return infopath.isEmpty() ? chopExtension(bcsFileName()) + QStringLiteral(".txt") : QFileInfo(infopath).fileName();
}

QString groupElement::artworkFileName() const
{
    // A new artwork name always ends in ".jpg" here, while setArtwork names the copy with the
    // picture's own suffix.
    return artworkpath.isEmpty() ? chopExtension(bcsFileName()) + QStringLiteral(".jpg")
                                 : QFileInfo(artworkpath).fileName();
}

void groupElement::writeXml(QXmlStreamWriter& w) const
{
    const QString cr = QStringLiteral("\r");
    w.writeStartElement(QStringLiteral("system"));
    // The CR characters put each tag on a line of its own, as the header describes; the count is
    // written as a plain number.
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("name"), oneLine(name));
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("files"),
                       oneLine(bcsFileName() + u'/' + infoFileName() + u'/' + artworkFileName()));
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("type"), oneLine(mType));
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("count"), QString::number(count));
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("enabled"), enabled ? QStringLiteral("true") : QStringLiteral("false"));
    w.writeCharacters(cr);
    w.writeEndElement();
    w.writeCharacters(cr);
}

QString groupElement::toXML() const
{
    QString s;
    // The writer starts no document, so the string holds only the <system> element.
    QXmlStreamWriter w(&s);
    writeXml(w);
    return s;
}

bool groupElement::Enable(bool on)
{
    // Already in the asked state: success with no file work.
    if (enabled == on)
        return true;
    if (bcspath.isEmpty()) {
        // No file to move: only the flag changes.
        enabled = on;
        return true;
    }
    const QString targetDir = on ? root() : disabledDir();
    if (root().isEmpty() || !QDir().mkpath(targetDir))
        return false;
    const QFileInfo src(bcspath);
    // The file already lies in the target folder, so only the flag needs setting.
    if (src.absolutePath() == QFileInfo(targetDir).absoluteFilePath()) {
        enabled = on;
        return true;
    }
    QString fileName = src.fileName();
    if (QFileInfo::exists(targetDir + u'/' + fileName))
        fileName = CSFiles::UniqueFileName({targetDir}, chopExtension(fileName), fileName.right(4));
    const QString target = targetDir + u'/' + fileName;
    // On a failed rename both path and flag stay as they were.
    if (!QFile::rename(bcspath, target))
        return false;
    bcspath = target;
    enabled = on;
    return true;
}

bool groupElement::setArtwork(const QString& file, QString* error)
{
    // The copy is named after the .bcs file, so an entry without one cannot take artwork.
    if (bcspath.isEmpty() || file.isEmpty() || root().isEmpty()) {
        if (error)
            *error = QStringLiteral("Das Farbsystem hat keine Datei in der Bibliothek.");
        return false;
    }
    if (!artworkpath.isEmpty() && FileCopy::SameFile(file, artworkpath))
        return true;
    QDir().mkpath(infoDir());
    // The copy keeps the picture's whole suffix (".jpeg" stays ".jpeg", never "Foojpeg").
    const QString suffix = QFileInfo(file).suffix();
    // The .bcs file's base name with the picture's suffix: "Foo.bcs" and "pic.jpeg" give
    // "Foo.jpeg".
    const QString newName = CSFiles::SafeFileName(QFileInfo(bcspath).completeBaseName() +
                                                  (suffix.isEmpty() ? QString() : u'.' + suffix));
    const QString target = infoDir() + u'/' + newName;
    QString why;
    if (!FileCopy::CopyReplacing(file, target, &why)) {
        if (error)
            *error = QStringLiteral("Die Kopie nach „%1“ ist misslungen: %2").arg(target, why);
        return false;
    }
    // A previous artwork under another name ("Foo.jpg" before "Foo.png") is deleted only after the
    // copy succeeded; one with the target's name was overwritten by the copy.
    if (!artworkpath.isEmpty() && !FileCopy::SameFile(artworkpath, target))
        QFile::remove(artworkpath);
    artworkpath = target;
    return true;
}

bool groupElement::Activate(ActivateMode mode, const QStringList& replaceable, QString* error, QStringList* made)
{
    // Only in Replace mode, and only for a path that, made absolute, is one of replaceable.
    auto mayReplace = [&](const QString& path) {
        if (mode != ActivateMode::Replace)
            return false;
        for (const QString& r : replaceable)
            if (QFileInfo(r).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
                return true;
        return false;
    };
    // No .bcs file means nothing to copy, which counts as success.
    if (bcspath.isEmpty())
        return true;
    if (root().isEmpty()) {
        if (error)
            *error = QStringLiteral("Der Ordner „Colour Systems“ ist nicht bekannt.");
        return false;
    }
    const QString targetDir = enabled ? root() : disabledDir();
    QDir().mkpath(targetDir);
    const QString srcName = CSFiles::SafeFileName(QFileInfo(bcspath).fileName());
    const QString base = chopExtension(srcName);
    // The extension is the last four characters of the safe name, or ".bcs" for a name too short.
    const QString ext = srcName.size() > 4 ? srcName.right(4) : QStringLiteral(".bcs");
    const QStringList bcsFolders{root(), disabledDir()};

    QString finalName;
    const QString natural = targetDir + u'/' + srcName;
    // The replaced system's file among the replaceable ones.
    QString replacedName;
    // The first replaceable file with a .bcs suffix (any case) names the replaced system; later
    // ones are ignored.
    for (const QString& r : replaceable)
        if (replacedName.isEmpty() && QFileInfo(r).suffix().compare(u"bcs", Qt::CaseInsensitive) == 0)
            replacedName = QFileInfo(r).fileName();
    const QString replacedPlace = targetDir + u'/' + replacedName;
    // Case order: a file already in place stays; AddNew takes a free name, "Foo.bcs" preferring
    // "Foo_.bcs"; Replace takes the replaced system's name ("Foo2.bcs" replacing "Foo.bcs" is
    // copied as "Foo.bcs") when that place is free or replaceable; Replace with no .bcs among
    // replaceable keeps its own name on the same terms.
    if (FileCopy::SameFile(bcspath, natural)) {
        finalName = srcName; // already in place: nothing to copy
    } else if (mode == ActivateMode::AddNew) {
        finalName = CSFiles::UniqueFileName(bcsFolders, base, ext, base + u'_' + ext);
    } else if (mode == ActivateMode::Replace && !replacedName.isEmpty() &&
               (!QFileInfo::exists(replacedPlace) || mayReplace(replacedPlace))) {
        // The replacement takes the replaced system's file: the windows showing that file show it.
        finalName = replacedName;
    } else if (mode == ActivateMode::Replace && !replaceable.isEmpty() &&
               (!QFileInfo::exists(natural) || mayReplace(natural))) {
        finalName = srcName;
    } else {
        // Otherwise the own name is kept unless it is taken in the root or in "Disabled", so an
        // enabled and a disabled file never share a name.
        bool taken = false;
        for (const QString& f : bcsFolders)
            taken = taken || QFileInfo::exists(f + u'/' + srcName);
        finalName = taken ? CSFiles::UniqueFileName(bcsFolders, base, ext) : srcName;
    }
    const QString target = targetDir + u'/' + finalName;
    if (!FileCopy::SameFile(bcspath, target)) {
        // The copy must hold every record of the source before the library records it: a
        // cut copy would lose its last records silently, as readers drop a cut record.
        std::vector<BcsFile::Record> records;
        // When the source cannot be read as a whole, there is no count to compare and the check
        // accepts the copy.
        const bool readable = BcsFile::ReadFile(bcspath, records) == BcsFile::ReadStatus::Ok;
        const size_t expected = records.size();
        // Empty text for a copy holding as many records as the source; otherwise a reason such as
        // "Die Kopie enthält 3 von 5 Farben.", for 3 records of 5.
        auto sameRecords = [&](const QString& copy) -> QString {
            std::vector<BcsFile::Record> copied;
            if (readable && (BcsFile::ReadFile(copy, copied) != BcsFile::ReadStatus::Ok || copied.size() != expected))
                return QStringLiteral("Die Kopie enthält %1 von %2 Farben.").arg(copied.size()).arg(expected);
            return {};
        };
        QString why;
        // Looked at before copying, so only files made where none was go into *made, and a
        // replaced file does not.
        const bool taken = QFileInfo::exists(target);
        if (!FileCopy::CopyReplacing(bcspath, target, &why, sameRecords)) {
            if (error)
                *error = QStringLiteral("Die Datei „%1“ konnte nicht nach „%2“ kopiert werden: %3")
                             .arg(QFileInfo(bcspath).fileName(), targetDir, why);
            return false;
        }
        if (made && !taken)
            *made << QFileInfo(target).absoluteFilePath();
    }
    // The entry points at the copy from here on; the source stays untouched.
    bcspath = QFileInfo(target).absoluteFilePath();

    // The info text and artwork take the place of no other file but a replaced system's.
    const QString finalBase = chopExtension(finalName);
    // Info text and artwork follow the .bcs name: with the final name "Foo.bcs", "Bar.txt" is
    // copied as "Foo.txt".
    auto bring = [&](QString& path) {
        if (path.isEmpty())
            return;
        QDir().mkpath(infoDir());
        const QString suffix = QFileInfo(path).fileName().right(4);
        QString name = finalBase + suffix;
        const QString natural = infoDir() + u'/' + name;
        if (FileCopy::SameFile(path, natural)) {
            path = QFileInfo(natural).absoluteFilePath();
            return;
        }
        // A place held by a file that is not replaceable gives a free name instead.
        if (QFileInfo::exists(natural) && !mayReplace(natural))
            name = CSFiles::UniqueFileName({infoDir()}, finalBase, suffix);
        const QString t = infoDir() + u'/' + name;
        const bool taken = QFileInfo::exists(t);
        // A failed copy leaves the entry without that file, and Activate still returns true.
        path = FileCopy::CopyReplacing(path, t) ? QFileInfo(t).absoluteFilePath() : QString();
        if (made && !path.isEmpty() && !taken)
            *made << path;
    };
    // Both run after finalName is fixed, as their names come from it.
    bring(infopath);
    bring(artworkpath);
    return true;
}

bool groupElement::Remove()
{
    // A system file that is already missing counts as gone; one that cannot go to the trash stops
    // everything with false.
    if (!bcspath.isEmpty() && QFileInfo::exists(bcspath) && !FileCopy::MoveToTrash(bcspath))
        return false;
    // The system is gone; its info text and artwork follow it where they can.
    for (const QString& p : {infopath, artworkpath})
        if (!p.isEmpty() && QFileInfo::exists(p))
            FileCopy::MoveToTrash(p);
    return true;
}

QString groupElement::GetID() const
{
    // Parts are joined without separators: "Foo", "RGB", 12 and "/x/Foo.bcs" give
    // "FooRGB12/x/Foo.bcs".
    return name + mType + QString::number(count) + (bcspath.isEmpty() ? QStringLiteral("nopath") : bcspath);
}

bool groupElement::Equals(const groupElement& other) const
{
    // Both entries need a file; names and types match in any case, and only the file names, not
    // their folders, are compared.
    return name.compare(other.name, Qt::CaseInsensitive) == 0 &&
           mType.compare(other.mType, Qt::CaseInsensitive) == 0 && !bcspath.isEmpty() &&
           !other.bcspath.isEmpty() &&
           QFileInfo(bcspath).fileName().compare(QFileInfo(other.bcspath).fileName(), Qt::CaseInsensitive) == 0;
}

bool groupElement::Equals(const QString& id) const
{
    // An entry without a file never equals an ID, not even its own "nopath" one.
    return !bcspath.isEmpty() && GetID().compare(id, Qt::CaseInsensitive) == 0;
}
