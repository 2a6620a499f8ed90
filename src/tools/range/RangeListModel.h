#pragma once
#include "colour/CompleteColor.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The result list of the colour range tool: one row per colour that passed the filter, seven
// columns (name, L*, a*, b*, H, C and the colour's position in the system, a hidden column).
// The cells are the colours' own display strings, read when a row is shown, so a filter run
// costs no formatting. The list keeps the sort column and direction the user chose and
// sorts every new result the same way; with no sort column the rows stay in system order.
class RangeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name = 0, LStar, AStar, BStar, Hue, Chroma, Position, ColumnCount };
    // Data role that gives a row's position in the system (int).
    static constexpr int PositionRole = Qt::UserRole + 1;

    explicit RangeListModel(QObject* parent = nullptr);

    // The system the positions refer to; it must outlive the model or be replaced first.
    // Replacing the system empties the list.
    void SetSystem(const std::vector<CompleteColor>* system);
    // Shows the given positions (ascending system order) in the current sort order.
    void SetResult(const std::vector<int>& positions);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // column -1: no sort column (system order).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_order; }

    // The text of a cell as the list shows it ("" outside the list).
    QString Cell(int row, int column) const;
    // The position in the system of a row, or -1.
    int PositionOf(int row) const;
    // The colour of a row, or null.
    const CompleteColor* ColourOf(int row) const;
    // The rows in the shown order as lines of a text colour file: name, L*, a*, b* joined by tabs.
    QStringList ClfLines() const;

private:
    void applySort();

    const std::vector<CompleteColor>* m_system = nullptr;
    std::vector<int> m_rows;   // positions, in the shown order
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
