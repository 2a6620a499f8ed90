#pragma once
#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <utility>

namespace MenuBarParts {

// Runs a step each time a key comes to a window to be matched against its shortcuts, before
// it is (Qt asks the focused widget and then the window whether they take the key themselves
// first). A key that a widget takes for itself is no shortcut and runs no step. The step goes
// with the window.
class BeforeShortcuts : public QObject {
public:
    BeforeShortcuts(QWidget* window, std::function<void()> step)
        : QObject(window), m_step(std::move(step))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            m_step();
        return false;
    }

private:
    std::function<void()> m_step;
};

}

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

    // Sets the items of this bar's own menus on or off as the window that answers them can run
    // their commands now (`enable` does): when one of these menus opens, and before a key of the
    // window is matched against their shortcuts. So a shortcut runs a command only while it is
    // on, and runs it as soon as it is, whatever changed since a menu was last opened. Both end
    // with the window; the bar outlives it and serves the next one.
    void EnableItemsFor(QWidget* window, const std::function<void()>& enable)
    {
        for (QMenu* menu : findChildren<QMenu*>())
            QObject::connect(menu, &QMenu::aboutToShow, window, enable);
        new MenuBarParts::BeforeShortcuts(window, enable);
    }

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
