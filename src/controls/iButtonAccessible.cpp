/*
 * Exposes an iButton to assistive technology through ButtonAccessible. The caption and the click
 * go straight to the button. The state adds checkable and checked for a sticky button and hasPopup
 * for a button with a menu. The extra actions toggle a sticky button and open the menu.
 */
#include "controls/iButtonAccessible.h"

#include "controls/iButton.h"

iButtonAccessible::iButtonAccessible(iButton* button) : ButtonAccessible(button) {}

iButton* iButtonAccessible::button() const { return static_cast<iButton*>(widget()); }

QString iButtonAccessible::caption() const { return button()->Caption(); }

void iButtonAccessible::click() { button()->Click(); }

QAccessible::State iButtonAccessible::state() const
{
    QAccessible::State s = ButtonAccessible::state();
    const iButton* b = button();
    if (b->Sticky) {
        s.checkable = true;
        // Checked only while Value is 1, the pressed state of a sticky button.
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

QStringList iButtonAccessible::moreActions() const
{
    QStringList names;
    if (button()->Sticky)
        names << toggleAction();
    if (menuOffered())
        names << showMenuAction();
    return names;
}

void iButtonAccessible::doAction(const QString& action)
{
    iButton* b = button();
    // A disabled widget takes no action. A toggle on a sticky button goes through Click, the same
    // path a mouse click takes.
    if (!b->isEnabled())
        return;
    if (action == toggleAction() && b->Sticky)
        b->Click();
    else if (action == showMenuAction() && menuOffered())
        b->ShowMenu();
    else
        ButtonAccessible::doAction(action);
}
