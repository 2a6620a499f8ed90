/*
 * Runs the systems list of the group manager window: it maps rows to library positions, sorts
 * them, filters clicks and selections by type, switches activation, takes dropped .bcs files and
 * removes systems. Each row carries two hidden numbers: column 4 is the place inside the shown
 * group and column 5 is the library position. The handlers read them back through number(), so an
 * empty cell gives -1 and the row is skipped. Library changes go through EditLibrary() while an
 * OwnCommand for this window is held, and afterLibraryChange saves, reloads and reshows the
 * groups. slist_Change turns the current selection into button states, panel contents and
 * selectionType.
 */
#include "manager/ui/wndGroupManager.h"
#include "manager/ui/wndGroupManager_p.h"
#include "manager/ui/ManagerList.h"
#include "manager/ManagerRows.h"

#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "systems/CSFiles.h"
#include "systems/LibraryEdit.h"
#include "systems/FileCopy.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QImage>
#include <QTimer>

#include <algorithm>

using GroupsManager::xgroups;
using ManagerRows::Kind;
using ManagerRows::KindOf;
using namespace ManagerParts;

// ---------------------------------------------------------------------------------------------
// Systems list

int wndGroupManager::libraryPositionOfRow(int row) const
{
    // An empty group list, or a row outside the list, yields -1, and callers skip that row.
    if (xgroups().empty() || row < 0 || row >= slist->rowCount())
        return -1;
    // The group shown on the left decides how the hidden column-4 number is read.
    const int r = GroupRow();
    const int g = ManagerRows::GroupIndex(r);
    const int p = number(cellText(slist, row, 4));
    if (g < 0 || g >= static_cast<int>(xgroups().size()) || p < 0)
        return -1;
    int position = p;
    // In the library view (group 0) the number already is a library position. In any other group
    // it indexes that group's indexes, so p = 2 with indexes {7, 3, 9} gives library position 9.
    if (g > 0) {
        const auto& indexes = xgroups()[g].indexes;
        if (p >= static_cast<int>(indexes.size()))
            return -1;
        position = indexes[p];
    }
    // A position at or past the end of the library's elements also gives -1, so a result of 0 or
    // more can index elements directly.
    return position < static_cast<int>(xgroups().front().elements.size()) ? position : -1;
}

// Collects the library positions (hidden column 5) of the selected rows in row order. Rows whose
// cell holds no number are left out.
std::vector<int> wndGroupManager::SelectedPositions() const
{
    std::vector<int> out;
    for (int row = 0; row < slist->rowCount(); ++row) {
        if (!slist->selectionModel()->isRowSelected(row, QModelIndex()))
            continue;
        const int p = number(cellText(slist, row, 5));
        if (p >= 0)
            out.push_back(p);
    }
    return out;
}

