/*
 * A single-selection, row-selecting table whose cell texts come from three sources in turn: texts
 * set into its model, colour rows (name, L, a, b) given through SetColourRows, and the host's
 * CellText callback. Cell applies that order, and both the model's data and the delegate's
 * fallback text read through it. colourRows runs parallel to the model's rows: the rowsInserted
 * and rowsRemoved handlers keep it in step, and insertedRows marks rows added among the colour
 * rows. Selection changes the list makes itself set suppress and raise no Change, while other
 * changes raise Change and, with more than three columns, SelectedColor. Host callbacks for
 * painting, clicks, keys and menus take over their part when they return true.
 */
#include "controls/pick/registeredListBox.h"

#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "platform/text/NumberText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

// The list's rows as a table model: the texts the host set, cell by cell, and otherwise the
// texts the list makes for its colour rows or asks of its host (registeredListBox::Cell).
class registeredListModel : public QAbstractTableModel {
public:
    explicit registeredListModel(registeredListBox* list) : QAbstractTableModel(list), box(list) { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Display, accessibility and edit requests all read through Cell, so a cell without a set
        // text still shows the colour row's value or the host's text.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::EditRole))
            return QVariant();
        return box->Cell(index.row(), index.column());
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        // Writes go into the sparse text store; unlike a direct setText, this also tells the views
        // which cell changed.
        setText(index.row(), index.column(), value.toString());
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::AccessibleTextRole, Qt::EditRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Cells can be selected, but never edited through the view.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            && section >= 0 && section < headers.size())
            return headers.at(section);
        return QVariant();
    }
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override
    {
        // Only horizontal display labels for existing columns are kept; the list grows to reach
        // the section, leaving earlier labels empty.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns)
            return false;
        if (headers.size() <= section)
            headers.resize(section + 1);
        headers[section] = value.toString();
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || row > rows || count <= 0)
            return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        // Rows past the stored texts hold none, so only an insertion inside the store needs to
        // shift it.
        if (row < int(texts.size()))
            texts.insert(texts.begin() + row, std::size_t(count), Texts());
        rows += count;
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rows)
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        if (row < int(texts.size()))
            texts.erase(texts.begin() + row, texts.begin() + std::min<std::ptrdiff_t>(row + count, std::ptrdiff_t(texts.size())));
        rows -= count;
        endRemoveRows();
        return true;
    }
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override
    {
        // Columns are added only at the end, and removed only from the end, so stored texts keep
        // their column numbers.
        if (parent.isValid() || column != columns || count <= 0)
            return false;
        beginInsertColumns(QModelIndex(), column, column + count - 1);
        columns += count;
        endInsertColumns();
        return true;
    }
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || column < 0 || count <= 0 || column + count != columns)
            return false;
        beginRemoveColumns(QModelIndex(), column, column + count - 1);
        columns -= count;
        // Texts and labels of removed columns are dropped, so columns added later start empty.
        for (Texts& t : texts)
            if (int(t.size()) > columns)
                t.resize(std::size_t(columns));
        if (headers.size() > columns)
            headers.resize(columns);
        endRemoveColumns();
        return true;
    }

    // Every row replaced by count rows without texts, in one reset.
    void ResetRows(int count, const std::function<void()>& meanwhile)
    {
        beginResetModel();
        texts.clear();
        rows = count;
        // The callback runs inside the reset, so the state Cell reads changes while the views
        // treat the model as being rebuilt, and they read nothing in between.
        meanwhile();
        endResetModel();
    }

    // The text the host set for a cell, or null when it set none.
    const QString* Text(int row, int column) const
    {
        if (row < 0 || row >= int(texts.size()) || column < 0)
            return nullptr;
        const Texts& t = texts[std::size_t(row)];
        if (column >= int(t.size()) || !t[std::size_t(column)])
            return nullptr;
        return &*t[std::size_t(column)];
    }
    void setText(int row, int column, const QString& text)
    {
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            return;
        // Cells outside the model are ignored, and the store grows on demand. No dataChanged is
        // emitted here.
        if (int(texts.size()) <= row)
            texts.resize(std::size_t(row) + 1);
        Texts& t = texts[std::size_t(row)];
        if (int(t.size()) <= column)
            t.resize(std::size_t(column) + 1);
        t[std::size_t(column)] = text;
    }

