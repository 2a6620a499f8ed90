#pragma once
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

// The menu bar of a tool window: one instance for the whole run, created on first use. Start-up
// appends the application's shared Tools and Help menus to it; the window installs this same bar
// each time it opens and answers its commands. A bar derives as
//   class mnuX : public MenuBarSingleton<mnuX> { Q_OBJECT ... friend class MenuBarSingleton<mnuX>; };
// and keeps its constructor private.
template <class Bar>
class MenuBarSingleton : public QMenuBar {
public:
    static Bar* Get()
    {
        QPointer<Bar>& bar = Slot();
        if (!bar)
            bar = new Bar();
        return bar;
    }
    // The bar when it was made, else null.
    static Bar* Existing() { return Slot(); }

protected:
    MenuBarSingleton() = default;

    // Appends an item named <name> (its objectName) with an optional shortcut ("Ctrl+S").
    static QAction* AddItem(QMenu* menu, const char* name, const QString& text, const char* shortcut = nullptr)
    {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (shortcut)
            a->setShortcut(QKeySequence(QLatin1String(shortcut)));
        return a;
    }

private:
    static QPointer<Bar>& Slot()
    {
        static QPointer<Bar> bar;
        return bar;
    }
};
