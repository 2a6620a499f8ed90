/*
 * Recovers user groups from a groups list or from damaged groups text, and removes duplicate
 * library entries. UserGroupNames and UserGroupNamesIn list user group names from the parsed
 * groups and from the raw text. LostUserGroups compares both lists, together with names known from
 * before, against what was salvaged. QuotedList formats those names for messages.
 * KeepOneEntryPerFile merges library entries (group 0) that record the same file and renumbers
 * every other group's member positions to match the shortened library.
 */
#include "systems/GroupsSalvage.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace GroupsSalvage {

QStringList UserGroupNames(const std::vector<colorsystemsGroup>& groups)
{
    QStringList names;
    // Positions 0 to 3 hold the library and the three type groups, so fewer than five groups give
    // an empty list.
    for (size_t i = 4; i < groups.size(); ++i)
        names << groups[i].name;
    return names;
}

QStringList UserGroupNamesIn(const QString& text)
{
    static const QRegularExpression opening(QStringLiteral("<(library|group)>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(QStringLiteral("<name>([^<\\r\\n]*)</name>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Each entry is the offset just past one opening tag; the fifth tag onward (index 4) opens a
    // user group.
    QList<qsizetype> starts;
    for (auto it = opening.globalMatch(text); it.hasNext();)
        starts << it.next().capturedEnd();
    QStringList names;
    for (qsizetype b = 4; b < starts.size(); ++b) {
        // A block's name must begin before the end of the next opening tag, or before the end of
        // the text for the last block; a block with no name there is skipped rather than given a
        // later block's name.
        const qsizetype end = b + 1 < starts.size() ? starts[b + 1] : text.size();
        const QRegularExpressionMatch m = name.match(text, starts[b]);
        if (!m.hasMatch() || m.capturedStart() >= end)
            continue;
        QString n = m.captured(1).trimmed();
        n.replace(QLatin1String("&lt;"), QLatin1String("<"));
        n.replace(QLatin1String("&gt;"), QLatin1String(">"));
        n.replace(QLatin1String("&quot;"), QLatin1String("\""));
        n.replace(QLatin1String("&apos;"), QLatin1String("'"));
        // "&amp;" is decoded last, so "&amp;lt;" yields "&lt;" and not "<".
        n.replace(QLatin1String("&amp;"), QLatin1String("&"));
        names << n;
    }
    return names;
}

QStringList LostUserGroups(const QString& damagedText, const QStringList& knownBefore,
                           const std::vector<colorsystemsGroup>& salvaged)
{
    const QStringList found = UserGroupNames(salvaged);
    QStringList lost;
    // Names from the damaged text come first, then those known before; a name counts as lost only
    // when no salvaged user group has it, and it is listed once.
    for (const QString& n : UserGroupNamesIn(damagedText) + knownBefore)
        if (!found.contains(n) && !lost.contains(n))
            lost << n;
    return lost;
}

QString QuotedList(const QStringList& names)
{
    QStringList q;
    for (const QString& n : names)
        q << QStringLiteral("„%1“").arg(n);
    return q.join(QStringLiteral(", "));
}

QStringList KeepOneEntryPerFile(std::vector<colorsystemsGroup>& groups)
{
    if (groups.empty())
        return {};
    std::vector<groupElement>& entries = groups.front().elements;
    // Every entry, kept or dropped, gets a new position here; dropped ones point at the entry that
    // absorbed them.
    std::vector<int32_t> moved(entries.size()); // each old position to its new one
    std::vector<groupElement> kept;
    QHash<QString, size_t> first;               // a file to its kept entry's position
    std::map<size_t, QStringList> dropped;      // a kept entry's position to the names that went
    for (size_t i = 0; i < entries.size(); ++i) {
        const groupElement& e = entries[i];
        // An entry whose file is missing counts as on the file written for it: the next load
        // finds it there if another entry has that file.
        const QString file = e.RecordedFile();
        // An empty file name never goes into `first`, so every such entry is kept as its own
        // entry.
        const auto it = file.isEmpty() ? first.cend() : first.constFind(file);
        if (it != first.cend()) {
            groupElement& keeper = kept[*it];
            // The kept entry only takes the paths it lacks; count travels with bcspath, so the two
            // stay from the same entry.
            if (keeper.bcspath.isEmpty()) {
                keeper.bcspath = e.bcspath;
                keeper.count = e.count;
            }
            if (keeper.infopath.isEmpty())
                keeper.infopath = e.infopath;
            if (keeper.artworkpath.isEmpty())
                keeper.artworkpath = e.artworkpath;
            moved[i] = static_cast<int32_t>(*it);
            dropped[*it] << e.name;
            continue;
        }
        if (!file.isEmpty())
            first.insert(file, kept.size());
        moved[i] = static_cast<int32_t>(kept.size());
        kept.push_back(e);
    }
    // When no file repeats, the groups are left untouched, including the library's entries.
    if (dropped.empty())
        return {};
    entries = std::move(kept);
    // Entries A, B, A, C give moved = {0, 1, 0, 2}, so a group holding {0, 2, 3} becomes {0, 2}:
    // two old members that merged into one entry are held once.
    for (size_t g = 1; g < groups.size(); ++g) {
        std::vector<int32_t> members;
        for (int32_t q : groups[g].indexes) {
            // Each q must be a valid position in the old library; moved has exactly that many
            // slots.
            const int32_t p = moved[static_cast<size_t>(q)];
            if (std::find(members.begin(), members.end(), p) == members.end())
                members.push_back(p);
        }
        groups[g].indexes = std::move(members);
    }
    QStringList lines;
    // std::map gives one line per absorbing entry in library order; the verb is singular for one
    // dropped name and plural for more.
    for (const auto& [at, names] : dropped)
        lines << QStringLiteral("„%1“: „%2“ bleibt, %3 %4")
                     .arg(QFileInfo(entries[at].RecordedFile()).fileName(), entries[at].name, QuotedList(names),
                          names.size() == 1 ? QStringLiteral("entfällt") : QStringLiteral("entfallen"));
    return lines;
}

}