private:
    // The texts of one row's cells, by column; a row the host set no text in holds none.
    using Texts = std::vector<std::optional<QString>>;
    registeredListBox* box;
    int rows = 0;
    int columns = 0;
    std::vector<Texts> texts;   // rows 0 to size-1; the rows after them hold no texts
    QStringList headers;
};

class registeredListBoxDelegate : public QStyledItemDelegate {
public:
    explicit registeredListBoxDelegate(registeredListBox* list)
        : QStyledItemDelegate(list), box(list) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int column = index.column();
        // Callbacks are consulted only for rows that exist. Each gets a painter moved to the
        // cell's top-left and clipped to the cell, and a true return means it painted that layer.
        const bool exists = row >= 0 && row < box->rowCount();
        bool bgDone = false;
        bool textDone = false;
        const QRect r = option.rect;
        if (exists && box->CellBackgroundPaint) {
            painter->save();
            painter->translate(r.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), r.size()));
            bgDone = box->CellBackgroundPaint(*painter, row, column, r.size());
            painter->restore();
        }
        if (!bgDone) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            // The style draws only the background and the selection; its text and icon are cleared
            // because the text is drawn below.
            opt.text.clear();
            opt.icon = QIcon();
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : nullptr;
            if (style)
                style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        }
        if (exists && box->CellTextPaint) {
            painter->save();
            painter->translate(r.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), r.size()));
            // The text callback gets the starting point (2, half the cell's height) as well as the
            // cell's size.
            textDone = box->CellTextPaint(*painter, row, column, 2, r.height() / 2, r.size());
            painter->restore();
        }
        if (!textDone) {
            const bool selected = option.state & QStyle::State_Selected;
            painter->save();
            painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter->setFont(option.font);
            // The fallback text reads through Cell with 2 pixels of padding on each side, in the
            // highlighted-text colour on a selected row.
            painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                box->Cell(row, column));
            painter->restore();
        }
    }

private:
    registeredListBox* box;
};

registeredListBox::registeredListBox(QWidget* parent)
    : QTableView(parent)
{
    cells = new registeredListModel(this);
    setModel(cells);
    setItemDelegate(new registeredListBoxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setDragEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setStretchLastSection(false);
    // Selection the list makes itself sets suppress, so only other changes raise Change here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!suppress)
            raiseChange();
    });
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        emit CellAction(index.row(), index.column());
    });
    // Colour rows follow the rows they belong to; rows inserted among them hold no colour.
    connect(cells, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        const int size = int(colourRows.size());
        // Rows removed past the colour rows change nothing. The rest are erased from colourRows
        // and, when it is in use, from insertedRows, which then matches colourRows in size.
        if (first >= size)
            return;
        const int end = std::min(last + 1, size);
        colourRows.erase(colourRows.begin() + first, colourRows.begin() + end);
        if (!insertedRows.empty())
            insertedRows.erase(insertedRows.begin() + first, insertedRows.begin() + end);
    });
    connect(cells, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (first >= int(colourRows.size()))
            return;
        // Example: with 5 colour rows, inserting 2 at row 1 gives 7 colour rows and insertedRows
        // F, T, T, F, F, F, F. insertedRows is first brought to the old size, then the new rows
        // are marked.
        const std::size_t count = std::size_t(last - first + 1);
        colourRows.insert(colourRows.begin() + first, count, ColourRow());
        insertedRows.resize(colourRows.size() - count, false);
        insertedRows.insert(insertedRows.begin() + first, count, true);
    });
}

int registeredListBox::rowCount() const { return cells->rowCount(); }

int registeredListBox::columnCount() const { return cells->columnCount(); }

void registeredListBox::setRowCount(int rows)
{
    // A negative count acts as 0; rows are added or removed at the end only.
    rows = std::max(0, rows);
    const int now = cells->rowCount();
    if (rows > now)
        cells->insertRows(now, rows - now);
    else if (rows < now)
        cells->removeRows(rows, now - rows);
}

void registeredListBox::setColumnCount(int columns)
{
    columns = std::max(0, columns);
    const int now = cells->columnCount();
    if (columns > now)
        cells->insertColumns(now, columns - now);
    else if (columns < now)
        cells->removeColumns(columns, now - columns);
}

void registeredListBox::insertRow(int row) { cells->insertRows(row, 1); }

void registeredListBox::removeRow(int row) { cells->removeRows(row, 1); }

