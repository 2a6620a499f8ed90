#pragma once
#include <QTableView>

#include <functional>
#include <vector>

class EasyColor;
class QMenu;
class registeredListModel;

// The list in which windows show the colours of a colour system, one colour per
// row: cell 0 the name, cells 1, 2 and 3 L*, a* and b* as plain decimal text
// with "." (further cells belong to the host). When the selection changes the
// list raises Change and then, for a list of more than three columns,
// SelectedColor with the colour of the selected row.
//
// Events whose answer goes back to the list are callbacks: a host that sets none
// answers False. The painting callbacks receive a painter whose origin is the
// cell's top-left corner and whose clip is the cell; they are called only for
// rows that exist.
//
// The list's model serves each cell's text, as Cell gives it, as display and accessible text:
// what a row shows is what a screen reader, a copy or a test reads from the model.
class registeredListBox : public QTableView {
    Q_OBJECT
public:
    explicit registeredListBox(QWidget* parent = nullptr);

    // The selected row, or -1 when none.
    int ListIndex() const;
    // Selects a row by code (-1 for none) and raises Change (and SelectedColor)
    // exactly once, also when the row was already selected. A row outside the
    // list selects nothing.
    void setListIndex(int row);
    // Selects no row and raises nothing: the host's colour left the row another way than by
    // the list, which chose nothing in it.
    void ClearListIndex();
    int ListCount() const { return rowCount(); }
    int rowCount() const;
    int columnCount() const;
    // Rows and columns added at the end or removed from it; new cells are empty.
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void insertRow(int row);
    void removeRow(int row);
    // The heading texts of the columns (shown where the host shows the header).
    void setHorizontalHeaderLabels(const QStringList& labels);
    // Makes the cell current with the selection command given (rows are selected whole).
    void setCurrentCell(int row, int column,
                        QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect);
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Appends a row whose cell 0 holds the text.
    void AddRow(const QString& text);
    void DeleteAllRows();
    // The text of cell 0 of the selected row ("" when none).
    QString Text() const;
    // Column widths as a list of percentages ("100%, 0, 0, 0, 0"); a 0 hides the column.
    void setColumnWidths(const QString& widths);
    // Paints the rows as the colour lists of the tool windows show them: cell 0 a square
    // swatch of the row's L*a*b* colour beside the name, the selected row on a dark plate
    // in bold white. Sets CellBackgroundPaint and CellTextPaint.
    void ShowColourSwatches();

    // A colour of a system as one row of the list.
    struct ColourRow {
        QString name;
        float L = 0, a = 0, b = 0;
    };
    // Replaces every row by one row per colour, with nothing selected and without a signal. The
    // list keeps the colours and makes cells 0 to 3 (the name; L*, a* and b* as plain decimal
    // text of the values widened to double) when they are read or shown, so a system of
    // thousands of colours costs a few bytes a row. Cells the host sets with setCell are held as
    // texts and read first; rows removed or inserted later take their colours with them.
    void SetColourRows(std::vector<ColourRow> rows);
    // The same system read again (its file now holds other colours): the rows are replaced, and
    // the colour that was selected stays selected by its name, at the row of the new rows that
    // has it (its own row where that still does); where none has it, no row is selected. No one
    // chose it anew, so no change is raised: the host shows the row's new colour itself where
    // that is what it shows. Returns the row selected afterwards (-1 for none).
    int ReloadColourRows(std::vector<ColourRow> rows);
    // The colour of a row as SelectedColor gives it (name, L*, a*, b* of its cells).
    EasyColor RowColour(int row) const;
    // Colour rows of records that have a name and L, a and b (the records of a system file).
    template <class Record> static std::vector<ColourRow> RowsOf(std::vector<Record>&& records)
    {
        std::vector<ColourRow> rows;
        rows.reserve(records.size());
        for (Record& r : records)
            rows.push_back({std::move(r.name), r.L, r.a, r.b});
        return rows;
    }
    // The colours of the rows, from row 0 (fewer than ListCount when rows were added after them;
    // a row inserted among them holds an empty colour).
    const std::vector<ColourRow>& ColourRows() const { return colourRows; }

    // Texts of cells the host set no text in: a host that keeps its rows itself sets the
    // row count alone and gives each text here when it is read or shown, so a long list
    // costs nothing for the rows nobody looks at. Cell, Text, the default painting and the
    // search by typed name read it.
    std::function<QString(int row, int column)> CellText;

    std::function<bool(QPainter& g, int row, int column, const QSize& cell)> CellBackgroundPaint;
    std::function<bool(QPainter& g, int row, int column, int x, int y, const QSize& cell)> CellTextPaint;
    std::function<bool(QKeyEvent* key)> KeyDown;
    std::function<bool(int row, int column, int x, int y)> CellClick;
    // Builds the contextual menu; True shows it.
    std::function<bool(QMenu& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(QAction* item)> ContextualMenuAction;

    // The list's own handling of a selection change (raised by user selection
    // and by setListIndex).
    void raiseChange();

    // Every row this many pixels high, whatever the font or style: Qt recomputes the rows'
    // default height from the font when it changes, which made 16-pixel rows 18 high.
    void SetRowHeight(int pixels);

    // The search field's search: selects (with setListIndex) the first row from the row after the
    // selected one, or from the top, whose name contains the text without regard to case; no
    // wrap-around, and nothing found changes nothing.
    void SearchName(const QString& text, bool fromStart);

    // The search by typed name; with colour rows or CellText it reads the names through Cell.
    void keyboardSearch(const QString& search) override;

signals:
    void Change();
    void DoubleClick();
    void CellAction(int row, int column);
    void SelectedColor(const EasyColor& colour);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The selected row stays in view when the list changes its height, if it was in view before
    // (or the list is first shown): a row scrolled to while the list was taller is not left below.
    void resizeEvent(QResizeEvent* e) override;
    // A click with Control held selects its row like any click: a list of one selected row has
    // no row to take away, and hosts read Control as "add to what was chosen before".
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void applyRowHeight();
    // Selects the row (none for -1 or a row outside the list) without raising Change.
    void selectQuietly(int row);
    // The text of a colour row's cell; false when the cell is not one.
    bool colourCell(int row, int column, QString& text) const;
    friend class registeredListBoxDelegate;
    friend class registeredListModel;
    registeredListModel* cells = nullptr;
    bool suppress = false;
    QString typed;           // the name typed so far by keyboardSearch
    qint64 typedAt = 0;      // when its last character came (ms)
    int fixedRowHeight = 0;
    std::vector<ColourRow> colourRows;   // rows 0 to size-1, when the host gave colours
    std::vector<bool> insertedRows;      // beside colourRows once a row was inserted among them: no colour
};
