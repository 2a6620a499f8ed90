#include "systems/GroupsManager.h"

#include "platform/text/AtomicSave.h"
#include "platform/text/LineSplitter.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/FileCopy.h"
#include "systems/SystemsPrompts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace GroupsManager {

std::vector<colorsystemsGroup> xgroups;

namespace {

const QString headerLine = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf8\"?>");

QString readElementTextTrimmedLines(QXmlStreamReader& r)
{
    QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(u'\n', u'\r');
    QStringList lines = t.split(u'\r');
    for (QString& l : lines)
        l = l.trimmed();
    return lines.join(u'\r');
}

void readSystem(QXmlStreamReader& r, colorsystemsGroup& g)
{
    QStringList values(5);
    while (r.readNextStartElement()) {
        const auto n = r.name();
        int slot = -1;
        if (n.compare(u"name", Qt::CaseInsensitive) == 0) slot = 0;
        else if (n.compare(u"files", Qt::CaseInsensitive) == 0) slot = 1;
        else if (n.compare(u"type", Qt::CaseInsensitive) == 0) slot = 2;
        else if (n.compare(u"count", Qt::CaseInsensitive) == 0) slot = 3;
        else if (n.compare(u"enabled", Qt::CaseInsensitive) == 0) slot = 4;
        if (slot >= 0)
            values[slot] = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else
            r.skipCurrentElement();
    }
    g.elements.emplace_back(values);
}

