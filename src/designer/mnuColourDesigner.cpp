/*
 * Builds the colour designer's menu bar once and hands out that same bar until it is destroyed:
 * Get creates it on demand, while Existing only looks it up. The constructor fills two menus with
 * actions that have object names and shortcuts. Only the close item is connected here.
 */
#include "designer/mnuColourDesigner.h"
#include "platform/shell/SharedMenus.h"

#include <QApplication>
#include <QPointer>

namespace {
// The QPointer becomes null when the bar is deleted, so Get then builds a fresh bar instead of
// returning a dangling pointer.
QPointer<mnuColourDesigner>& instance()
{
    static QPointer<mnuColourDesigner> bar;
    return bar;
}
}

mnuColourDesigner* mnuColourDesigner::Get()
{
    // Created without a parent. Existing never creates a bar and returns null before the first Get
    // or after the bar is deleted.
    if (!instance())
        instance() = new mnuColourDesigner();
    return instance();
}

mnuColourDesigner* mnuColourDesigner::Existing() { return instance(); }

mnuColourDesigner::mnuColourDesigner()
{
    setObjectName(QStringLiteral("mnuColourDesigner"));
    // Sets a shortcut only when the string is non-empty, and returns the action so the caller can
    // connect it.
    auto item = [](QMenu* menu, const char* name, const QString& text, const char* shortcut) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (*shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        return a;
    };
    QMenu* file = addMenu(QStringLiteral("ColourDesigner"));
    file->setObjectName(QStringLiteral("CDFile"));
    item(file, "CDImagesList", QStringLiteral("Bilder"), "Ctrl+I");
    item(file, "CDStartColorize", QStringLiteral("Einfärben"), "Ctrl+Return");
    file->addSeparator()->setObjectName(QStringLiteral("UntitledMenu0"));
    QAction* close = item(file, "CDCLoseWindow", QStringLiteral("Fenster schließen"), "Ctrl+W");
    // Closes whichever top-level window holds the bar when the item is triggered, looked up at
    // that moment.
    connect(close, &QAction::triggered, this, [this] {
        if (QWidget* w = window())
            w->close();
    });
    QMenu* colorize = addMenu(QStringLiteral("Einfärben"));
    colorize->setObjectName(QStringLiteral("CDColorize"));
    item(colorize, "CDUndo", QStringLiteral("Rückgängig"), "Ctrl+Z");
    item(colorize, "CDRedo", QStringLiteral("Wiederholen"), "Ctrl+Shift+Z");
    item(colorize, "CDOriginal", QStringLiteral("Original"), "Ctrl+Alt+H");
    colorize->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator0"));
    // The decomposed ü (u + U+0308) is how this item has always been written.
    item(colorize, "CDResetLight", QStringLiteral("Helligkeit zuru\u0308cksetzen"), "Ctrl+R");
    colorize->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    item(colorize, "CDPrint", QStringLiteral("Bild drucken"), "Ctrl+P");
    item(colorize, "CDSave", QStringLiteral("Bild speichern unter..."), "Ctrl+S");
}
