/*
 * Helpers for QTreeWidget and QTableView lists, plus painting and path checks. Each list kind is
 * wrapped in a Rows record of closures for counting, reading cells, reading the selection and
 * selecting a row. IndexOf, SearchIndex and Find are then written once over that record and shared
 * by both kinds. Each drawing helper ends with the painter's pen in the given colour.
 */
#include "platform/dialogs/ObjectExtends.h"

#include <QFileInfo>
#include <QPainter>
#include <QTableWidget>
#include <QTreeWidget>

namespace ObjectExtends {

namespace {
// One view of the two list kinds, so that every search is written once.
struct Rows {
    std::function<int()> count;
    std::function<int()> columns;
    std::function<QString(int, int)> cell;
    // Gives -1 when nothing is selected, so a search that starts at the selection plus one begins
    // at row 0.
    std::function<int()> selected;
    std::function<void(int)> select;
};

// Only top-level items count as rows; child items are never searched or selected.
Rows rows(QTreeWidget* l)
{
    return {[l] { return l->topLevelItemCount(); },
            [l] { return l->columnCount(); },
            [l](int r, int c) { return l->topLevelItem(r)->text(c); },
            [l] { return l->currentItem() ? l->indexOfTopLevelItem(l->currentItem()) : -1; },
            [l](int r) { l->setCurrentItem(l->topLevelItem(r)); }};
}

// A table view's cells as its model serves them (a QTableWidget's or a list's own model).
Rows rows(QTableView* l)
{
    return {[l] { return l->model()->rowCount(); },
            [l] { return l->model()->columnCount(); },
            [l](int r, int c) { return l->model()->index(r, c).data().toString(); },
            [l] { return l->selectionModel() && l->selectionModel()->hasSelection() ? l->currentIndex().row() : -1; },
            [l](int r) {
                // selectRow marks the whole row. The current index then moves to column 0 of that
                // row, where the selected closure reads the row back.
                l->selectRow(r);
                l->setCurrentIndex(l->model()->index(r, 0));
            }};
}

int indexOf(const Rows& L, const QString& text, int column)
{
    // Exact, case-sensitive comparison, unlike the two searches below.
    if (text.isEmpty() || column < 0 || column >= L.columns())
        return -1;
    for (int r = 0; r < L.count(); ++r)
        if (L.cell(r, column) == text)
            return r;
    return -1;
}

void searchIndex(const Rows& L, const QString& text, int column, bool fromStart)
{
    // Example: with 5 rows and row 4 selected, start is 5, which resets to 0. With nothing
    // selected, -1 + 1 is already 0.
    int start = L.selected() + 1;
    if (start >= L.count() || fromStart)
        start = 0;
    if (text.isEmpty() || column < 0 || column >= L.columns())
        return;
    for (int r = start; r < L.count(); ++r) {
        if (L.cell(r, column).contains(text, Qt::CaseInsensitive)) {
            L.select(r);
            return;
        }
    }
}

void find(const Rows& L, const QString& text, int start)
{
    if (text.isEmpty())
        return;
    // Every start other than -1 searches from row 0.
    const int first = start == -1 ? L.selected() + 1 : 0;
    // A list with 3 columns or fewer has no column 3, so every row there is a candidate. With more
    // columns, rows whose column 3 holds text are skipped.
    const bool hasCol3 = L.columns() > 3;
    for (int r = std::max(0, first); r < L.count(); ++r) {
        if (hasCol3 && !L.cell(r, 3).isEmpty())
            continue;
        if (L.cell(r, 0).contains(text, Qt::CaseInsensitive)) {
            L.select(r);
            return;
        }
    }
}
}

void AddBigRow(QTreeWidget* list, const QStringList& texts)
{
    // The constructor appends the item to the tree. The " " in column 0 is overwritten when there
    // is at least one text and one column.
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, QStringLiteral(" "));
    const int n = std::min<int>(texts.size(), list->columnCount());
    for (int i = 0; i < n; ++i)
        item->setText(i, texts.at(i));
}

void AddBigRow(QTableWidget* list, const QStringList& texts)
{
    const int row = list->rowCount();
    list->insertRow(row);
    // setItem gives ownership of each new item to the table. A text for column 0 replaces the
    // placeholder item.
    if (list->columnCount() > 0)
        list->setItem(row, 0, new QTableWidgetItem(QStringLiteral(" ")));
    const int n = std::min<int>(texts.size(), list->columnCount());
    for (int i = 0; i < n; ++i)
        list->setItem(row, i, new QTableWidgetItem(texts.at(i)));
}

int IndexOf(QTreeWidget* list, const QString& text, int column) { return indexOf(rows(list), text, column); }
int IndexOf(QTableView* list, const QString& text, int column) { return indexOf(rows(list), text, column); }
void SearchIndex(QTreeWidget* list, const QString& text, int column, bool fromStart) { searchIndex(rows(list), text, column, fromStart); }
void SearchIndex(QTableView* list, const QString& text, int column, bool fromStart) { searchIndex(rows(list), text, column, fromStart); }
void Find(QTreeWidget* list, const QString& text, int start) { find(rows(list), text, start); }
void Find(QTableView* list, const QString& text, int start) { find(rows(list), text, start); }

void DrawRectangle(QPainter& g, int x, int y, int width, int height, const QColor& colour, int penWidth, int penHeight)
{
    QPen pen(colour);
    // A Qt pen has a single width, so the larger of the two sizes is used.
    pen.setWidth(std::max(penWidth, penHeight));
    pen.setJoinStyle(Qt::MiterJoin);
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    // The path is inset by half the pen so the stroke stays within the rectangle. Example: width
    // 40 and pen 4 give a path from x+2 spanning 36, whose stroke covers x to x+40.
    const qreal h = pen.width() / 2.0;
    g.drawRect(QRectF(x + h, y + h, width - pen.width(), height - pen.width()));
    QPen thin(colour);
    thin.setWidth(1);
    g.setPen(thin);
}

void FillRectangle(QPainter& g, int x, int y, int width, int height, const QColor& colour)
{
    g.fillRect(QRect(x, y, width, height), colour);
    // Leaves the pen in the fill colour, as the other drawing helpers do.
    g.setPen(colour);
}

void FillRoundRectangle(QPainter& g, int x, int y, int width, int height, int cornerWidth, int cornerHeight,
                        const QColor& colour)
{
    // save/restore keeps the brush and antialiasing from reaching later drawing. The pen is set
    // after restore so that it survives.
    g.save();
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.setRenderHint(QPainter::Antialiasing);
    // Corner sizes are diameters, halved into the radii that drawRoundedRect takes: cornerWidth 10
    // gives radius 5.
    g.drawRoundedRect(QRectF(x, y, width, height), cornerWidth / 2.0, cornerHeight / 2.0);
    g.restore();
    g.setPen(colour);
}

bool reallyExists(const QString& path)
{
    // QFileInfo::exists answers for files and folders alike.
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool canbeCreatedAsNew(const QString& path)
{
    // Only checks that nothing is at the path, not that it could be written.
    return !path.isEmpty() && !QFileInfo::exists(path);
}

}