// Only the four visible columns sort. The chosen column and order are stored so that glist_Change
// can apply them again after it refills the list for another group.
void wndGroupManager::SortSystems(int column, Qt::SortOrder order)
{
    if (column < 0 || column > 3)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    slist->horizontalHeader()->setSortIndicatorShown(true);
    slist->horizontalHeader()->setSortIndicator(column, order);
    struct Row {
        QStringList texts;
        QList<QTableWidgetItem*> items;
        bool selected = false;
    };
    // Items are taken out of the table, not copied, so the same items come back with their check
    // states and flags in the new order. Their texts are copied beside them only so the rows can
    // be compared.
    std::vector<Row> rows;
    const int n = slist->rowCount(), cols = slist->columnCount();
    for (int r = 0; r < n; ++r) {
        Row row;
        // Selection is remembered per row so it can be restored on the row's new place after
        // reordering.
        row.selected = slist->selectionModel()->isRowSelected(r, QModelIndex());
        for (int c = 0; c < cols; ++c) {
            row.texts << cellText(slist, r, c);
            row.items << slist->takeItem(r, c);
        }
        rows.push_back(std::move(row));
    }
    // stable_sort keeps rows that compare equal in their previous order, so sorting by Typ after
    // Farbsystem keeps names in order within each type. Descending swaps the arguments instead of
    // negating the test, which keeps that stability.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return order == Qt::AscendingOrder ? ManagerRows::SystemRowLess(column, a.texts, b.texts)
                                           : ManagerRows::SystemRowLess(column, b.texts, a.texts);
    });
    // With signals blocked, putting the items back and restoring the selection does not run
    // slist_Change once for each row.
    const QSignalBlocker block(slist);
    slist->clearSelection();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < cols; ++c)
            slist->setItem(r, c, rows[r].items[c]);
        if (rows[r].selected)
            slist->selectionModel()->select(slist->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Returns true to make the list ignore the click. Clicks on the activation column and clicks
// without Ctrl always pass. Shift alone marks a range that slist_Change later trims. With Ctrl, a
// row is refused when its type differs from selectionType, unless nothing typed is selected yet
// ("all").
bool wndGroupManager::slist_CellClick(int row, int column, Qt::KeyboardModifiers mods)
{
    // The flag is reset on each click, so a shift from an earlier click never trims a later
    // selection.
    tryshiftselection = false;
    if (column == 3)
        return false;
    const bool shift = mods & Qt::ShiftModifier;
    if (!(mods & Qt::ControlModifier)) {
        tryshiftselection = shift;
        return false;
    }
    if (selectionType == QLatin1String("all"))
        return false;
    if (shift) {
        tryshiftselection = true;
        return false;
    }
    if (row < 0)
        return false;
    // The type comparison ignores case. With selectionType "RGB", a Ctrl click on a "rgb" row is
    // let through, and a Ctrl click on a "CMYK" row returns true and is ignored.
    return cellText(slist, row, 1).compare(selectionType, Qt::CaseInsensitive) != 0;
}

// Turns the current selection into button states, the info caption and text, and selectionType.
// The group and system handlers end here.
void wndGroupManager::slist_Change()
{
    const int g = GroupRow();
    const int r = slist->firstSelectedRow();
    const Kind kind = KindOf(g);
    // With no system selected, selectionType returns to "all" so Ctrl clicks are unrestricted
    // again, and both system buttons are disabled.
    if (r < 0) {
        selectionType = QStringLiteral("all");
        addsystem->Disable();
        removesystem->Disable();
        crtelementindex = -1;
        // Skipped while glist_Change runs, since that path sets m_inGroupChange and fills the
        // panel itself. Otherwise the group row is selected again so its own description shows,
        // and focus moves back to the groups list.
        if (!m_inGroupChange) {
            if (kind == Kind::None) {
                cvInfo->setCaption(QStringLiteral("Info"));
                infoPanel->Show(QStringLiteral("Keine Auswahl"), QImage());
            } else {
                SelectGroupRow(g);
                glist->setFocus();
            }
        }
    } else {
        // The first selected row's library position becomes the current element even for several
        // rows. The multi-row branch clears it again unless a shift trim is pending.
        crtelementindex = number(cellText(slist, r, 5));
        // The remove button is only ever enabled in the library and in user groups. In other
        // groups the selection can still become a new group.
        const bool removable = kind == Kind::Library || kind == Kind::UserGroup;
        if (slist->selectedRowCount() == 1) {
            // One system: a group can be made of it anywhere; it can be removed from the
            // library and from a user group.
            addsystem->Enable();
            removesystem->setiEnabled(removable);
            if (crtelementindex >= 0 && crtelementindex < static_cast<int>(xgroups().front().elements.size())) {
                const groupElement& e = xgroups().front().elements[crtelementindex];
                cvInfo->setCaption(SystemsLists::ShownName(e));
                infoPanel->Show(e.getInfo(), e.getArtwork());
                // The single system's type becomes selectionType, which later Ctrl clicks and
                // shift trims compare column 1 against.
                selectionType = e.displayType;
            }
            infoPanel->ShowEditEdit(true);
        } else {
            addsystem->Enable();
            infoPanel->ShowEditEdit(false);
            infoPanel->Show(QStringLiteral("Mehrere Farbsysteme ausgewählt"), QImage());
            cvInfo->setCaption(QStringLiteral("Mehrfach-Auswahl"));
            // After a shift click, selected rows whose type differs from selectionType are
            // deselected, so a range keeps only systems of the first system's type. Signals are
            // blocked, so the deselection does not re-enter this method.
            if (tryshiftselection) {
                const QSignalBlocker block(slist);
                for (int row = 0; row < slist->rowCount(); ++row)
                    if (slist->selectionModel()->isRowSelected(row, QModelIndex()) &&
                        cellText(slist, row, 1).compare(selectionType, Qt::CaseInsensitive) != 0)
                        slist->selectionModel()->select(slist->model()->index(row, 0),
                                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            } else {
                crtelementindex = -1;
            }
            removesystem->setiEnabled(removable);
        }
    }
    // The drag timer, armed by a press, is stopped unless the left button is still held. A
    // selection changed by keyboard or by a released click then starts no drag.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        dragtimer->stop();
    Event_EnableMenuItems();
}

// Applies a toggled activation box in column 3 to the library element behind the row.
void wndGroupManager::slist_CellAction(int row, int column)
{
    if (row < 0 || column != 3)
        return;
    QTableWidgetItem* box = slist->item(row, 3);
    // Without a box, or without a row that resolves to a library position, nothing is changed.
    const int p = libraryPositionOfRow(row);
    if (!box || p < 0)
        return;
    const groupElement& e = xgroups().front().elements[p];
    const bool on = box->checkState() == Qt::Checked;
    QString why;
    const OwnCommand own(this);
    // EnableSystems returns the names it left unchanged, so a non-empty list means this system
    // refused. The box is then set back to the element's actual enabled state, with signals
    // blocked so itemChanged does not bring the change back here.
    if (!GroupsManager::EnableSystems({p}, on, &why).isEmpty()) {
        {
            const QSignalBlocker block(slist);
            box->setCheckState(e.enabled ? Qt::Checked : Qt::Unchecked);
        }
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("„%1“ bleibt, wie es war. %2").arg(SystemsLists::ShownName(e), why));
        return;
    }
    // On success the shown user group's state cell is recomputed from the boxes.
    SetGroupState();
}

// Narrows the selection to the first selected row, refreshes the panel for that one system, and
// opens the info editor.
void wndGroupManager::slist_DoubleClick()
{
    const int r = slist->firstSelectedRow();
    if (r < 0)
        return;
    {
        const QSignalBlocker block(slist);
        slist->clearSelection();
        slist->selectRow(r);
    }
    // Cleared so the refresh does not trim the selection to a type.
    tryshiftselection = false;
    slist_Change();
    infoPanel->DoEditinfo();
}

// m_busy keeps out a second drop or command while processEvents lets events through during the
// loop.
void wndGroupManager::slist_DropFiles(const QStringList& files)
{
    if (files.isEmpty() || m_busy)
        return;
    m_busy = true;
    const OwnCommand own(this);
    // Every addition of the drop and their record are one change, announced once recorded.
    SystemsLibrary::Changing change(SystemsLibrary::Change::Added);
    cvInfo->ShowProgressBar(true);
    cvInfo->setValue(0);
    int counter = 0;
    // added records whether any file changed the library. ChangedLibrary judges the result of each
    // AddBCSToLibrary call.
    bool added = false;
    for (const QString& file : files) {
        ++counter;
        // The bar moves every fifth file. For 12 files it shows 5/12 and then 10/12, and it is
        // hidden after the loop.
        if (counter % 5 == 0)
            cvInfo->setValue(double(counter) / files.size());
        if (file.endsWith(QLatin1String(".bcs"), Qt::CaseInsensitive) &&
            GroupsManager::ChangedLibrary(GroupsManager::AddBCSToLibrary(file)))
            added = true;
        // Pending events other than user input are handled between files, so the progress bar
        // repaints while the user cannot act.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    cvInfo->ShowProgressBar(false);
    // A drop that added nothing (each file refused, and the user told why) writes nothing.
    if (added)
        afterLibraryChange();
    m_busy = false;
}

// After the library took new systems: the groups file is written, read again and shown
// with the library selected.
void wndGroupManager::afterLibraryChange()
{
    // UpdateLockList runs on the library before it is saved. The file is then read back, so the
    // lists show what was written, with row 1 (the library) selected.
    if (!xgroups().empty())
        EditLibrary().xgroups.front().UpdateLockList();
    GroupsManager::SaveGroups();
    GroupsManager::LoadGroups();
    showGroups();
    SelectGroupRow(1);
}

// Removes the selected systems from the shown library or group.
void wndGroupManager::RemoveSelection()
{
    const int g = GroupRow();
    const Kind kind = KindOf(g);
    const int gi = ManagerRows::GroupIndex(g);
    if (xgroups().empty() || gi < 0 || gi >= static_cast<int>(xgroups().size()))
        return;
    std::vector<int32_t> rows;
    for (int row = 0; row < slist->rowCount(); ++row)
        if (slist->selectionModel()->isRowSelected(row, QModelIndex())) {
            // Column 4 is collected: places in the shown group, which are library positions when
            // the library is shown.
            const int p = number(cellText(slist, row, 4));
            if (p >= 0)
                rows.push_back(p);
        }
    if (rows.empty())
        return;
    const OwnCommand own(this);
    // In the library, GroupsManager::RemoveSystems decides what goes. Any systems it keeps are
    // listed to the user together with its reason.
    if (kind == Kind::Library) {
        QString why;
        const QStringList names = GroupsManager::RemoveSystems(rows, &why);
        if (!names.isEmpty()) {
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                    QStringLiteral("Diese Farbsysteme bleiben in der Bibliothek:\n") + names.join(u'\n') +
                                        QStringLiteral("\n\n") + why);
        }
    } else if (kind == Kind::TypeGroup || kind == Kind::UserGroup) {
        // In a type or user group only that group's list shrinks; the library keeps the systems,
        // and groupsEdited follows.
        EditLibrary().xgroups[gi].removeSystems(rows);
        groupsEdited();
    }
    // Selecting the same group row again refills the list without the removed rows.
    SelectGroupRow(g);
}

// Runs slist_Change again with no shift trim, so the panel shows the current system's new info or
// artwork.
void wndGroupManager::selectSystemRowsAgain()
{
    tryshiftselection = false;
    slist_Change();
}
