#pragma once
#include <QAccessible>
#include <QAccessibleWidget>

// What assistive technology, and any tool that reads the widget tree, learns of a self-drawn
// push button: a button named by its caption, else by its tooltip (a name the host sets
// wins; the tooltip describes a named button), pressed by its press action as by a click,
// and neither pressed nor offering the press while disabled. A kind of button gives its
// caption and its click; Install makes every button of that kind read this way.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QWidget* button);

    // Installs, once, the factory that gives every Button its Face.
    template <class Face, class Button>
    static void Install()
    {
        static const bool installed = [] {
            QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
                auto* button = qobject_cast<Button*>(object);
                return button ? new Face(button) : nullptr;
            });
            return true;
        }();
        Q_UNUSED(installed);
    }
    // Tells assistive technology that the button's name or description may have changed (its
    // caption or tooltip did).
    static void AnnounceTexts(QWidget* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

protected:
    virtual QString caption() const = 0;
    virtual void click() = 0;
    // Actions of an enabled button besides the press, offered after it.
    virtual QStringList moreActions() const { return {}; }
};
