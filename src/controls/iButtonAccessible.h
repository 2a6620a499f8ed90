#pragma once
#include <QAccessibleWidget>

class iButton;

// What assistive technology, and any tool that reads the widget tree, learns of a picture
// button: a button named by its caption, else by its tooltip (a name the host sets wins),
// checkable with its state when sticky, offering its menu when it has one, and pressed by
// its press action as by a click. Every iButton gets one through Factory, which the first
// button installs.
class iButtonAccessible : public QAccessibleWidget {
public:
    explicit iButtonAccessible(iButton* button);
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    iButton* button() const;
    bool menuOffered() const;
};
