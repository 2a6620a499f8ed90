/*
 * Builds the mood window's menu bar: the three menus Set, Kombination and Ansicht, each item an
 * action with an object name. The window looks up those actions by name through Item and connects
 * its handlers to them. BindMenu skips any name it cannot find, so renaming an object name here
 * quietly leaves that item without a handler.
 */
#include "mood/ui/mnuDeviviViri.h"

#include <QAction>
#include <QMenu>

mnuDeviviViri::mnuDeviviViri()
{
    setObjectName(QStringLiteral("mnuDeviviViri"));
    // The call order is the left-to-right order of the menus in the bar.
    Untitled0();
    Untitled1();
    Untitled2();
}

QAction* mnuDeviviViri::Item(const QString& name) const
{
    // findChild searches recursively by default, so it reaches actions that belong to the menus.
    // If two actions share a name, it returns the first one it finds.
    return findChild<QAction*>(name);
}

QAction* mnuDeviviViri::addItem(QMenu* menu, const char* name, const QString& caption, const char* shortcut)
{
    // A caption of "-" makes a separator instead of a normal item. The separator still gets its
    // object name, which is why the two separators carry different names.
    QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (shortcut)
        a->setShortcut(QKeySequence(QLatin1String(shortcut)));
    return a;
}

void mnuDeviviViri::Untitled0()
{
    QMenu* m = addMenu(QStringLiteral("Set"));
    m->setObjectName(QStringLiteral("VMSetMenu"));
    addItem(m, "VMNewMenu", QStringLiteral("Neu"), "Ctrl+N");
    addItem(m, "VMOpenMenu", QStringLiteral("Öffnen"), "Ctrl+O");
    addItem(m, "VMSaveMenu", QStringLiteral("Speichern"), "Ctrl+S");
    addItem(m, "UntitledSeparator", QStringLiteral("-"), nullptr);
    addItem(m, "VMAddCombination", QStringLiteral("Kombination hinzufügen "), nullptr);
    addItem(m, "VMRemovecombination", QStringLiteral("Kombination entfernen"), nullptr);
    addItem(m, "UntitledSeparator0", QStringLiteral("-"), nullptr);
    addItem(m, "VMCloseWindow", QStringLiteral("Fenster schließen"), "Ctrl+W");
}

void mnuDeviviViri::Untitled1()
{
    QMenu* m = addMenu(QStringLiteral("Kombination "));
    m->setObjectName(QStringLiteral("VMCombinationMenu"));
    addItem(m, "VMPDFSaveMenu", QStringLiteral("Als PDF speichern..."), "Ctrl+Shift+S");
    addItem(m, "VMExportCombination", QStringLiteral("Exportiere als Farbsystem"), "Ctrl+Shift+E");
}

void mnuDeviviViri::Untitled2()
{
    QMenu* m = addMenu(QStringLiteral("Ansicht"));
    m->setObjectName(QStringLiteral("VMViewMenu"));
    addItem(m, "VMHorizontalMenu", QStringLiteral("Horizontale Streifen"), "Alt+1");
    addItem(m, "VMVerticalMenu", QStringLiteral("Vertikale Streifen"), "Alt+2");
    addItem(m, "VMSquaresMenu", QStringLiteral("Rechtecke"), "Alt+3");
    addItem(m, "VMCirclesMenu", QStringLiteral("Kreise"), "Alt+4");
    addItem(m, "VMPieMenu", QStringLiteral("Torte"), "Alt+5");
    addItem(m, "VMMoireMenu", QStringLiteral("Moiré"), "Alt+6");
}