void registeredListBox::setHorizontalHeaderLabels(const QStringList& labels)
{
    // Labels beyond the column count are ignored.
    for (int c = 0; c < labels.size() && c < columnCount(); ++c)
        cells->setHeaderData(c, Qt::Horizontal, labels.at(c), Qt::DisplayRole);
}

void registeredListBox::setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex index = cells->index(row, column);
    // With row selection the Rows flag is added, so the whole row is selected; for an invalid
    // index the command stays as given.
    if (index.isValid() && selectionBehavior() == SelectRows)
        command |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, command);
}

QItemSelectionModel::SelectionFlags registeredListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    // In single selection an event on a valid row does not deselect it; a deselecting command
    // becomes clear-and-select of that row.
    if (selectionMode() == SingleSelection && index.isValid() && (command & QItemSelectionModel::Deselect))
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void registeredListBox::SetColourRows(std::vector<ColourRow> rows)
{
    // suppress keeps the cleared selection and the reset from raising Change. Texts the host set
    // go with the old rows, and every new row is a colour row.
    suppress = true;
    clearSelection();
    const int count = int(rows.size());
    cells->ResetRows(count, [&] {
        colourRows = std::move(rows);
        insertedRows.clear();
    });
    suppress = false;
}

int registeredListBox::ReloadColourRows(std::vector<ColourRow> rows)
{
    // The name is read through Cell, so a host text in column 0 takes precedence; the match below
    // compares it with the new rows' own names.
    const int before = ListIndex();
    const QString name = before >= 0 ? Cell(before, 0) : QString();
    SetColourRows(std::move(rows));
    if (before < 0)
        return -1;
    // The chosen colour by its name: at its row where that row still has it (a name may stand
    // twice), else at the first row that has it, else nowhere.
    const auto named = [&name](const ColourRow& c) { return c.name == name; };
    // Example: row 4 named Red is selected. If new row 4 is Red, it stays at 4; otherwise, with
    // Red first at row 2, it moves to 2. Either way the selection is restored without raising
    // Change.
    int row = -1;
    if (std::size_t(before) < colourRows.size() && named(colourRows[std::size_t(before)]))
        row = before;
    else if (const auto it = std::find_if(colourRows.begin(), colourRows.end(), named); it != colourRows.end())
        row = int(it - colourRows.begin());
    if (row >= 0)
        selectQuietly(row);
    return row;
}

EasyColor registeredListBox::RowColour(int row) const
{
    // Columns 1 to 3 are read through Cell, so host texts override colour values. NumberText::Val
    // parses each, and column 0 gives the name.
    return EasyColor(NumberText::Val(Cell(row, 1)), NumberText::Val(Cell(row, 2)), NumberText::Val(Cell(row, 3)),
                     Cell(row, 0));
}

bool registeredListBox::colourCell(int row, int column, QString& text) const
{
    // Only columns 0 to 3 of rows within colourRows that were not inserted among them have colour
    // text.
    if (row < 0 || std::size_t(row) >= colourRows.size() || column < 0 || column > 3
        || (!insertedRows.empty() && insertedRows[std::size_t(row)]))
        return false;
    const ColourRow& c = colourRows[std::size_t(row)];
    switch (column) {
    case 0: text = c.name; break;
    case 1: text = NumberText::Str(double(c.L)); break;
    case 2: text = NumberText::Str(double(c.a)); break;
    default: text = NumberText::Str(double(c.b)); break;
    }
    return true;
}

void registeredListBox::SetRowHeight(int pixels)
{
    fixedRowHeight = pixels;
    applyRowHeight();
}

void registeredListBox::applyRowHeight()
{
    // A height of 0 or less means no fixed height, and rows keep their sizes.
    if (fixedRowHeight <= 0)
        return;
    QHeaderView* rows = verticalHeader();
    // The header's minimum is lowered first so that a fixed height below it can serve as the
    // default; rows that already exist are set one by one.
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), fixedRowHeight));
    rows->setDefaultSectionSize(fixedRowHeight);
    for (int r = 0; r < rowCount(); ++r)
        if (rowHeight(r) != fixedRowHeight)
            setRowHeight(r, fixedRowHeight);
}

void registeredListBox::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // After a font or style change, the fixed height is laid again over whatever sizes the base
    // handling left.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        applyRowHeight();
}

