/*
 * Builds the colour designer's menu bar with two menus: ColourDesigner, for the image list,
 * starting the recolouring and closing the window, and Einfärben, for undo, redo, original,
 * lightness reset, printing and saving. Each item gets an object name, and the designer window
 * finds and binds the items by that name. Only closing is wired here.
 */
#include "designer/ui/mnuColourDesigner.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>

mnuColourDesigner::mnuColourDesigner()
{
    setObjectName(QStringLiteral("mnuColourDesigner"));
    QMenu* file = addMenu(QStringLiteral("ColourDesigner"));
    file->setObjectName(QStringLiteral("CDFile"));
    AddItem(file, "CDImagesList", QStringLiteral("Bilder"), "Ctrl+I");
    AddItem(file, "CDStartColorize", QStringLiteral("Einfärben"), "Ctrl+Return");
    file->addSeparator()->setObjectName(QStringLiteral("UntitledMenu0"));
    QAction* close = AddItem(file, "CDCLoseWindow", QStringLiteral("Fenster schließen"), "Ctrl+W");
    // Closes whichever window holds the bar at the time of the click, and does nothing when there
    // is none.
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
    QMenu* colorize = addMenu(QStringLiteral("Einfärben"));
    colorize->setObjectName(QStringLiteral("CDColorize"));
    AddItem(colorize, "CDUndo", QStringLiteral("Rückgängig"), "Ctrl+Z");
    AddItem(colorize, "CDRedo", QStringLiteral("Wiederholen"), "Ctrl+Shift+Z");
    AddItem(colorize, "CDOriginal", QStringLiteral("Original"), "Ctrl+Alt+H");
    colorize->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator0"));
    // The decomposed ü (u + U+0308) is how this item has always been written.
    AddItem(colorize, "CDResetLight", QStringLiteral("Helligkeit zuru\u0308cksetzen"), "Ctrl+R");
    colorize->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    AddItem(colorize, "CDPrint", QStringLiteral("Bild drucken"), "Ctrl+P");
    AddItem(colorize, "CDSave", QStringLiteral("Bild speichern unter..."), "Ctrl+S");
}
