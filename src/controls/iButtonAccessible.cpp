#include "controls/iButtonAccessible.h"

#include "controls/iButton.h"

iButtonAccessible::iButtonAccessible(iButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QAccessibleInterface* iButtonAccessible::Factory(const QString&, QObject* object)
{
    if (auto* b = qobject_cast<iButton*>(object))
        return new iButtonAccessible(b);
    return nullptr;
}

iButton* iButtonAccessible::button() const { return static_cast<iButton*>(widget()); }

QString iButtonAccessible::text(QAccessible::Text t) const
{
    const iButton* b = button();
    const QString caption = b->Caption().trimmed();
    switch (t) {
    case QAccessible::Name:
        if (!b->accessibleName().isEmpty())
            return b->accessibleName();
        return caption.isEmpty() ? b->toolTip() : caption;
    case QAccessible::Description:
        // The tooltip describes the button, unless it already serves as its name.
        if (!b->accessibleDescription().isEmpty())
            return b->accessibleDescription();
        return b->accessibleName().isEmpty() && caption.isEmpty() ? QString() : b->toolTip();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State iButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const iButton* b = button();
    if (b->Sticky) {
        s.checkable = true;
        s.checked = b->Value == 1;
    }
    s.hasPopup = b->HasMenu;
    return s;
}

// The menu opens where the mouse could open it: a sticky split button only while pressed.
bool iButtonAccessible::menuOffered() const
{
    const iButton* b = button();
    return b->HasMenu && (!b->Sticky || b->Value == 1);
}

QStringList iButtonAccessible::actionNames() const
{
    QStringList names;
    if (button()->isEnabled()) {
        names << pressAction();
        if (button()->Sticky)
            names << toggleAction();
        if (menuOffered())
            names << showMenuAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void iButtonAccessible::doAction(const QString& action)
{
    iButton* b = button();
    if (!b->isEnabled())
        return;
    if (action == pressAction() || (action == toggleAction() && b->Sticky))
        b->Click();
    else if (action == showMenuAction() && menuOffered())
        b->ShowMenu();
    else
        QAccessibleWidget::doAction(action);
}
