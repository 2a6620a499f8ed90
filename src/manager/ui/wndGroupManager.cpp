#include "manager/ui/wndGroupManager.h"
#include "manager/ui/wndGroupManager_p.h"
#include "manager/ManagerRows.h"
#include "manager/ui/ManagerTool.h"
#include "manager/ui/ManagerList.h"
#include "manager/ui/mnuSysManager.h"
#include "systems/LibraryEdit.h"

#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/SharedMenus.h"
#include "systems/CSFiles.h"
#include "systems/FileTypes.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

using GroupsManager::xgroups;
using ManagerRows::Kind;
using ManagerRows::KindOf;
using namespace ManagerParts;

// The window: opening, closing, the menu bar and the commands of the status bar. Its parts
// live beside it: the layout (wndGroupManagerLayout.cpp), the groups list
// (wndGroupManagerGroups.cpp), the systems list (wndGroupManagerSystems.cpp), dragging
// systems into groups (wndGroupManagerDragDrop.cpp) and the info panel (ManagerInfoPanel).

wndGroupManager::wndGroupManager()
    : SingleToolWindow(QStringLiteral("wndGroupManager"), ManagerTool::Row())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Colour Systems Manager"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    AddMenuHandlers();
    connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this, [this] {
        if (m_ownCommand > 0)
            m_heardChange = true;
        else if (isVisible())
            ShowLibraryAgain();
    });
}

wndGroupManager::~wndGroupManager() = default;

void wndGroupManager::AddMenuHandlers()
{
    mnuSysManager* bar = mnuSysManager::Get();
    auto bind = [&](const char* name, auto handler) {
        if (QAction* a = bar->Item(QLatin1String(name)))
            connect(a, &QAction::triggered, this, handler);
    };
    bind("MnuConvertCLF", [this] { DoConversion(0); });
    bind("MnuConvertFolder", [this] { DoConversion(1); });
    bind("CloseWindow", [this] { close(); });
    bind("GroupSelectionMenu", [this] { GroupSelection(); });
    bind("NewGroupMenu", [this] { NewGroup(QStringLiteral("any"), QString()); });
    bind("RemoveGroupMenu", [this] { DeleteGroup(); });
    bind("RemoveSelectionMenu", [this] { RemoveSelection(); });
    bind("AddBCSMenu", [this] { ImportBCS(); });
    bind("EnableGroupMenu", [this] {
        const int r = GroupRow();
        if (KindOf(r) == Kind::UserGroup)
            Enabledisablegroup(number(cellText(glist, r, 3)) != 2);
    });
    bind("DisableGroupMenu", [this] {
        if (KindOf(GroupRow()) == Kind::UserGroup)
            Enabledisablegroup(false);
    });
    bind("EditGroupInfoMenu", [this] { DoEditinfo(); });
    // The Edit items act on the text field being typed in.
    auto edit = [](auto textEditSlot, auto lineEditSlot) {
        return [textEditSlot, lineEditSlot] {
            QWidget* f = QApplication::focusWidget();
            if (auto* t = qobject_cast<QPlainTextEdit*>(f))
                (t->*textEditSlot)();
            else if (auto* l = qobject_cast<QLineEdit*>(f))
                (l->*lineEditSlot)();
        };
    };
    bind("EditCut", edit(&QPlainTextEdit::cut, &QLineEdit::cut));
    bind("EditCopy", edit(&QPlainTextEdit::copy, &QLineEdit::copy));
    bind("EditPaste", edit(&QPlainTextEdit::paste, &QLineEdit::paste));
    bind("EditDelete", [] {
        QWidget* f = QApplication::focusWidget();
        if (auto* t = qobject_cast<QPlainTextEdit*>(f))
            t->textCursor().removeSelectedText();
        else if (auto* l = qobject_cast<QLineEdit*>(f))
            l->del();
    });
    bind("EditSelectAll", edit(&QPlainTextEdit::selectAll, &QLineEdit::selectAll));
    bar->EnableItemsFor(this, [this] { Event_EnableMenuItems(); });
}