void readBlock(QXmlStreamReader& r, colorsystemsGroup& g)
{
    while (r.readNextStartElement()) {
        const auto n = r.name();
        if (n.compare(u"name", Qt::CaseInsensitive) == 0) {
            g.name = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (n.compare(u"description", Qt::CaseInsensitive) == 0) {
            g.description = readElementTextTrimmedLines(r);
        } else if (n.compare(u"artwork", Qt::CaseInsensitive) == 0) {
            g.setArtwork(r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        } else if (n.compare(u"contents", Qt::CaseInsensitive) == 0) {
            while (r.readNextStartElement()) {
                if (r.name().compare(u"system", Qt::CaseInsensitive) == 0)
                    readSystem(r, g);
                else
                    r.skipCurrentElement();
            }
        } else if (n.compare(u"indexes", Qt::CaseInsensitive) == 0) {
            const auto p = colorsystemsGroup::ParsePositions(
                r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
            g.indexes.insert(g.indexes.end(), p.begin(), p.end());
        } else if (n.compare(u"grouptype", Qt::CaseInsensitive) == 0) {
            g.grouptype = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            r.skipCurrentElement();
        }
    }
}

// The line-by-line reading of the groups file: blocks between "<library>"/"</library>" and
// "<group>"/"</group>" lines. Used for files that are not well-formed XML.
void parseLines(const QString& text, std::vector<colorsystemsGroup>& groups)
{
    QStringList block;
    bool open = false;
    for (const QString& raw : LineSplitter::Split(text)) {
        const QString line = raw.trimmed();
        const bool opens = line.compare(QLatin1String("<library>"), Qt::CaseInsensitive) == 0 ||
                           line.compare(QLatin1String("<group>"), Qt::CaseInsensitive) == 0;
        const bool closes = line.compare(QLatin1String("</library>"), Qt::CaseInsensitive) == 0 ||
                            line.compare(QLatin1String("</group>"), Qt::CaseInsensitive) == 0;
        if (opens) {
            block = QStringList{line};
            open = true;
        } else if (closes && open) {
            groups.emplace_back(block);
            block.clear();
            open = false;
        } else if (open) {
            block << line;
        }
    }
}

}

QString GroupsFilePath()
{
    return CSFiles::rootpath.isEmpty() ? QString() : CSFiles::rootpath + QStringLiteral("/groups.xml");
}

QString DefaultText()
{
    const QString printers = QStringLiteral(
        "Diese Gruppe enthält RGB/Lab-Farbraumtabellen für RGB-Farbdrucker (Nicht-Postscript).");
    const QStringList lines{
        headerLine,
        QStringLiteral("<root>"),
        QStringLiteral("<library>"),
        QStringLiteral("<name>Alle Systeme</name>"),
        QStringLiteral("<description>Diese Gruppe enthält alle in der Software verfügbaren Farbsysteme.</description>"),
        QStringLiteral("<artwork>library</artwork>"),
        QStringLiteral("<contents></contents>"),
        QStringLiteral("</library>"),
        QStringLiteral("<group>"),
        QStringLiteral("<name>Farbsysteme</name>"),
        QStringLiteral("<description>") + printers + QStringLiteral("</description>"),
        QStringLiteral("<artwork>clfgroup</artwork>"),
        QStringLiteral("<indexes></indexes>"),
        QStringLiteral("<grouptype>L*a*b*</grouptype>"),
        QStringLiteral("</group>"),
        QStringLiteral("<group>"),
        QStringLiteral("<name>RGB Drucktabellen</name>"),
        QStringLiteral("<description>") + printers + QStringLiteral("</description>"),
        QStringLiteral("<artwork>rgbgroup</artwork>"),
        QStringLiteral("<indexes></indexes>"),
        QStringLiteral("<grouptype>RGB</grouptype>"),
        QStringLiteral("</group>"),
        QStringLiteral("<group>"),
        QStringLiteral("<name>CMYK Drucktabellen</name>"),
        QStringLiteral("<description>Diese Gruppe enthält CMYK/Lab-Farbraumtabellen für CMYK-Druckverfahren "
                       "und CMYK-Drucker (Postscript).</description>"),
        QStringLiteral("<artwork>cmykgroup</artwork>"),
        QStringLiteral("<indexes></indexes>"),
        QStringLiteral("<grouptype>CMYK</grouptype>"),
        QStringLiteral("</group>"),
        QStringLiteral("</root>"),
    };
    return lines.join(u'\r');
}

QString GroupsText(const std::vector<colorsystemsGroup>& groups)
{
    QString s = headerLine + QStringLiteral("\r<root>\r");
    {
        QXmlStreamWriter w(&s);
        for (const colorsystemsGroup& g : groups)
            g.writeXml(w);
    }
    s += QStringLiteral("</root>");
    return s;
}

bool ParseGroups(const QString& text, std::vector<colorsystemsGroup>& groups)
{
    groups.clear();
    QXmlStreamReader r(text);
    bool sawRoot = false;
    while (!r.atEnd() && !r.hasError()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (!sawRoot) {
            sawRoot = true; // the root element, whatever its name
            continue;
        }
        const auto n = r.name();
        if (n.compare(u"library", Qt::CaseInsensitive) == 0 || n.compare(u"group", Qt::CaseInsensitive) == 0) {
            colorsystemsGroup g;
            readBlock(r, g);
            if (r.hasError())
                break;
            groups.push_back(std::move(g));
        } else {
            r.skipCurrentElement();
        }
    }
    if (!r.hasError() && sawRoot)
        return true;
    groups.clear();
    parseLines(text, groups);
    return false;
}

int RemoveInterruptedSaves(const QString& colourSystems)
{
    if (colourSystems.isEmpty())
        return 0;
    int removed = 0;
    for (const QString& folder : {colourSystems, colourSystems + QStringLiteral("/Disabled"),
                                  colourSystems + QStringLiteral("/Info")})
        removed += AtomicSave::RemoveStrayTemporaries(folder, {QStringLiteral("groups.xml")});
    return removed;
}

void LoadGroups()
{
    xgroups.clear();
    if (CSFiles::xparent.isEmpty()) {
        CSFiles::rootpath.clear();
        return;
    }
    CSFiles::rootpath = CSFiles::xparent + QStringLiteral("/Colour Systems");
    if (!QFileInfo(CSFiles::rootpath).isDir())
        return;
    const QString path = GroupsFilePath();
    RemoveInterruptedSaves(CSFiles::rootpath);
    QString text;
    if (!QFileInfo::exists(path)) {
        text = DefaultText();
        QString why;
        if (!AtomicSave::Save(path, text.toUtf8(), &why))
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Bibliothek"),
                                    QStringLiteral("Die Datei „groups.xml“ konnte nicht angelegt werden: %1").arg(why));
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Bibliothek"),
                                    QStringLiteral("Die Datei „groups.xml“ kann nicht gelesen werden."));
            return;
        }
        text = LineSplitter::DecodeText(f.readAll());
    }
    std::vector<colorsystemsGroup> groups;
    const bool wellFormed = ParseGroups(text, groups);
    if (!wellFormed || groups.size() < 4) {
        // Keep the damaged file so that the next save cannot make the loss permanent.
        const QString backup = CSFiles::rootpath + u'/' +
                               CSFiles::UniqueFileName({CSFiles::rootpath}, QStringLiteral("groups.damaged"),
                                                       QStringLiteral(".xml"));
        const bool saved = FileCopy::CopyReplacing(path, backup);
        std::vector<colorsystemsGroup> defaults;
        ParseGroups(DefaultText(), defaults);
        for (size_t i = groups.size(); i < defaults.size(); ++i)
            groups.push_back(defaults[i]);
        SystemsPrompts::Message(
            QStringLiteral("Farbsystem-Bibliothek"),
            QStringLiteral("Die Datei „groups.xml“ ist beschädigt und wurde so weit wie möglich gelesen.") +
                (saved ? QStringLiteral(" Eine Kopie liegt unter „%1“.").arg(QFileInfo(backup).fileName())
                       : QString()));
    }
    // A damaged file loses no system: every system file of the library's folders that the
    // salvage did not find is taken in again, and the repaired file replaces the damaged one
    // (the damaged one stays as its copy), so the next start does not meet it again.
    const bool repair = !wellFormed || groups.size() < 4;
    if (repair)
        RestoreLibraryFromFolder(groups.front());
    const size_t librarySize = groups.front().elements.size();
    for (size_t i = 1; i < groups.size(); ++i)
        groups[i].dropPositionsOutside(librarySize);
    const bool separated = SeparateSharedFiles(groups.front().elements);
    xgroups = std::move(groups);
    if (repair)
        UpdateStandardGroups();
    if (separated || repair)
        SaveGroups();
}