void registeredListBox::resizeEvent(QResizeEvent* e)
{
    const int row = ListIndex();
    // A selected row is kept in view on the first resize (which has no old size), and on a height
    // change if it was fully visible before.
    bool shown = row >= 0 && !e->oldSize().isValid();
    if (row >= 0 && e->oldSize().isValid() && e->oldSize().height() != e->size().height()) {
        // The viewport has its new height already; the rows have not moved.
        const int before = viewport()->height() + e->oldSize().height() - e->size().height();
        const QRect r = visualRect(model()->index(row, 0));
        shown = r.top() >= 0 && r.bottom() < before;
    }
    QTableView::resizeEvent(e);
    if (shown)
        scrollTo(model()->index(row, 0));
}

int registeredListBox::ListIndex() const
{
    // Gives the first selected row, or -1 when there is none or no selection model yet.
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void registeredListBox::setListIndex(int row)
{
    // Change is raised once, even when the row was out of range and the selection was only
    // cleared.
    selectQuietly(row);
    raiseChange();
}

void registeredListBox::ClearListIndex() { selectQuietly(-1); }

void registeredListBox::selectQuietly(int row)
{
    suppress = true;
    // A row out of range, -1 among them, clears both the selection and the current index.
    if (row >= 0 && row < rowCount()) {
        setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(model()->index(row, 0));
    } else {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    suppress = false;
}

QString registeredListBox::Cell(int row, int column) const
{
    // The order is: text the host set, then the colour row's value within the column count, then
    // CellText for cells in range, otherwise an empty text.
    if (const QString* text = cells->Text(row, column))
        return *text;
    if (QString text; column < columnCount() && colourCell(row, column, text))
        return text;
    if (CellText && row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
        return CellText(row, column);
    return QString();
}

void registeredListBox::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    // Going through setData tells the views of the change.
    cells->setData(cells->index(row, column), text, Qt::EditRole);
}

void registeredListBox::AddRow(const QString& text)
{
    suppress = true;
    const int row = rowCount();
    // The text goes straight into the store, without dataChanged, and is dropped when there are no
    // columns; adding a row raises no Change.
    insertRow(row);
    cells->setText(row, 0, text);
    suppress = false;
}

void registeredListBox::DeleteAllRows()
{
    suppress = true;
    // This raises no Change, and the rowsRemoved handler empties colourRows along with the rows.
    clearSelection();
    setRowCount(0);
    suppress = false;
}

QString registeredListBox::Text() const
{
    const int row = ListIndex();
    return row >= 0 ? Cell(row, 0) : QString();
}

void registeredListBox::setColumnWidths(const QString& widths)
{
    // One comma-separated part per column, missing parts counting as empty. An empty part, or one
    // of value 0 or less, hides its column. A positive part ending in % stretches its column at
    // 100 or more and makes it interactive below that. Other positive parts only keep the column
    // shown.
    const QStringList parts = widths.split(QLatin1Char(','));
    for (int c = 0; c < columnCount(); ++c) {
        const QString part = c < parts.size() ? parts[c].trimmed() : QString();
        const double v = NumberText::Val(part);
        setColumnHidden(c, part.isEmpty() || v <= 0);
        if (v > 0 && part.endsWith(QLatin1Char('%')))
            horizontalHeader()->setSectionResizeMode(c, v >= 100 ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
}

void registeredListBox::raiseChange()
{
    emit Change();
    // More than three columns means a row has a name and three values to build a colour from.
    if (columnCount() > 3) {
        // Read after the host's Change handler: a row it selected is the one used.
        const int row = ListIndex();
        // With no row selected there is no colour to build.
        if (row >= 0 && isSignalConnected(QMetaMethod::fromSignal(&registeredListBox::SelectedColor)))
            emit SelectedColor(RowColour(row));
    }
}

void registeredListBox::keyPressEvent(QKeyEvent* e)
{
    // A KeyDown handler that returns true takes the key; otherwise the copy shortcut is swallowed
    // and other keys go to the table.
    if (KeyDown && KeyDown(e))
        return;
    // The item views' own copy would replace what the host put on the clipboard.
    if (e->matches(QKeySequence::Copy)) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void registeredListBox::keyboardSearch(const QString& search)
{
    // Without host texts or colour rows, the base search runs.
    if (!CellText && colourRows.empty()) {
        QTableView::keyboardSearch(search);
        return;
    }
    // As the item views search: characters typed in quick succession make one name, which
    // is looked for from the selected row on (a new name from the row after it), wrapping.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Example: with 5 rows and row 4 selected, a new name starts at (4 + 1) % 5 = 0, while a
    // continued name starts at row 4 so the growing name can still match there.
    const bool more = !typed.isEmpty() && now - typedAt <= QApplication::keyboardInputInterval();
    typed = more ? typed + search : search;
    typedAt = now;
    const int count = rowCount();
    if (count == 0 || typed.isEmpty())
        return;
    const int current = ListIndex();
    const int start = current < 0 ? 0 : (more ? current : current + 1) % count;
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        // Matches a prefix of column 0, ignoring case. This selection is not suppressed, so it
        // raises Change.
        if (Cell(row, 0).startsWith(typed, Qt::CaseInsensitive)) {
            setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(model()->index(row, 0));
            return;
        }
    }
}

void registeredListBox::SearchName(const QString& text, bool fromStart)
{
    if (text.isEmpty())
        return;
    // Looks for the text anywhere in column 0, ignoring case, from the row after the selected one,
    // or from 0 when fromStart is set or the start is past the end. It does not wrap; a row it
    // finds is selected with Change raised.
    int start = ListIndex() + 1;
    if (fromStart || start >= rowCount())
        start = 0;
    for (int r = start; r < rowCount(); ++r) {
        if (Cell(r, 0).contains(text, Qt::CaseInsensitive)) {
            setListIndex(r);
            return;
        }
    }
}

void registeredListBox::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && CellClick) {
        const QRect r = visualRect(idx);
        // CellClick gets the point relative to the cell; a true return keeps the press from the
        // table, so the selection stays as it was.
        if (CellClick(idx.row(), idx.column(), int(e->position().x()) - r.left(), int(e->position().y()) - r.top()))
            return;
    }
    QTableView::mousePressEvent(e);
}

void registeredListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base handling runs first, so DoubleClick comes after any selection the click made.
    QTableView::mouseDoubleClickEvent(e);
    emit DoubleClick();
}

void registeredListBox::contextMenuEvent(QContextMenuEvent* e)
{
    if (!ConstructContextualMenu) {
        // Without a builder the event is ignored, so it passes on to the parent.
        e->ignore();
        return;
    }
    QMenu menu(this);
    // The menu opens only when the builder returns true and added something; the chosen action, if
    // any, goes to ContextualMenuAction.
    if (ConstructContextualMenu(menu, e->pos().x(), e->pos().y()) && !menu.isEmpty()) {
        QAction* chosen = menu.exec(e->globalPos());
        if (chosen && ContextualMenuAction)
            ContextualMenuAction(chosen);
    }
    e->accept();
}

void registeredListBox::ShowColourSwatches()
{
    // Both painters handle column 0 only; other columns fall back to the default drawing.
    CellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (column != 0)
            return false;
        // Painting happens on the GUI thread only; one record serves every row.
        static CompleteColor swatch;
        // The background is a square as wide as the row is high, in the RGB of the Lab values from
        // columns 1 to 3. Returning true skips the style's background for this cell, selection
        // highlight included.
        swatch.SetTo(ColorSetKind::Lab, NumberText::Val(Cell(row, 1)), NumberText::Val(Cell(row, 2)),
                     NumberText::Val(Cell(row, 3)), QString());
        g.fillRect(QRect(0, 0, cell.height(), cell.height()), swatch.getRGBColor());
        return true;
    };
    CellTextPaint = [this](QPainter& g, int row, int column, int, int, const QSize& cell) {
        if (column != 0)
            return false;
        const int h = cell.height();
        // The selection is drawn here instead, as a band from 5 pixels into the swatch to the
        // cell's end, dark with white bold text when selected. With h = 20 the swatch covers 0 to
        // 19, the band starts at 15 and the name at x = 22.
        const bool selected = row == ListIndex();
        g.fillRect(QRect(h - 5, 0, cell.width() - (h - 5), h), selected ? QColor(0x55, 0x5A, 0x55) : QColor(Qt::white));
        QFont f = QApplication::font();
        f.setPixelSize(10);
        f.setBold(selected);
        g.setFont(f);
        g.setPen(selected ? Qt::white : Qt::black);
        // The baseline sits 2 pixels below the 10-pixel font's ascent.
        g.drawText(QPoint(h + 2, QFontMetrics(f).ascent() + 2), Cell(row, 0));
        return true;
    };
}
