/*
 * Fills the groups list and runs the group commands: selecting a group, renaming, creating,
 * deleting, and switching a group's systems on or off. A selected row refills the systems list and
 * the info panel through glist_Change. Each command edits the groups through EditLibrary(). It
 * then calls groupsEdited, so the library keeps and announces the change, and finally showGroups
 * and SelectGroupRow, so the window shows it. Column 3 of a user-group row holds its activation
 * state as text: 0 none on, 1 some, 2 all.
 */
#include "manager/ui/wndGroupManager.h"
#include "manager/ui/wndGroupManager_p.h"
#include "manager/ui/ManagerList.h"
#include "manager/ManagerRows.h"

#include "controls/iButton.h"
#include "controls/EmptyListNote.h"
#include "controls/barCanvas.h"
#include "systems/GroupsManager.h"
#include "systems/LibraryEdit.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"

#include <QImage>

using GroupsManager::xgroups;
using ManagerRows::Kind;
using ManagerRows::KindOf;
using namespace ManagerParts;

// ---------------------------------------------------------------------------------------------
// Groups list

void wndGroupManager::showGroups()
{
    // A name being typed belongs to a row that the rebuild replaces: the group keeps its name.
    m_renameRow = -1;
    // Group positions that no library entry answers to (an outdated or hand-edited groups
    // file) are dropped before any list is filled from them.
    if (!xgroups().empty())
        for (size_t g = 1; g < xgroups().size(); ++g)
            EditLibrary().xgroups[g].dropPositionsOutside(EditLibrary().xgroups.front().elements.size());
    {
        // Signals are blocked so that the rebuild fires no selection change; the callers select a
        // row afterwards.
        const QSignalBlocker block(glist);
        GroupsManager::ShowGroups(glist);
        if (glist->columnCount() < 5)
            glist->setColumnCount(5);
        // Every cell gets an item, so the flag loop and cellText/setCellText find one. Header rows
        // stay enabled but can never be selected.
        for (int r = 0; r < glist->rowCount(); ++r) {
            for (int c = 0; c < glist->columnCount(); ++c)
                if (!glist->item(r, c))
                    glist->setItem(r, c, new QTableWidgetItem);
            for (int c = 0; c < glist->columnCount(); ++c) {
                QTableWidgetItem* item = glist->item(r, c);
                item->setFlags(KindOf(r) == Kind::Header ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
        }
    }
    // Column 3 holds the activation state, which the delegate draws as a box in column 2.
    glist->setColumnHidden(1, true);
    glist->setColumnHidden(3, true);
    glist->setColumnHidden(4, true);
}

void wndGroupManager::groupsEdited()
{
    // While the guard lives, a library announcement made inside GroupsEdited only sets
    // m_heardChange. When the guard ends, showNamesAgain runs if an announcement was heard.
    const OwnCommand own(this);
    GroupsEdited();
}

int wndGroupManager::GroupRow() const { return glist->firstSelectedRow(); }

void wndGroupManager::SelectGroupRow(int row)
{
    {
        const QSignalBlocker block(glist);
        glist->clearSelection();
        // Out-of-range rows and header rows leave the list with no selection.
        if (row >= 0 && row < glist->rowCount() && KindOf(row) != Kind::Header) {
            glist->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            glist->scrollToItem(glist->item(row, 0));
        }
    }
    glist->viewport()->update();
    // The selection signal was blocked above, so glist_Change is called here directly, except
    // while it is already running.
    if (!m_inGroupChange)
        glist_Change();
}

void wndGroupManager::glist_Change()
{
    // This stays set for the whole refresh, because SetGroupState below calls SelectGroupRow,
    // which would otherwise call back into this method.
    m_inGroupChange = true;
    const int r = GroupRow();
    crtelementindex = -1;
    removegroup->Disable();
    const Kind kind = KindOf(r);
    infoPanel->ShowEditEdit(kind != Kind::None && kind != Kind::Header);
    const int g = ManagerRows::GroupIndex(r);
    if (g >= 0 && g < static_cast<int>(xgroups().size())) {
        const colorsystemsGroup& group = xgroups()[g];
        {
            const QSignalBlocker block(slist);
            // The library (g 0) is filled without a reference; every other group is filled with
            // the library passed alongside it.
            SystemsLists::fillSystemsList(group, slist, g == 0 ? nullptr : &xgroups().front(), false, false);
            // Rows of a group list name their place in the group; skipped positions never occur,
            // as positions outside the library are dropped before filling.
            for (int row = 0; row < slist->rowCount(); ++row)
                for (int c = 0; c < 6; ++c)
                    if (QTableWidgetItem* item = slist->item(row, c))
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        // SetGroupState counts the boxes just filled and writes the state into column 3.
        if (kind == Kind::UserGroup) {
            SetGroupState();
            removegroup->Enable();
        }
        const bool noLibrary = xgroups().front().elements.empty();
        // An empty library and an empty group show different notes.
        EmptyListNote::Set(slist, noLibrary ? QStringLiteral("Die Bibliothek enthält keine Farbsysteme.\n\n"
                                                             "Nehmen Sie Farbsysteme mit „BCS Importieren“ oder "
                                                             "„Konvertierung“ auf.")
                                            : QStringLiteral("Diese Gruppe enthält keine Farbsysteme."));
        cvInfo->setCaption(group.name);
        infoPanel->Show(group.description, SystemsLists::getArtwork(group));
    } else if (kind == Kind::None) {
        cvInfo->setCaption(QStringLiteral("Info"));
        infoPanel->Show(QStringLiteral("Keine Auswahl"), QImage());
        const QSignalBlocker block(slist);
        slist->setRowCount(0);
    }
    // The remembered sort is applied again to the refilled rows.
    if (m_sortColumn >= 0)
        SortSystems(m_sortColumn, m_sortOrder);
    slist_Change();
    m_inGroupChange = false;
    Event_EnableMenuItems();
}

bool wndGroupManager::glist_CellClick(int row, int column, Qt::KeyboardModifiers)
{
    const Kind k = KindOf(row);
    if (k == Kind::Header)
        return true;
    // A click on the box column of the user group that is already selected toggles it. State 2
    // (all on) switches every system off; state 0 or 1 switches every system on.
    if (k == Kind::UserGroup && column == 2 && row == GroupRow()) {
        Enabledisablegroup(number(cellText(glist, row, 3)) != 2);
        return true;
    }
    return false;
}

void wndGroupManager::glist_DoubleClick()
{
    const int r = GroupRow();
    if (KindOf(r) == Kind::UserGroup)
        RenameGroupRow(r);
}

void wndGroupManager::RenameGroupRow(int row)
{
    QTableWidgetItem* item = glist->item(row, 0);
    if (!item || KindOf(row) != Kind::UserGroup)
        return;
    // The row is remembered so that the closeEditor handler commits the name through
    // glist_CellAction.
    m_renameRow = row;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    glist->setFocus();
    glist->editItem(item);
    Event_EnableMenuItems();
}

void wndGroupManager::glist_CellAction(int row)
{
    // This is cleared first, so a second closeEditor for the same edit does nothing.
    m_renameRow = -1;
    QTableWidgetItem* item = glist->item(row, 0);
    const int g = ManagerRows::GroupIndex(row);
    if (!item || KindOf(row) != Kind::UserGroup || g >= static_cast<int>(xgroups().size()))
        return;
    const QSignalBlocker block(glist);
    // A name keeps no blanks around it, just as groups.xml gives it back.
    const QString typed = item->text().trimmed();
    // "  Reds " is stored as "Reds". An empty or unchanged entry edits nothing, and the cell is
    // set back to the stored name.
    if (!typed.isEmpty() && typed != xgroups()[g].name) {
        EditLibrary().xgroups[g].name = typed;
        groupsEdited();
    }
    item->setText(xgroups()[g].name);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (row == GroupRow())
        cvInfo->setCaption(xgroups()[g].name);
    Event_EnableMenuItems();
}

void wndGroupManager::NewGroup(const QString& grouptype, const QString& indexes)
{
    // Does nothing while fewer than four groups exist.
    if (xgroups().size() < 4)
        return;
    colorsystemsGroup group(indexes, grouptype);
    group.dropPositionsOutside(xgroups().front().elements.size());
    // The group is appended, so its row is the last one; that row is selected and opened for
    // renaming.
    EditLibrary().xgroups.push_back(std::move(group));
    groupsEdited();
    showGroups();
    const int row = glist->rowCount() - 1;
    SelectGroupRow(row);
    RenameGroupRow(row);
    // glist_Change enabled this button for the new user group; it stays disabled while the name is
    // being typed.
    removegroup->Disable();
}

void wndGroupManager::DeleteGroup()
{
    const int r = GroupRow();
    const int g = ManagerRows::GroupIndex(r);
    if (KindOf(r) != Kind::UserGroup || g >= static_cast<int>(xgroups().size()))
        return;
    EditLibrary().xgroups.erase(EditLibrary().xgroups.begin() + g);
    groupsEdited();
    showGroups();
    // With fewer than seven rows left, row 1 is selected; otherwise the last row is.
    SelectGroupRow(glist->rowCount() < 7 ? 1 : glist->rowCount() - 1);
}

void wndGroupManager::GroupSelection()
{
    QStringList positions;
    for (int p : SelectedPositions())
        positions << QString::number(p);
    if (positions.isEmpty())
        return;
    // Selected positions 4 and 11 form "4.11"; with no selection, no group is made.
    NewGroup(selectionType, positions.join(u'.'));
}

void wndGroupManager::Enabledisablegroup(bool activate)
{
    const int r = GroupRow();
    const int g = ManagerRows::GroupIndex(r);
    if (KindOf(r) != Kind::UserGroup || g >= static_cast<int>(xgroups().size()))
        return;
    std::vector<int> positions;
    // Every system the group shows is switched, not only the selected ones.
    for (int i = 0; i < slist->rowCount(); ++i)
        if (const int p = libraryPositionOfRow(i); p >= 0)
            positions.push_back(p);
    QString why;
    const OwnCommand own(this);
    const QStringList failed = GroupsManager::EnableSystems(positions, activate, &why);
    {
        const QSignalBlocker block(slist);
        // The boxes are reset from the library's enabled flags, so systems that failed to switch
        // show their real state.
        for (int i = 0; i < slist->rowCount(); ++i) {
            const int p = libraryPositionOfRow(i);
            QTableWidgetItem* box = slist->item(i, 3);
            if (p >= 0 && box && (box->flags() & Qt::ItemIsUserCheckable))
                box->setCheckState(xgroups().front().elements[p].enabled ? Qt::Checked : Qt::Unchecked);
        }
    }
    const QSignalBlocker block(glist);
    setCellText(glist, r, 3, QString::number(GetGroupState()));
    glist->viewport()->update();
    if (!failed.isEmpty())
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("Diese Farbsysteme bleiben, wie sie waren:\n") + failed.join(u'\n') +
                                    QStringLiteral("\n\n") + why);
    Event_EnableMenuItems();
}

int wndGroupManager::GetGroupState() const
{
    int on = 0;
    const int n = slist->rowCount();
    for (int i = 0; i < n; ++i)
        if (const QTableWidgetItem* box = slist->item(i, 3); box && box->checkState() == Qt::Checked)
            ++on;
    // Example: 3 of 5 boxes checked gives 1, and an empty list gives 0.
    return on == 0 ? 0 : on == n ? 2 : 1;
}

void wndGroupManager::SetGroupState()
{
    const int r = GroupRow();
    if (KindOf(r) != Kind::UserGroup)
        return;
    {
        const QSignalBlocker block(glist);
        setCellText(glist, r, 3, QString::number(GetGroupState()));
    }
    glist->viewport()->update();
    // Selecting the row again runs glist_Change, unless a group change is already running.
    SelectGroupRow(r);
}
