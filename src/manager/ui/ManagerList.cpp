/*
 * Hands the table's mouse, key and drag events to callbacks the host installs, and falls back to
 * QTableWidget's own handling when a callback is unset or declines. A left press sets a held flag,
 * which a left release or hiding the view clears. mouseDown runs for every press; cellClick sees
 * only left presses and, by returning true, keeps the base class from changing the selection.
 * Drags are accepted only where dragMove approves them, while a drop is taken whenever a drop
 * callback exists. CommitEditor ends an open cell editor by sending the delegate's own commit and
 * close signals.
 */
#include "manager/ui/ManagerList.h"

#include <QAbstractItemDelegate>
#include <QDragEnterEvent>
#include <QHideEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

ManagerList::ManagerList(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Drags are started by the host's timer, never by the view itself.
    setDragEnabled(false);
}

int ManagerList::firstSelectedRow() const
{
    // Takes the lowest row rather than the first listed: selected rows 5, 2 and 7 give 2, and no
    // selection leaves -1.
    int first = -1;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (first < 0 || i.row() < first)
            first = i.row();
    return first;
}

int ManagerList::selectedRowCount() const { return static_cast<int>(selectionModel()->selectedRows().size()); }

void ManagerList::CommitEditor(const QModelIndex& index)
{
    QWidget* editor = indexWidget(index);
    // Nothing is committed unless the view is editing and that index has an editor widget.
    if (!isEditing() || !editor)
        return;
    // The delegate's own signals, as it sends them when the editor loses the focus.
    QAbstractItemDelegate* delegate = itemDelegate();
    // Commit comes before close, so the typed text reaches the model before the editor is closed;
    // NoHint moves to no other cell.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ManagerList::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        m_leftHeld = true;
    // mouseDown hears the press before the base class changes the selection.
    if (mouseDown)
        mouseDown(pos);
    if (e->button() == Qt::LeftButton && cellClick) {
        // rowAt and columnAt give -1 outside the cells, and cellClick receives those values as
        // they are.
        const int row = rowAt(pos.y());
        const int column = columnAt(pos.x());
        // A true result skips the base handler, so the selection stays as it was.
        if (cellClick(row, column, pos, e->modifiers())) {
            e->accept();
            return;
        }
    }
    QTableWidget::mousePressEvent(e);
}

void ManagerList::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_leftHeld = false;
        if (mouseUp)
            mouseUp();
    }
    QTableWidget::mouseReleaseEvent(e);
}

void ManagerList::hideEvent(QHideEvent* e)
{
    // A release that comes while the view is hidden never reaches it, so the flag is cleared here
    // instead of staying set.
    m_leftHeld = false;
    QTableWidget::hideEvent(e);
}

void ManagerList::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base class handles the double click first, and the host's callback runs after it.
    QTableWidget::mouseDoubleClickEvent(e);
    if (doubleClick)
        doubleClick();
}

void ManagerList::keyPressEvent(QKeyEvent* e)
{
    // True consumes the key; otherwise the base class gets it.
    if (keyDown && keyDown(e)) {
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void ManagerList::dragEnterEvent(QDragEnterEvent* e)
{
    if (dragMove && dragMove(e->position().toPoint(), e->mimeData()))
        e->acceptProposedAction();
    else if (dragMove)
        e->accept(); // keep receiving moves: the target may accept further down
    else
        e->ignore();
}

void ManagerList::dragMoveEvent(QDragMoveEvent* e)
{
    // Every move asks again, because whether a drop is allowed depends on the position.
    if (dragMove && dragMove(e->position().toPoint(), e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void ManagerList::dragLeaveEvent(QDragLeaveEvent* e)
{
    if (dragLeave)
        dragLeave();
    e->accept();
}

void ManagerList::dropEvent(QDropEvent* e)
{
    if (drop) {
        drop(e->position().toPoint(), e->mimeData());
        // The drop is accepted whenever a callback exists, whatever dragMove last answered.
        e->acceptProposedAction();
    } else {
        e->ignore();
    }
}
