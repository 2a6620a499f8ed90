/*
 * Builds the window's menu bar once: a top menu with a shape submenu, the flight, the home view,
 * the options, a show/hide submenu, the screenshot and closing. Each action gets an object name,
 * and callers find it and bind it through that name.
 */
#include "space3d/ui/mnu3DSpace.h"

#include <QAction>
#include <QMenu>

namespace {

// The object name is what Item later searches for. A null or empty shortcut leaves the action
// without a key.
QAction* add(QMenu* menu, const char* name, const QString& caption, const char* shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (shortcut && *shortcut)
        a->setShortcut(QKeySequence(QLatin1String(shortcut)));
    return a;
}
}

// Finds the named action among the menu bar's descendants, so actions inside submenus are found
// too. Returns null when no action carries the name.
QAction* mnu3DSpace::Item(const QString& name) const { return findChild<QAction*>(name); }

// Cmd becomes Ctrl and Option becomes Alt.
mnu3DSpace::mnu3DSpace()
{
    setObjectName(QStringLiteral("mnu3DSpace"));
    menu3D = addMenu(QStringLiteral("3D Farbraum"));
    menu3D->setObjectName(QStringLiteral("Menu3D"));
    QMenu* form = menu3D->addMenu(QStringLiteral("Form"));
    form->setObjectName(QStringLiteral("mnu3dForm"));
    // The three shape items differ only in their last digit, and the window maps them to shapes 0,
    // 1 and 2.
    add(form, "mnu3dBALL", QStringLiteral("Ball"), "Ctrl+Alt+1");
    add(form, "mnu3dCUBE", QStringLiteral("Cube"), "Ctrl+Alt+2");
    add(form, "mnu3dDIAMOND", QStringLiteral("Diamond"), "Ctrl+Alt+3");
    add(menu3D, "mnu3dFLY", QStringLiteral("Flug zur Farbe"), "Shift+Alt+Space");
    add(menu3D, "mnu3dHOME", QStringLiteral("3D Farbraum zurücksetzen"), "Ctrl+Shift+Alt+Space");
    add(menu3D, "Options3D", QStringLiteral("3D Farbraumoptionen"), "Ctrl+Shift+Alt+.");
    menu3D->addSeparator();
    QMenu* showHide = menu3D->addMenu(QStringLiteral("Zeige/Verberge"));
    showHide->setObjectName(QStringLiteral("mnu3dshowhide"));
    // The four show/hide items follow the order of the window's show/hide buttons: colours,
    // bounds, harmonies, range.
    add(showHide, "mnu3dCOLORS", QStringLiteral("Farben"), "Alt+1");
    add(showHide, "mnu3dBOUNDS", QStringLiteral("Begrenzung"), "Alt+2");
    add(showHide, "mnu3dHARMONIES", QStringLiteral("Harmonien"), "Alt+3");
    add(showHide, "mnu3dRANGE", QStringLiteral("Farbbereich"), "Alt+4");
    add(menu3D, "ScreenShot", QStringLiteral("Screenshot abspeichern"), "Ctrl+T");
    menu3D->addSeparator();
    add(menu3D, "CloseWindow", QStringLiteral("Fenster schließen"), "Ctrl+W");
}
