/*
 * Builds the manager's two menus, "Farbsystem-Manager" and then "Edit". Every item is an action
 * with an object name, and windows look items up through Item instead of holding pointers to them.
 * The separators in the first menu are named x___0 to x___3 so that no two of them share a name.
 */
#include "manager/ui/mnuSysManager.h"

#include <QAction>
#include <QMenu>

namespace {

void separator(QMenu* menu, int index)
{
    QAction* s = menu->addSeparator();
    // Index 2, for example, gives "x___2".
    s->setObjectName(QStringLiteral("x___%1").arg(index));
}
}

QAction* mnuSysManager::Item(const QString& name) const
{
    // The manager menu is searched before the edit menu and the first match wins; a menu not yet
    // built is skipped.
    for (QMenu* m : {m_manager, m_edit})
        if (m)
            for (QAction* a : m->actions())
                if (a->objectName() == name)
                    return a;
    return nullptr;
}

mnuSysManager::mnuSysManager()
{
    setObjectName(QStringLiteral("mnuSysManager"));
    // The manager menu is added first, so it stands left of Edit in the bar.
    Untitled0();
    Untitled1();
}

void mnuSysManager::Untitled0()
{
    m_manager = addMenu(QStringLiteral("Farbsystem-Manager"));
    m_manager->setObjectName(QStringLiteral("MenuSysManager"));
    AddItem(m_manager, "NewGroupMenu", QStringLiteral("Gruppe erstellen"), "Ctrl+N");
    AddItem(m_manager, "RemoveGroupMenu", QStringLiteral("Gruppe entfernen"));
    AddItem(m_manager, "EnableGroupMenu", QStringLiteral("Gruppe aktivieren"), "Ctrl+E");
    AddItem(m_manager, "DisableGroupMenu", QStringLiteral("Gruppe deaktivieren"), "Ctrl+D");
    separator(m_manager, 0);
    AddItem(m_manager, "GroupSelectionMenu", QStringLiteral("Neue Gruppe aus Auswahl"), "Ctrl+G");
    AddItem(m_manager, "RemoveSelectionMenu", QStringLiteral("Aus Gruppe entfernen"), "Ctrl+Shift+G");
    separator(m_manager, 1);
    AddItem(m_manager, "EditGroupInfoMenu", QStringLiteral("Info bearbeiten"), "Ctrl+Return");
    separator(m_manager, 2);
    AddItem(m_manager, "AddBCSMenu", QStringLiteral("BCS Importieren"), "Ctrl+I");
    AddItem(m_manager, "MnuConvertCLF", QStringLiteral("Textdatei konvertieren"));
    AddItem(m_manager, "MnuConvertFolder", QStringLiteral("Verzeichnis konvertieren"));
    separator(m_manager, 3);
    AddItem(m_manager, "CloseWindow", QStringLiteral("Fenster schließen"), "Ctrl+W");
}

void mnuSysManager::Untitled1()
{
    m_edit = addMenu(QStringLiteral("Edit"));
    m_edit->setObjectName(QStringLiteral("EditMenu"));
    AddItem(m_edit, "EditCut", QStringLiteral("Cut"), "Ctrl+X");
    AddItem(m_edit, "EditCopy", QStringLiteral("Copy"), "Ctrl+C");
    AddItem(m_edit, "EditPaste", QStringLiteral("Paste"), "Ctrl+V");
    AddItem(m_edit, "EditDelete", QStringLiteral("Delete"));
    // The Edit menu's only separator gets its fixed name directly rather than through the numbered
    // helper.
    m_edit->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator1"));
    AddItem(m_edit, "EditSelectAll", QStringLiteral("Select All"), "Ctrl+A");
}
