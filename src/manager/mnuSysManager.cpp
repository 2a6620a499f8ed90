/*
 * Builds the colour-system manager's menu bar once and hands out that same instance until it is
 * destroyed. Get creates it on demand, and Existing only looks. Item finds an action of the
 * manager or Edit menu by its object name, so other code reaches the entries by the names given
 * here rather than by their captions.
 */
#include "manager/mnuSysManager.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {
// A QPointer clears itself when the menu bar is deleted, so Get then builds a fresh one and
// Existing returns null.
QPointer<mnuSysManager>& instance()
{
    static QPointer<mnuSysManager> bar;
    return bar;
}

// The object name is what Item matches. Shortcuts are parsed from portable text such as "Ctrl+N",
// which Qt maps to Command on macOS.
QAction* item(QMenu* menu, const char* name, const QString& caption, const char* shortcut = nullptr)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (shortcut)
        a->setShortcut(QKeySequence(QLatin1String(shortcut)));
    return a;
}

void separator(QMenu* menu, int index)
{
    QAction* s = menu->addSeparator();
    // The manager menu's separators get the names x___0 to x___3, which keeps them distinct from
    // one another.
    s->setObjectName(QStringLiteral("x___%1").arg(index));
}
}

mnuSysManager* mnuSysManager::Get()
{
    if (!instance())
        instance() = new mnuSysManager();
    return instance();
}

mnuSysManager* mnuSysManager::Existing() { return instance(); }

QAction* mnuSysManager::Item(const QString& name) const
{
    // The manager menu is searched before Edit, and the first match wins; a menu not built yet is
    // skipped.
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
    Untitled0();
    Untitled1();
}

void mnuSysManager::Untitled0()
{
    m_manager = addMenu(QStringLiteral("Farbsystem-Manager"));
    m_manager->setObjectName(QStringLiteral("MenuSysManager"));
    item(m_manager, "NewGroupMenu", QStringLiteral("Gruppe erstellen"), "Ctrl+N");
    item(m_manager, "RemoveGroupMenu", QStringLiteral("Gruppe entfernen"));
    item(m_manager, "EnableGroupMenu", QStringLiteral("Gruppe aktivieren"), "Ctrl+E");
    item(m_manager, "DisableGroupMenu", QStringLiteral("Gruppe deaktivieren"), "Ctrl+D");
    separator(m_manager, 0);
    item(m_manager, "GroupSelectionMenu", QStringLiteral("Neue Gruppe aus Auswahl"), "Ctrl+G");
    item(m_manager, "RemoveSelectionMenu", QStringLiteral("Aus Gruppe entfernen"), "Ctrl+Shift+G");
    separator(m_manager, 1);
    item(m_manager, "EditGroupInfoMenu", QStringLiteral("Info bearbeiten"), "Ctrl+Return");
    separator(m_manager, 2);
    item(m_manager, "AddBCSMenu", QStringLiteral("BCS Importieren"), "Ctrl+I");
    item(m_manager, "MnuConvertCLF", QStringLiteral("Textdatei konvertieren"));
    item(m_manager, "MnuConvertFolder", QStringLiteral("Verzeichnis konvertieren"));
    separator(m_manager, 3);
    item(m_manager, "CloseWindow", QStringLiteral("Fenster schließen"), "Ctrl+W");
}

void mnuSysManager::Untitled1()
{
    m_edit = addMenu(QStringLiteral("Edit"));
    m_edit->setObjectName(QStringLiteral("EditMenu"));
    item(m_edit, "EditCut", QStringLiteral("Cut"), "Ctrl+X");
    item(m_edit, "EditCopy", QStringLiteral("Copy"), "Ctrl+C");
    item(m_edit, "EditPaste", QStringLiteral("Paste"), "Ctrl+V");
    item(m_edit, "EditDelete", QStringLiteral("Delete"));
    m_edit->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator1"));
    item(m_edit, "EditSelectAll", QStringLiteral("Select All"), "Ctrl+A");
}
