/*
 * Holds one entry of groups.xml and converts it to and from that file's tag-per-line text. The
 * entry is either the library, a list of system entries in elements, or a group, library positions
 * in indexes. BuildFromText reads lines into the fields, and writeXml writes them back as
 * <library> or <group>, depending on whether elements is empty. Library edits (addSystem,
 * removeSystemsFromLibrary) re-sort the entries by name, and oldindexes records where each sorted
 * entry came from. lockList and mainLockList hold entry IDs, from which group positions are
 * rebuilt once the library's order has changed.
 */
#include "systems/colorsystemsGroup.h"

#include "systems/FileCopy.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "systems/XmlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Entities the groups file writer produces; a hand-edited file may hold raw text as well.
QString unescape(QString s)
{
    // Without an ampersand there is no entity to decode, so the text is returned as it stands.
    if (!s.contains(u'&'))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            const qsizetype semi = s.indexOf(u';', i);
            // An entity counts only when its semicolon comes within ten characters of the
            // ampersand; otherwise, as with an unknown name, the ampersand is copied as plain
            // text. So "a &amp; b" gives "a & b", while "AT&T" stays unchanged.
            if (semi > i && semi - i <= 10) {
                const QString ent = s.mid(i + 1, semi - i - 1);
                QString rep;
                if (ent == u"amp") rep = QStringLiteral("&");
                else if (ent == u"lt") rep = QStringLiteral("<");
                else if (ent == u"gt") rep = QStringLiteral(">");
                else if (ent == u"quot") rep = QStringLiteral("\"");
                else if (ent == u"apos") rep = QStringLiteral("'");
                else if (ent.startsWith(u'#')) {
                    bool ok = false;
                    // "#x" reads hexadecimal and "#" decimal. A code of zero, beyond U+10FFFF or
                    // in the surrogate range leaves rep empty, so the reference is kept raw;
                    // "&#65;" gives "A".
                    const uint code = ent.startsWith(u"#x") ? ent.mid(2).toUInt(&ok, 16) : ent.mid(1).toUInt(&ok, 10);
                    if (ok && code > 0 && code < 0x110000 && !(code >= 0xD800 && code < 0xE000))
                        rep = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                }
                if (!rep.isEmpty()) {
                    out += rep;
                    // The loop's increment then steps past the semicolon, so the whole entity is
                    // consumed.
                    i = semi;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

}

colorsystemsGroup::colorsystemsGroup(const QStringList& lines)
{
    BuildFromText(lines);
}

colorsystemsGroup::colorsystemsGroup(const QString& positionText, const QString& groupType)
    : name(QStringLiteral("new group")), indexes(ParsePositions(positionText)), grouptype(groupType),
      mArtwork(QStringLiteral("defgroup"))
{
}

std::vector<int32_t> colorsystemsGroup::ParsePositions(const QString& text)
{
    std::vector<int32_t> out;
    // Blank text gives no positions. A part that is not a whole number from 0 to INT32_MAX becomes
    // 0 instead of being skipped, so "3.x.7" gives 3, 0, 7 and the count of parts is kept.
    if (text.trimmed().isEmpty())
        return out;
    for (const QString& part : text.split(u'.')) {
        bool ok = false;
        const long long v = part.trimmed().toLongLong(&ok);
        out.push_back(ok && v >= 0 && v <= INT32_MAX ? static_cast<int32_t>(v) : 0);
    }
    return out;
}

QString colorsystemsGroup::PositionText(const std::vector<int32_t>& positions)
{
    QStringList parts;
    for (int32_t p : positions)
        parts << QString::number(p);
    // The inverse of ParsePositions: {3, 0, 7} gives "3.0.7", and an empty vector gives "".
    return parts.join(u'.');
}

void colorsystemsGroup::BuildFromText(const QStringList& lines)
{
    // Only the two lists are cleared; name, artwork, grouptype and description keep earlier values
    // unless the lines set them.
    elements.clear();
    indexes.clear();
    bool inContents = false;
    QStringList values;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const qsizetype gt = line.indexOf(u'>');
        // The tag is everything up to the first '>', with the '>' put back. The value runs to the
        // next '>', with any closing tag cut off: "<name>Foo</name>" gives tag "<name>" and value
        // "Foo". A line without '>' gets the whole line plus '>' as its tag and an empty value.
        const QString tag = (gt < 0 ? line : line.left(gt)) + u'>';
        QString value;
        if (gt >= 0) {
            const qsizetype next = line.indexOf(u'>', gt + 1);
            value = next < 0 ? line.mid(gt + 1) : line.mid(gt + 1, next - gt - 1);
            const qsizetype close = value.indexOf(QLatin1String("</"));
            if (close >= 0)
                value = value.left(close);
        }
        value = unescape(value);
        auto is = [&](const char* t) { return tag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
        // Inside <contents>, a <name> is a system's value, not the group's name; inContents is
        // never reset, so this holds for every later line.
        if (is("<name>")) {
            if (inContents)
                values << value;
            else
                name = value;
        } else if (is("<artwork>")) {
            mArtwork = value;
        } else if (is("<contents>")) {
            inContents = true;
        } else if (is("<files>") || is("<type>") || is("<count>") || is("<enabled>")) {
            // These values, together with the system's name, are gathered in the order the lines
            // give them. Each </system> hands the gathered list to a new groupElement and starts a
            // fresh one.
            values << value;
        } else if (is("</system>")) {
            elements.emplace_back(values);
            values.clear();
        } else if (is("<indexes>")) {
            // Several <indexes> lines add to one list rather than replacing it.
            const auto p = ParsePositions(value);
            indexes.insert(indexes.end(), p.begin(), p.end());
        } else if (is("<grouptype>")) {
            grouptype = value;
        }
    }
    // The description may span lines, so it is searched for in the lines joined with CR. A missing
    // closing tag takes the rest of the text.
    const QString joined = lines.join(u'\r');
    const qsizetype open = joined.indexOf(QLatin1String("<description>"), 0, Qt::CaseInsensitive);
    if (open >= 0) {
        // 13 is the length of "<description>", so from points just past the opening tag.
        const qsizetype from = open + 13;
        const qsizetype close = joined.indexOf(QLatin1String("</description>"), from, Qt::CaseInsensitive);
        QStringList descLines = (close < 0 ? joined.mid(from) : joined.mid(from, close - from)).split(u'\r');
        for (QString& l : descLines)
            l = unescape(l.trimmed());
        description = descLines.join(u'\r');
    }
}

void colorsystemsGroup::writeXml(QXmlStreamWriter& w) const
{
    const QString cr = QStringLiteral("\r");
    // The description keeps its line breaks, all turned into CR (CRLF first, so that it does not
    // become two). Name, artwork and grouptype are flattened to one line, since BuildFromText
    // reads one value per line.
    QString desc = XmlSafeText(description);
    desc.replace(QLatin1String("\r\n"), cr);
    desc.replace(u'\n', u'\r');
    auto oneLine = [](QString s) {
        s = XmlSafeText(s);
        s.replace(u'\r', u' ');
        s.replace(u'\n', u' ');
        return s;
    };
    // A non-empty elements list makes this the library, so a library with no entries is written as
    // a group with indexes and grouptype.
    const bool library = !elements.empty();
    w.writeStartElement(library ? QStringLiteral("library") : QStringLiteral("group"));
    // The CR after every element puts each tag on a line of its own, which is what BuildFromText
    // expects when reading the file back line by line.
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("name"), oneLine(name));
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("description"), desc);
    w.writeCharacters(cr);
    w.writeTextElement(QStringLiteral("artwork"), oneLine(mArtwork));
    w.writeCharacters(cr);
    if (library) {
        w.writeStartElement(QStringLiteral("contents"));
        w.writeCharacters(cr);
        for (const groupElement& e : elements)
            e.writeXml(w);
        w.writeEndElement();
        w.writeCharacters(cr);
    } else {
        w.writeTextElement(QStringLiteral("indexes"), PositionText(indexes));
        w.writeCharacters(cr);
        w.writeTextElement(QStringLiteral("grouptype"), oneLine(grouptype));
        w.writeCharacters(cr);
    }
    w.writeEndElement();
    w.writeCharacters(cr);
}