bool SeparateSharedFiles(std::vector<groupElement>& elements)
{
    const QString infoDir = CSFiles::rootpath + QStringLiteral("/Info");
    bool changed = false;
    auto separate = [&](QString groupElement::*file) {
        QStringList seen;
        for (groupElement& e : elements) {
            QString& path = e.*file;
            if (path.isEmpty())
                continue;
            if (!seen.contains(path)) {
                seen << path;
                continue;
            }
            // A second system names the same file: it gets a copy of its own under its .bcs name.
            const QString suffix = QFileInfo(path).fileName().right(4);
            QString base = QFileInfo(e.bcsFileName()).completeBaseName();
            const QString name = CSFiles::UniqueFileName({infoDir}, base, suffix, base + suffix);
            const QString copy = infoDir + u'/' + name;
            path = FileCopy::CopyReplacing(path, copy) ? QFileInfo(copy).absoluteFilePath() : QString();
            if (!path.isEmpty())
                seen << path;
            changed = true;
        }
    };
    separate(&groupElement::infopath);
    separate(&groupElement::artworkpath);
    return changed;
}

bool SaveGroups()
{
    const QString path = GroupsFilePath();
    if (path.isEmpty())
        return false;
    QString why;
    if (!AtomicSave::Save(path, GroupsText(xgroups).toUtf8(), &why)) {
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Bibliothek"),
                                QStringLiteral("Die Datei „groups.xml“ konnte nicht gespeichert werden: %1").arg(why));
        return false;
    }
    return true;
}

void UpdateStandardGroups()
{
    if (xgroups.empty())
        return;
    for (size_t i = 1; i <= 3 && i < xgroups.size(); ++i)
        xgroups[i].UpdateIndexes(xgroups.front().getTypeIndexes(xgroups[i].grouptype));
}

void UpdateGroupsIndexes()
{
    if (xgroups.empty())
        return;
    const std::vector<int32_t>& old = xgroups.front().oldindexes;
    for (size_t g = 4; g < xgroups.size(); ++g) {
        std::vector<int32_t> mapped;
        for (int32_t q : xgroups[g].indexes) {
            const auto it = std::find(old.begin(), old.end(), q);
            if (it != old.end())
                mapped.push_back(static_cast<int32_t>(it - old.begin()));
        }
        xgroups[g].indexes = std::move(mapped);
    }
}

