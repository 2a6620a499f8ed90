#pragma once
#include <QByteArray>
#include <QMimeData>
#include <QUrl>
#include <QString>
#include <QStringList>

#include <vector>

// The arithmetic between the manager's lists and the library: rows of the groups list
// (0 and 5 headers, 1 the library, 2 to 4 the type groups, 6 and up the user groups) and the
// order of the systems list's rows.
namespace ManagerRows {

enum class Kind { None, Header, Library, TypeGroup, UserGroup };

inline Kind KindOf(int row)
{
    if (row < 0)
        return Kind::None;
    if (row == 0 || row == 5)
        return Kind::Header;
    if (row == 1)
        return Kind::Library;
    if (row <= 4)
        return Kind::TypeGroup;
    return Kind::UserGroup;
}

// Position in GroupsManager::xgroups of a row's group; -1 for none and the headers.
inline int GroupIndex(int row)
{
    switch (KindOf(row)) {
    case Kind::Library:
    case Kind::TypeGroup:
        return row - 1;
    case Kind::UserGroup:
        return row - 2;
    default:
        return -1;
    }
}

inline int RowOfGroup(int group) { return group <= 3 ? group + 1 : group + 2; }

// What a drop of systems of one display type does on a row: 0 adds them to that user group,
// 1 is refused, 2 makes a new group (no row: the empty area below the last row).
enum DropState { DropAdds = 0, DropRefused = 1, DropNewGroup = 2 };

inline DropState DropStateOf(int row, const QString& groupType, const QString& selectionType)
{
    switch (KindOf(row)) {
    case Kind::None:
        return DropNewGroup;
    case Kind::UserGroup:
        return groupType.compare(selectionType, Qt::CaseInsensitive) == 0 ||
                       groupType.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0
                   ? DropAdds
                   : DropRefused;
    default:
        return DropRefused;
    }
}

// Order of two rows of the systems list by one column: "Anzahl" (column 2) by number, every
// other column by its text without regard to case. A strict weak order: equal keys compare
// equal, so a stable sort keeps such rows in their order.
inline bool SystemRowLess(int column, const QStringList& a, const QStringList& b)
{
    const QString& x = column < a.size() ? a[column] : QString();
    const QString& y = column < b.size() ? b[column] : QString();
    if (column == 2)
        return x.toLongLong() < y.toLongLong();
    return x.compare(y, Qt::CaseInsensitive) < 0;
}

// A file's bytes are taken as an info text only when they read as text: no NUL byte and no
// control characters other than tab, line ends and form feed. A picture or a .bcs file never
// passes, so it can never replace an info text.
inline bool LooksLikeText(const QByteArray& bytes)
{
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f')
            return false;
        if (u == 0x7F)
            return false;
    }
    return true;
}

// The library positions a drag of this window carries: the first line is token (this process
// and this drag), then one position a line, each inside the library. Empty for anything else,
// so that no text that merely looks like such a drag is taken.
inline std::vector<int> DraggedPositions(const QByteArray& data, const QString& token, int librarySize)
{
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    if (lines.size() < 2 || lines.front() != token)
        return {};
    std::vector<int> out;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        bool ok = false;
        const int p = lines[i].trimmed().toInt(&ok);
        if (!ok || p < 0 || p >= librarySize)
            return {};
        out.push_back(p);
    }
    return out;
}

// The local files a drop carries, in their order; links to anything else are skipped.
inline QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& u : data->urls())
            if (u.isLocalFile() && !u.toLocalFile().isEmpty())
                files << u.toLocalFile();
    return files;
}

}