void wndGroupManager::Opened()
{
    // The library folder: without it the window does not open and its closing writes nothing.
    const QString root = CSFiles::xparent.isEmpty() ? QString() : CSFiles::xparent + QStringLiteral("/Colour Systems");
    if (root.isEmpty() || !QDir().mkpath(root)) {
        m_openFailed = true;
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("Der Ordner „Colour Systems“ ist nicht verfügbar."));
        deleteLater();
        return;
    }
    EditLibrary().rootpath = root;
    if (!closeOtherWindows()) {
        // A window kept itself open (its user chose to keep unsaved work): the manager stays shut.
        m_openFailed = true;
        deleteLater();
        return;
    }
    for (iButton* b : {addgroup, addbcs})
        b->Enable();
    infoPanel->Opened();
    dragbar = buildDragBar();
    selectionType = QStringLiteral("all");
    GroupsManager::LoadGroups();
    convertionButton->MenuEntries = QStringLiteral("Textdatei konvertieren|Verzeichnis konvertieren");
    showGroups();
    addsystem->Disable();
    removesystem->Disable();
    removegroup->Disable();
    setWindowTitle(AppRelated::ApplicationName(false, false) + QStringLiteral(" • Farbsystem-Manager"));
    SelectGroupRow(1);
    crtelementindex = -1;
    layoutControls();
}

void wndGroupManager::setVisible(bool visible)
{
    if (visible && m_openFailed)
        return;
    SingleToolWindow::setVisible(visible);
}

bool wndGroupManager::closeOtherWindows()
{
    // Every window with unsaved work asks first, before any window closes, so that keeping the
    // work of one keeps every window as it was. Then each window is closed once; a window that
    // refuses ends the walk. A question's event loop lets other windows close or go (the loader's
    // countdown ends meanwhile), and a closing window may open another, so each step walks the
    // windows there are now from the first.
    const QString appName = AppRelated::ApplicationName(false, false);
    QList<QPointer<QWidget>> asked;
    const auto stays = [&](QWidget* w) {
        if (w == this || !w->isVisible() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip || (w->windowFlags() & Qt::FramelessWindowHint))
            return true; // menus, tips and the loader's splash are no working windows
        const QString t = w->windowTitle();
        return t == appName || t == windowTitle() || w == menuWidget() || asked.contains(w);
    };
    QList<QWidget*> closing = QApplication::topLevelWidgets();
    closing.removeIf(stays);
    if (!ToolWindow::AskBeforeClosing(closing))
        return false;
    const auto forget = qScopeGuard([] { ToolWindow::ForgetAnswers(); });
    for (;;) {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        const auto next = std::find_if_not(windows.begin(), windows.end(), stays);
        if (next == windows.end())
            return true;
        asked << *next;
        if (!(*next)->close())
            return false;
    }
}

void wndGroupManager::closeEvent(QCloseEvent* e)
{
    if (!m_openFailed) {
        const OwnCommand own(this);
        if (infoPanel->isEditing())
            infoPanel->editCancel_Action();
        // A group name being typed is taken, as a click elsewhere takes it.
        if (m_renameRow >= 0)
            glist->CommitEditor(glist->model()->index(m_renameRow, 0));
        // A library that could not be read is not written back empty over its file.
        if (!xgroups().empty())
            GroupsManager::SaveGroups();
        if (!CSFiles::CSystemsFolder.isEmpty())
            CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
    }
    SingleToolWindow::closeEvent(e);
    if (ShellHooks::ShowPalette)
        ShellHooks::ShowPalette();
}

void wndGroupManager::resizeEvent(QResizeEvent* e)
{
    SingleToolWindow::resizeEvent(e);
    layoutControls();
}

bool wndGroupManager::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cvInfo) {
        if (e->type() == QEvent::Enter)
            cvInfo->setCursor(Qt::OpenHandCursor);
        else if (e->type() == QEvent::Leave)
            cvInfo->unsetCursor();
    }
    return SingleToolWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------
// Commands

void wndGroupManager::DoConversion(int kind)
{
    if (m_busy)
        return;
    m_busy = true;
    const OwnCommand own(this);
    m_heardChange = false;
    if (kind == 0) {
        CSFiles::ConvertToBinary();
        // A file that became a system is shown with the library chosen.
        if (m_heardChange)
            RefreshMainLibrary();
    } else {
        // The conversions and their record are one change, announced once recorded. A
        // conversion that added nothing (cancelled, or every file refused) writes nothing.
        SystemsLibrary::Changing change(SystemsLibrary::Change::Imported);
        if (!CSFiles::ExportASCIIFolderToFolder().isEmpty())
            afterLibraryChange();
    }
    m_busy = false;
}

void wndGroupManager::convertionButton_MenuChanged(const QString&, int index)
{
    // A menu closed without a choice starts nothing and keeps the last choice.
    if (index < 0)
        return;
    conversionMenu = index;
    DoConversion(index);
}