AddResult AddBCSToLibrary(const QString& file, const QString& lookBeside)
{
    if (file.isEmpty())
        return AddResult::NotAdded;
    if (xgroups.empty())
        LoadGroups();
    if (xgroups.empty() || CSFiles::rootpath.isEmpty()) {
        SystemsPrompts::Message(QStringLiteral("BCS Importieren"),
                                QStringLiteral("Die Farbsystem-Bibliothek ist nicht verfügbar."));
        return AddResult::NotAdded;
    }
    std::optional<groupElement> made = LibraryEntryFor(file, lookBeside);
    if (!made) {
        SystemsPrompts::Message(QStringLiteral("BCS Importieren"),
                                QStringLiteral("„%1“ ist keine vollständige Farbsystemdatei und wurde nicht "
                                               "hinzugefügt.")
                                    .arg(QFileInfo(file).fileName()));
        return AddResult::NotAdded;
    }
    groupElement entry = std::move(*made);

    QString error;
    const auto r = xgroups.front().addSystem(std::move(entry), &error);
    UpdateStandardGroups();
    UpdateGroupsIndexes();
    switch (r) {
    case colorsystemsGroup::AddResult::Added:
        return AddResult::Added;
    case colorsystemsGroup::AddResult::Replaced:
        return AddResult::Replaced;
    case colorsystemsGroup::AddResult::Cancelled:
        return AddResult::Cancelled;
    case colorsystemsGroup::AddResult::Failed:
        break;
    }
    SystemsPrompts::Message(QStringLiteral("BCS Importieren"), error);
    return AddResult::NotAdded;
}

std::optional<groupElement> LibraryEntryFor(const QString& file, const QString& lookBeside)
{
    const QFileInfo fi(file);
    BcsFile::Header h;
    if (!fi.isFile() || !BcsFile::ReadHeader(file, h) || !h.typeField.contains(QChar(BcsFile::TagSeparator)))
        return std::nullopt;
    groupElement entry;
    // The stored 16-bit count is what the format keeps; the library shows the records there are.
    entry.count = static_cast<int32_t>(std::clamp<qint64>(BcsFile::CountRecords(file), 0, INT32_MAX));
    entry.name = h.displayName;
    entry.enabled = h.enabled;
    entry.bcspath = fi.absoluteFilePath();
    const QString tag = h.typeField.left(3).toUpper();
    if (tag == u"CLF")
        entry.setType(QStringLiteral("L*a*b*"));
    else if (tag == u"RGB")
        entry.setType(QStringLiteral("RGB"));
    else if (tag == u"JQV" || tag == u"KZQ" || tag == u"FOG")
        entry.setType(QStringLiteral("CMYK"));

    const QFileInfo beside(lookBeside.isEmpty() ? file : lookBeside);
    const QString name = beside.fileName();
    const QString base = name.size() > 4 ? name.left(name.size() - 4) : name;
    auto find = [&](const QString& suffix) -> QString {
        for (const QString& dir : {beside.absolutePath(), beside.absolutePath() + QStringLiteral("/Info")}) {
            const QFileInfo c(dir + u'/' + base + suffix);
            if (c.isFile())
                return c.absoluteFilePath();
        }
        return {};
    };
    entry.infopath = find(QStringLiteral(".txt"));
    entry.artworkpath = find(QStringLiteral(".jpg"));
    return entry;
}

int RestoreLibraryFromFolder(colorsystemsGroup& library)
{
    QStringList known;
    for (const groupElement& e : library.elements)
        known << QFileInfo(e.bcspath).absoluteFilePath();
    int restored = 0;
    for (const QString& folder : {CSFiles::rootpath, CSFiles::rootpath + QStringLiteral("/Disabled")}) {
        QStringList files = QDir(folder).entryList({QStringLiteral("*.bcs"), QStringLiteral("*.BCS")}, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase);
        for (const QString& name : files) {
            const QString path = QFileInfo(folder + u'/' + name).absoluteFilePath();
            if (known.contains(path) || name.startsWith(u'.'))
                continue;
            BcsFile::Header h;
            // Print tables and conversion tables are the program's own, never library systems.
            if (!BcsFile::ReadHeader(path, h) || h.typeField.left(3).compare(u"FOG", Qt::CaseInsensitive) == 0)
                continue;
            std::optional<groupElement> entry = LibraryEntryFor(path);
            if (!entry)
                continue;
            library.elements.push_back(std::move(*entry));
            known << path;
            ++restored;
        }
    }
    return restored;
}

}
