/*
 * Moves the selected systems from the systems list onto the groups list. A press that is still
 * held when dragtimer fires builds the payload and runs a QDrag. During the drag, the groups
 * list's callbacks move the custom cursor and the insertion bar, and a drop either adds the
 * systems to a group or starts a new one. The payload's first line carries the process id and
 * m_dragSerial, and acceptDrag compares it with the current serial, so only this window's latest
 * drag is taken. ManagerRows::DropStateOf decides what a drop does at a row, from the row, its
 * group's type and selectionType.
 */
#include "manager/ui/wndGroupManager.h"
#include "manager/ui/wndGroupManager_p.h"
#include "manager/ui/ManagerList.h"
#include "manager/ManagerRows.h"

#include "controls/customcursor.h"
#include "systems/GroupsManager.h"
#include "systems/LibraryEdit.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QTimer>

using GroupsManager::xgroups;
using ManagerRows::Kind;
using ManagerRows::KindOf;
using namespace ManagerParts;

// ---------------------------------------------------------------------------------------------
// Dragging systems into groups

QString wndGroupManager::DragMimeType() { return QStringLiteral("application/x-tavorin-library-positions"); }

QMimeData* wndGroupManager::BuildDragData()
{
    const std::vector<int> positions = SelectedPositions();
    if (positions.empty())
        return nullptr;
    // The first line names this process and this drag, so that only this window's own drag is
    // taken, and never a text that merely looks like one.
    ++m_dragSerial;
    // Example: process 4120 on its third drag, with positions 2 and 9 selected, gives the text
    // "4120:3\n2\n9".
    QStringList lines{QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(m_dragSerial)};
    for (int p : positions)
        lines << QString::number(p);
    // The caller takes the object; in dragtimer_Action it is handed to the QDrag through
    // setMimeData.
    auto* data = new QMimeData;
    data->setData(DragMimeType(), lines.join(u'\n').toUtf8());
    return data;
}

bool wndGroupManager::acceptDrag(const QMimeData* data, std::vector<int>* positions) const
{
    if (!data || !data->hasFormat(DragMimeType()) || xgroups().empty())
        return false;
    // DraggedPositions is given the expected first line and the library's size. An empty result
    // refuses the drag, and so does an empty group list.
    std::vector<int> out = ManagerRows::DraggedPositions(
        data->data(DragMimeType()), QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(m_dragSerial),
        static_cast<int>(xgroups().front().elements.size()));
    if (out.empty())
        return false;
    if (positions)
        *positions = std::move(out);
    return true;
}

void wndGroupManager::dragtimer_Action()
{
    dragtimer->stop();
    // A drag starts only while the button that armed it is still held; otherwise the next
    // click anywhere would end up as its drop.
    if (!slist->leftButtonHeld())
        return;
    QMimeData* data = BuildDragData();
    if (!data)
        return;
    auto* drag = new QDrag(slist);
    drag->setMimeData(data);
    // A fully transparent 1x1 pixmap replaces the drag image and every drag cursor, so the only
    // visible sign of the drag is cvdrag, which glist_DragOver moves.
    QPixmap none(1, 1);
    none.fill(Qt::transparent);
    drag->setPixmap(none);
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::IgnoreAction})
        drag->setDragCursor(none, a);
    drag->exec(Qt::CopyAction);
    // exec returns only after the drop or a cancel, so these hides run whatever the outcome, also
    // after a drop outside the groups list.
    cvdrag->hide();
    cvdragbar->hide();
}

bool wndGroupManager::glist_DragOver(QPoint pos, const QMimeData* data)
{
    if (!acceptDrag(data, nullptr))
        return false;
    // GroupsDelegate reads dragrow by address to colour the target row.
    dragrow = glist->rowAtPoint(pos);
    const QPoint inContent = glist->viewport()->mapTo(content, pos);
    cvdrag->move(inContent);
    if (!cvdrag->isVisible()) {
        cvdrag->move(inContent - QPoint(16, 16));
        cvdrag->show();
        cvdrag->raise();
    }
    const int g = ManagerRows::GroupIndex(dragrow);
    const QString type = g >= 0 && g < static_cast<int>(xgroups().size()) ? xgroups()[g].grouptype : QString();
    // Two types decide whether a drop here adds, makes a new group or is refused: the row's group
    // type (empty when the row has no group in range) and the selection's type.
    const ManagerRows::DropState state = ManagerRows::DropStateOf(dragrow, type, selectionType);
    if (state == ManagerRows::DropAdds) {
        // The bar lies over the row under the pointer, also when the list is scrolled.
        const QRect rowRect = glist->visualRect(glist->model()->index(dragrow, 0));
        cvdragbar->move(glist->x(), glist->viewport()->mapTo(content, rowRect.topLeft()).y());
        cvdragbar->show();
        cvdragbar->raise();
    } else {
        cvdragbar->hide();
    }
    cvdrag->setCursor(state);
    cvdrag->raise();
    cvdrag->update();
    glist->viewport()->update();
    return state != ManagerRows::DropRefused;
}

void wndGroupManager::glist_DragExit()
{
    cvdrag->hide();
    cvdragbar->hide();
    glist->viewport()->update();
}

void wndGroupManager::glist_DropObject(QPoint pos, const QMimeData* data)
{
    cvdragbar->hide();
    cvdrag->hide();
    std::vector<int> positions;
    // The payload and the row are checked again here rather than taken from the last move.
    if (!acceptDrag(data, &positions))
        return;
    const int row = glist->rowAtPoint(pos);
    const int g = ManagerRows::GroupIndex(row);
    const QString type = g >= 0 && g < static_cast<int>(xgroups().size()) ? xgroups()[g].grouptype : QString();
    const ManagerRows::DropState state = ManagerRows::DropStateOf(row, type, selectionType);
    if (state == ManagerRows::DropRefused)
        return;
    QStringList parts;
    for (int p : positions)
        parts << QString::number(p);
    // Positions 2, 5 and 9 become "2.5.9", the form that both NewGroup and addSystems take.
    const QString text = parts.join(u'.');
    if (state == ManagerRows::DropNewGroup) {
        NewGroup(selectionType, text);
        return;
    }
    colorsystemsGroup& group = EditLibrary().xgroups[g];
    group.addSystems(text);
    // A group of type "any", as the add-group button makes it, takes the type of the first systems
    // dropped into it.
    if (group.grouptype.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0)
        group.grouptype = selectionType;
    // The change is recorded first. Then the rows are rebuilt, and the target row is selected
    // again, which refills the systems list.
    groupsEdited();
    showGroups();
    SelectGroupRow(row);
}
