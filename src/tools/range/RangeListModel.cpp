/*
 * Holds a range result as positions into a colour system it does not own, and answers the table
 * view from them. SetSystem names the system and empties the rows. SetResult keeps the given
 * positions that lie inside the system and puts them in the remembered sort order. sort records a
 * new column and direction and reorders the rows, keeping persistent indexes on their colours.
 * Each cell is read from the colour at the row's position only when asked for, through Cell, which
 * data and ClfLines both use.
 */
#include "tools/range/RangeListModel.h"

#include "platform/text/NumberText.h"

#include <algorithm>
#include <numeric>

RangeListModel::RangeListModel(QObject* parent) : QAbstractTableModel(parent) {}

void RangeListModel::SetSystem(const std::vector<CompleteColor>* system)
{
    // A reset rather than a row change, because the old rows refer to the old system and no view
    // may keep them.
    beginResetModel();
    m_system = system;
    m_rows.clear();
    endResetModel();
}

void RangeListModel::SetResult(const std::vector<int>& positions)
{
    beginResetModel();
    m_rows.clear();
    if (m_system) {
        const int n = int(m_system->size());
        m_rows.reserve(positions.size());
        // Positions outside the system are dropped, so ColourOf never reads past its end. With no
        // system at all the list stays empty.
        for (int p : positions)
            if (p >= 0 && p < n)
                m_rows.push_back(p);
        applySort();
    }
    endResetModel();
}

void RangeListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// A flat table: only the invisible root has children.
int RangeListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int RangeListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

const CompleteColor* RangeListModel::ColourOf(int row) const
{
    if (!m_system || row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return &(*m_system)[std::size_t(m_rows[std::size_t(row)])];
}

int RangeListModel::PositionOf(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)] : -1;
}

QString RangeListModel::Cell(int row, int column) const
{
    const CompleteColor* c = ColourOf(row);
    if (!c)
        return {};
    switch (column) {
    case Name:
        return c->ColorLabel;
    case LStar:
    case AStar:
    case BStar:
        return c->LabStringV()[std::size_t(column - LStar)];
    case Hue:
        return c->HLCStringV()[0];
    case Chroma:
        return c->HLCStringV()[2];
    case Position:
        // The position column gives the raw system position as text.
        return QString::number(m_rows[std::size_t(row)]);
    default:
        return {};
    }
}

QVariant RangeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role == Qt::DisplayRole)
        return Cell(index.row(), index.column());
    // PositionRole answers the same int in every column of the row.
    if (role == PositionRole)
        return m_rows[std::size_t(index.row())];
    return {};
}

QVariant RangeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The position column has an empty header.
    static const char* heads[ColumnCount] = {"Name", "L*", "a*", "b*", "H", "C", ""};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(heads[section]) : QVariant();
}

void RangeListModel::sort(int column, Qt::SortOrder order)
{
    // -1 is accepted and means system order. Any other column outside the table is ignored, and no
    // layout signals are sent.
    if (column < -1 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index's colour is remembered by its position before the rows move, since a
    // row number means another colour afterwards.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> positionsBefore;
    positionsBefore.reserve(std::size_t(before.size()));
    for (const QModelIndex& i : before)
        positionsBefore.push_back(PositionOf(i.row()));
    m_sortColumn = column;
    m_order = order;
    // Sorting the positions ascending restores system order.
    if (column == -1)
        std::sort(m_rows.begin(), m_rows.end());
    else
        applySort();
    // Keep selections and the current row on their colours.
    QModelIndexList after;
    after.reserve(before.size());
    // A remembered position that is no longer listed maps to an invalid index, which drops that
    // persistent index.
    for (qsizetype k = 0; k < before.size(); ++k) {
        const auto it = std::find(m_rows.begin(), m_rows.end(), positionsBefore[std::size_t(k)]);
        after << (it == m_rows.end() ? QModelIndex()
                                     : index(int(it - m_rows.begin()), before[k].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Numeric columns compare the cells as numbers read with the locale's separator, the name
// and position columns compare texts. Rows that compare equal keep system order in either
// direction, so the comparison stays a strict weak order and the result never depends on
// the sort algorithm.
void RangeListModel::applySort()
{
    if (m_sortColumn < 0 || m_rows.size() < 2)
        return;
    const bool descending = m_order == Qt::DescendingOrder;
    const std::size_t n = m_rows.size();
    // pos holds the listed positions ascending, so a smaller perm index always means an earlier
    // colour in the system. perm is sorted instead of the rows and mapped back at the end.
    // Example: pos {2, 5, 7} with hue keys 30, 10, 30 gives perm {1, 0, 2} and rows {5, 2, 7}
    // ascending; descending it gives perm {0, 2, 1} and rows {2, 7, 5}.
    std::vector<int> pos(m_rows);
    std::sort(pos.begin(), pos.end());
    std::vector<std::size_t> perm(n);
    std::iota(perm.begin(), perm.end(), std::size_t(0));
    auto cellOf = [this](int position, int column) {
        const CompleteColor& c = (*m_system)[std::size_t(position)];
        switch (column) {
        case Name:
            return c.ColorLabel;
        case LStar:
        case AStar:
        case BStar:
            return c.LabStringV()[std::size_t(column - LStar)];
        case Hue:
            return c.HLCStringV()[0];
        case Chroma:
            return c.HLCStringV()[2];
        default:
            return QString::number(position);
        }
    };
    // Columns LStar to Chroma are the numeric ones.
    if (m_sortColumn >= LStar && m_sortColumn <= Chroma) {
        // The separator is the locale's first decimal character, or a point where the locale gives
        // none.
        const QChar sep = NumberText::LocaleDecimalPoint().isEmpty() ? QChar(u'.') : NumberText::LocaleDecimalPoint().at(0);
        std::vector<double> key(n);
        // Each key is read once, not once per comparison.
        for (std::size_t i = 0; i < n; ++i)
            key[i] = NumberText::ValWithSeparator(cellOf(pos[i], m_sortColumn), sep);
        std::sort(perm.begin(), perm.end(), [&](std::size_t x, std::size_t y) {
            if (key[x] != key[y])
                return descending ? key[x] > key[y] : key[x] < key[y];
            return x < y;
        });
    } else {
        std::vector<QString> key(n);
        for (std::size_t i = 0; i < n; ++i)
            key[i] = cellOf(pos[i], m_sortColumn);
        std::sort(perm.begin(), perm.end(), [&](std::size_t x, std::size_t y) {
            const int c = key[x].compare(key[y]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
            return x < y;
        });
    }
    for (std::size_t i = 0; i < n; ++i)
        m_rows[i] = pos[perm[i]];
}

QStringList RangeListModel::ClfLines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_rows.size()));
    const QChar tab(u'\t');
    for (int r = 0; r < int(m_rows.size()); ++r)
        lines << Cell(r, Name) + tab + Cell(r, LStar) + tab + Cell(r, AStar) + tab + Cell(r, BStar);
    return lines;
}
