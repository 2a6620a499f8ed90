/*
 * Builds the PDF test files menu bar. The constructor names the bar, keeps it out of the native
 * menu bar and fills its one menu through Untitled0. Untitled0 stores each action and separator in
 * the public fields that wndPDFTestfiles connects its handlers to.
 */
#include "reports/ui/mnuXFiles.h"

#include <QAction>
#include <QMenu>

mnuXFiles::mnuXFiles()
{
    setObjectName(QStringLiteral("mnuXFiles"));
    // Shortcuts belong to the window the bar is in, not to the bar alone.
    setNativeMenuBar(false);
    Untitled0();
}

void mnuXFiles::Untitled0()
{
    QMenu* menu = addMenu(QStringLiteral("PDF Testdateien"));
    menu->setObjectName(QStringLiteral("mnuPDFTest"));
    // The menu's own action gets the same object name as the menu.
    menu->menuAction()->setObjectName(QStringLiteral("mnuPDFTest"));
    // Names each action after its field and gives it its shortcut in the Qt::WindowShortcut
    // context: Ctrl+Alt+1 and Ctrl+Alt+2 for the folders, Ctrl+O to open, Ctrl+W to close.
    auto item = [menu](const char* name, const QString& text, const QKeySequence& key) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    mnuPDFSystem = item("mnuPDFSystem", QStringLiteral("Farbsysteme"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1));
    mnuPDFTavorin = item("mnuPDFTavorin", QStringLiteral("Tavorinen"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2));
    UntitledSeparator0 = menu->addSeparator();
    UntitledSeparator0->setObjectName(QStringLiteral("UntitledSeparator0"));
    mnuPDFOpenfile = item("mnuPDFOpenfile", QStringLiteral("Öffnen"), QKeySequence(Qt::CTRL | Qt::Key_O));
    UntitledSeparator = menu->addSeparator();
    UntitledSeparator->setObjectName(QStringLiteral("UntitledSeparator"));
    mnuPDFClose = item("mnuPDFClose", QStringLiteral("Fenster schließen"), QKeySequence(Qt::CTRL | Qt::Key_W));
}