QString colorsystemsGroup::toXML() const
{
    QString s;
    QXmlStreamWriter w(&s);
    writeXml(w);
    return s;
}

void colorsystemsGroup::addSystems(const QString& positionText)
{
    // Positions already present are skipped and the result is sorted, so "5.2.5" added to {2}
    // gives {2, 5}.
    for (int32_t p : ParsePositions(positionText))
        if (std::find(indexes.begin(), indexes.end(), p) == indexes.end())
            indexes.push_back(p);
    std::sort(indexes.begin(), indexes.end());
}

void colorsystemsGroup::removeSystems(std::vector<int32_t> rows)
{
    std::vector<int32_t> kept;
    // rows are places in indexes, not library positions: with indexes {4, 9, 12} and rows {1}, 9
    // is dropped and {4, 12} stays.
    for (size_t i = 0; i < indexes.size(); ++i)
        if (std::find(rows.begin(), rows.end(), static_cast<int32_t>(i)) == rows.end())
            kept.push_back(indexes[i]);
    indexes = std::move(kept);
    std::sort(indexes.begin(), indexes.end());
}

void colorsystemsGroup::sort()
{
    // oldindexes[i] ends up as the place that entry i held before the sort. For example, names C,
    // A, B sort to A, B, C with oldindexes {1, 2, 0}.
    oldindexes.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        oldindexes[i] = static_cast<int32_t>(i);
    // Stable bubble sort that records where every entry came from; equal names keep their order.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 0; i + 1 < elements.size(); ++i) {
            if (elements[i].name.compare(elements[i + 1].name, Qt::CaseInsensitive) > 0) {
                std::swap(elements[i], elements[i + 1]);
                std::swap(oldindexes[i], oldindexes[i + 1]);
                swapped = true;
            }
        }
    }
}