void wndGroupManager::ImportBCS()
{
    if (m_busy)
        return;
    m_busy = true;
    const OwnCommand own(this);
    // The addition and its record are one change, announced once recorded.
    SystemsLibrary::Changing change(SystemsLibrary::Change::Added);
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = CSFiles::xparent;
    r.title = QStringLiteral("BCS Importieren");
    r.acceptCaption = QStringLiteral("Öffnen");
    r.cancelCaption = QStringLiteral("Abbrechen");
    r.filters = QStringList{droptypes::bcs().nameFilter()};
    const QString file = SystemsPrompts::OpenFile(r);
    // Cancelled, or a file the library refused (the user was told why): nothing changed, and
    // nothing is written.
    if (GroupsManager::ChangedLibrary(GroupsManager::AddBCSToLibrary(file)))
        afterLibraryChange();
    m_busy = false;
}

void wndGroupManager::RefreshMainLibrary()
{
    GroupsManager::LoadGroups();
    showGroups();
    SelectGroupRow(1);
}

namespace {

// What keeps a chosen system across a refill: its file's name, which stays when the file moves
// between "Colour Systems" and "Disabled"; an entry without a file by its name.
QString chosenKey(const QString& file, const QString& name)
{
    return file.isEmpty() ? u'\n' + name : QFileInfo(file).fileName();
}

// The same of a row as it was filled (the positions it names may be others' once the library
// changed).
QString chosenKey(const QTableWidget* list, int row)
{
    const QTableWidgetItem* item = list->item(row, 0);
    return item ? chosenKey(item->data(Qt::UserRole).toString(), item->text()) : QString();
}

}

void wndGroupManager::ShowLibraryAgain()
{
    // Positions move when systems come and go, and names when a system of the same name does.
    const QString group = cellText(glist, GroupRow(), 0);
    QStringList chosen;
    for (int row = 0; row < slist->rowCount(); ++row)
        if (slist->selectionModel()->isRowSelected(row, QModelIndex()))
            chosen << chosenKey(slist, row);
    const int scrolled = slist->verticalScrollBar()->value();
    showGroups();
    int row = 1;
    for (int r = 0; r < glist->rowCount(); ++r)
        if (KindOf(r) != Kind::Header && cellText(glist, r, 0) == group)
            row = r;
    SelectGroupRow(row);
    if (chosen.isEmpty())
        return;
    {
        const QSignalBlocker block(slist->selectionModel());
        for (int r = 0; r < slist->rowCount(); ++r)
            if (chosen.contains(chosenKey(slist, r)))
                slist->selectionModel()->select(slist->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    slist->verticalScrollBar()->setValue(scrolled);
    slist->viewport()->update();
    selectSystemRowsAgain();
}

void wndGroupManager::showNamesAgain()
{
    const QSignalBlocker block(slist);
    for (int row = 0; row < slist->rowCount(); ++row) {
        const int p = libraryPositionOfRow(row);
        QTableWidgetItem* item = slist->item(row, 0);
        if (p < 0 || !item)
            continue;
        const QString name = SystemsLists::ShownName(xgroups().front().elements[size_t(p)]);
        if (item->text() != name)
            item->setText(name);
    }
}

void wndGroupManager::Event_EnableMenuItems()
{
    mnuSysManager* bar = mnuSysManager::Get();
    auto set = [bar](const char* name, bool on) {
        if (QAction* a = bar->Item(QLatin1String(name)))
            a->setEnabled(on);
    };
    if (SharedMenus::thisHelp())
        SharedMenus::thisHelp()->setEnabled(true);
    const bool editing = infoPanel->isEditing() || glist->isEditing() || m_renameRow >= 0;
    if (QMenu* edit = bar->EditMenu())
        edit->setEnabled(editing);
    for (const char* n : {"EditCut", "EditCopy", "EditPaste", "EditDelete", "EditSelectAll"})
        set(n, editing);
    set("CloseWindow", true);
    set("RemoveSelectionMenu", removesystem->iEnabled());
    set("RemoveGroupMenu", removegroup->iEnabled());
    set("GroupSelectionMenu", addsystem->iEnabled());
    set("NewGroupMenu", addgroup->iEnabled());
    set("EditGroupInfoMenu", infoPanel->editButtonShown());
    const int r = GroupRow();
    const bool user = KindOf(r) == Kind::UserGroup;
    const int state = user ? number(cellText(glist, r, 3)) : -1;
    set("EnableGroupMenu", user && state < 2);
    set("DisableGroupMenu", user && state > 0);
    set("AddBCSMenu", true);
    set("MnuConvertCLF", true);
    set("MnuConvertFolder", true);
}
