#pragma once
#include <QPoint>
#include <QTableWidget>

#include <functional>

class QMimeData;

// The list box of the manager's two lists. The host sees a click before the list changes its
// selection (and may swallow it), a key before the list handles it, and the drags over it.
class ManagerList : public QTableWidget {
    Q_OBJECT
public:
    explicit ManagerList(QWidget* parent = nullptr);

    // True swallows the press. row -1 below the last row.
    std::function<bool(int row, int column, QPoint pos, Qt::KeyboardModifiers mods)> cellClick;
    std::function<void(QPoint pos)> mouseDown;
    std::function<void()> mouseUp;
    std::function<bool(QKeyEvent* e)> keyDown;
    std::function<void()> doubleClick;
    // Drags: the host answers whether the drag may be dropped here.
    std::function<bool(QPoint pos, const QMimeData* data)> dragMove;
    std::function<void()> dragLeave;
    std::function<void(QPoint pos, const QMimeData* data)> drop;

    // The first selected row, -1 for none.
    int firstSelectedRow() const;
    int selectedRowCount() const;
    // The row at a point of the viewport, -1 below the last row.
    int rowAtPoint(QPoint pos) const { return rowAt(pos.y()); }
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Ends the editor open on that cell as leaving it does: the text typed there is taken.
    void CommitEditor(const QModelIndex& index);
    // The left button went down in the list and has not come up since.
    bool leftButtonHeld() const { return m_leftHeld; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool m_leftHeld = false;
};