namespace {

// The files of a replaced system that its replacement takes: its system file, and its info
// text and artwork where the new system brings its own (a file the new system is copied from
// stays where it is). Each stays in its place while a second link is set aside, so that it can
// come back should the replacement not be recorded; a file no record lists yet needs none.
// *replaced gets them all, *aside the links (place, place while set aside). False, with the
// reason, when a link cannot be set aside; those set aside then are gone again.
bool keepReplacedAside(const groupElement& old, const groupElement& entry, const QStringList& unrecorded,
                       QStringList* replaced, std::vector<std::pair<QString, QString>>* aside, QString* error)
{
    auto keep = [&](const QString& path) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            return true;
        for (const QString& source : {entry.bcspath, entry.infopath, entry.artworkpath})
            if (!source.isEmpty() && FileCopy::SameFile(source, path))
                return true;
        *replaced << path;
        for (const QString& fresh : unrecorded)
            if (QFileInfo(fresh).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
                return true;
        const QString waiting = GroupsManager::SetAsidePath(path);
        const QString folder = QFileInfo(waiting).absolutePath();
        QString why;
        // Each failing step leaves a German reason in why; if why is still empty afterwards, the
        // second link exists at the set-aside path.
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
            why = QStringLiteral("der Ordner „%1“ lässt sich nicht anlegen.").arg(folder);
        else if (QFileInfo::exists(waiting))
            why = QStringLiteral("in „%1“ liegt schon eine Datei dieses Namens.").arg(folder);
        else if (!FileCopy::SecondLink(path, waiting, &why))
            why += u'.';
        if (why.isEmpty()) {
            aside->emplace_back(path, waiting);
            return true;
        }
        if (error)
            *error = QStringLiteral("„%1“ kann nicht ersetzt werden: %2").arg(path, why);
        return false;
    };
    // The system file is always handled, but an old info text or artwork only when the new entry
    // brings its own. The && stops at the first failure, so later files are not touched.
    bool ok = keep(old.bcspath);
    for (QString groupElement::*file : {&groupElement::infopath, &groupElement::artworkpath})
        ok = ok && ((entry.*file).isEmpty() || keep(old.*file));
    if (!ok) {
        for (const auto& [place, waiting] : *aside)
            QFile::remove(waiting);
        aside->clear();
    }
    return ok;
}

}

colorsystemsGroup::AddResult colorsystemsGroup::addSystem(groupElement entry, QString* error, AddedFiles* files)
{
    AddedFiles ownFiles;
    // Without an AddedFiles from the caller, the record goes to a local one and is dropped. A
    // caller's record only grows, as entries are appended to it.
    AddedFiles& changed = files ? *files : ownFiles;
    // identity resets oldindexes to 0, 1, 2, … on the paths that do not sort, so callers read an
    // unchanged order after a failure or a cancel.
    auto identity = [this] {
        oldindexes.resize(elements.size());
        for (size_t i = 0; i < elements.size(); ++i)
            oldindexes[i] = static_cast<int32_t>(i);
    };
    // A new system meets the system the tools show under its name ("Name", or "Name (2)" for
    // a second system of one name), whatever that one's file is called; a switched-off system
    // of the name, which the tools do not show, stays as it is. Only where the tools show none
    // of that name does it meet an equal entry (same name, type and file name).
    int found = -1;
    for (size_t i = 0; found < 0 && i < elements.size(); ++i) {
        // NameOfFile looks the file up in the registries, so a switched-off system's file gives an
        // empty name here and is passed over.
        const QString shown = SystemsLibrary::NameOfFile(elements[i].bcspath);
        if (!shown.isEmpty() && shown.compare(entry.name, Qt::CaseInsensitive) == 0
            && elements[i].type().compare(entry.type(), Qt::CaseInsensitive) == 0)
            found = static_cast<int>(i);
    }
    // Without a break, the last equal entry is taken when several match.
    if (found < 0)
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i].Equals(entry))
                found = static_cast<int>(i);
    if (found < 0) {
        if (!entry.Activate(groupElement::ActivateMode::Add, {}, error, &changed.made)) {
            identity();
            return AddResult::Failed;
        }
        changed.systems << entry.bcspath;
        elements.push_back(std::move(entry));
        sort();
        return AddResult::Added;
    }
    // Any match leads to the three-way question; with no handler installed the answer is Cancel
    // and nothing changes.
    const auto answer = SystemsPrompts::AskDuplicate(
        QStringLiteral("BCS Importieren"),
        QStringLiteral("Möglicherweise existiert bereits ein Farbsystem mit denselben Einstellungen.\r\n"
                       "Was möchten Sie tun?"),
        QStringLiteral("Falls Sie \"Neu hinzufügen\" wählen, wird Ihr Farbsystem hinzugefügt, jedoch in einem "
                       "anderen Pfad als das bereits existierende.\r\n"
                       "Falls Sie \"Ersetzen\" wählen, wird das alte Farbsystem mit dem neu hinzugefügten "
                       "überschrieben."));
    switch (answer) {
    case SystemsPrompts::DuplicateAnswer::AddNew:
        // The old entry stays in elements and the new one is appended, so the library then holds
        // both.
        if (!entry.Activate(groupElement::ActivateMode::AddNew, {}, error, &changed.made)) {
            identity();
            return AddResult::Failed;
        }
        changed.systems << entry.bcspath;
        elements.push_back(std::move(entry));
        sort();
        return AddResult::Added;
    case SystemsPrompts::DuplicateAnswer::Replace: {
        QStringList replaced;
        // Replacing is done in steps so that a failure can be undone: first the old files get
        // links aside, then Activate writes the new files, and only then are old files removed.
        if (!keepReplacedAside(elements[found], entry, changed.unrecorded, &replaced, &changed.setAside, error)) {
            identity();
            return AddResult::Failed;
        }
        GroupsManager::Testing::BetweenSteps("set aside");
        if (!entry.Activate(groupElement::ActivateMode::Replace, replaced, error, &changed.made)) {
            // The links aside are removed again; the old files never left their places, so the
            // library is as before.
            for (const auto& [place, waiting] : changed.setAside)
                QFile::remove(waiting);
            changed.setAside.clear();
            identity();
            return AddResult::Failed;
        }
        GroupsManager::Testing::BetweenSteps("replaced");
        // The old files whose places the new ones did not take go now; they wait aside.
        for (const QString& path : replaced)
            if (!FileCopy::SameFile(path, entry.bcspath) && !FileCopy::SameFile(path, entry.infopath) &&
                !FileCopy::SameFile(path, entry.artworkpath))
                QFile::remove(path);
        // Without an info text or artwork of its own the new system keeps the old one's.
        for (QString groupElement::*file : {&groupElement::infopath, &groupElement::artworkpath})
            if ((entry.*file).isEmpty())
                entry.*file = elements[found].*file;
        // Both the old and the new system file are named, since either may now hold other colours.
        // The entry takes the old one's place, and sort then moves it by name.
        changed.systems << elements[found].bcspath << entry.bcspath;
        elements[found] = std::move(entry);
        sort();
        return AddResult::Replaced;
    }
    // Cancel falls out of the switch to the common return, and the entry is never added.
    case SystemsPrompts::DuplicateAnswer::Cancel:
        break;
    }
    identity();
    return AddResult::Cancelled;
}

QString colorsystemsGroup::getTypeIndexes(const QString& type) const
{
    std::vector<int32_t> out;
    // Comparisons ignore case, and entries typed "internal" are never listed, even when that type
    // is asked for. For example, types RGB, Lab, rgb asked for "RGB" give "0.2".
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].type().compare(type, Qt::CaseInsensitive) == 0 &&
            elements[i].type().compare(QLatin1String("internal"), Qt::CaseInsensitive) != 0)
            out.push_back(static_cast<int32_t>(i));
    return PositionText(out);
}

void colorsystemsGroup::UpdateIndexes(const QString& positionText)
{
    indexes = ParsePositions(positionText);
}

bool colorsystemsGroup::hasEnabledMember(const colorsystemsGroup& library) const
{
    // Positions outside the given library are ignored; the result is true only when a position in
    // range points at an enabled entry.
    for (int32_t p : indexes)
        if (p >= 0 && static_cast<size_t>(p) < library.elements.size() && library.elements[p].enabled)
            return true;
    return false;
}

void colorsystemsGroup::removeSystemsFromMain(const std::vector<int32_t>& positions)
{
    std::vector<int32_t> kept;
    for (int32_t p : indexes)
        if (std::find(positions.begin(), positions.end(), p) == positions.end())
            kept.push_back(p);
    indexes = std::move(kept);
    std::sort(indexes.begin(), indexes.end());
    // lockList is rebuilt from the IDs of the first group in xgroups, the library, at the kept
    // positions. UpdateIndexesByLockedList turns those IDs back into positions.
    lockList.clear();
    if (GroupsManager::xgroups().empty())
        return;
    const auto& library = GroupsManager::xgroups().front().elements;
    for (int32_t p : indexes)
        if (p >= 0 && static_cast<size_t>(p) < library.size())
            lockList << library[p].GetID();
}

QStringList colorsystemsGroup::removeSystemsFromLibrary(std::vector<int32_t> positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    QStringList kept;
    // Positions are sorted, freed of duplicates and removed from the highest down, so an erase
    // never shifts a position still to be removed: {1, 3} erases 3, then 1.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (*it < 0 || static_cast<size_t>(*it) >= elements.size())
            continue;
        // An entry whose Remove fails stays in place. Because of prepend during the descending
        // walk, its name lands in the returned list in ascending order.
        if (!elements[*it].Remove()) {
            kept.prepend(elements[*it].name);
            continue;
        }
        elements.erase(elements.begin() + *it);
    }
    // After removals, oldindexes maps sorted places to places in the shortened list, not in the
    // list before removal.
    sort();
    return kept;
}

void colorsystemsGroup::UpdateIndexesByLockedList()
{
    indexes.clear();
    if (GroupsManager::xgroups().empty())
        return;
    // Each locked ID is looked up in the library's mainLockList, which reflects the library only
    // as of its last UpdateLockList. IDs not found there add no position, so a group loses systems
    // that have left the library.
    const QStringList& main = GroupsManager::xgroups().front().mainLockList;
    for (const QString& id : lockList) {
        for (qsizetype i = 0; i < main.size(); ++i) {
            if (main[i].compare(id, Qt::CaseInsensitive) == 0) {
                indexes.push_back(static_cast<int32_t>(i));
                break;
            }
        }
    }
}

void colorsystemsGroup::UpdateLockList()
{
    mainLockList.clear();
    for (const groupElement& e : elements)
        mainLockList << e.GetID();
}

void colorsystemsGroup::dropPositionsOutside(size_t librarySize)
{
    // Positions that are negative or at or past librarySize are erased: with 3 entries, {0, 2, 5}
    // becomes {0, 2}.
    std::erase_if(indexes, [&](int32_t p) { return p < 0 || static_cast<size_t>(p) >= librarySize; });
}
