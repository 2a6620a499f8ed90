/*
 * Gives self-drawn buttons their accessibility face. text picks a name and a description from the
 * host's accessible texts, the subclass's caption and the tooltip. actionNames and doAction offer
 * and perform the press only while the widget is enabled, and hand the press to the subclass's
 * click.
 */
#include "controls/ButtonAccessible.h"

#include <QWidget>

ButtonAccessible::ButtonAccessible(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

void ButtonAccessible::AnnounceTexts(QWidget* button)
{
    // With no assistive client listening, no events are built or sent.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent name(button, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(button, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    const QWidget* w = widget();
    const QString shown = caption().trimmed();
    switch (t) {
    case QAccessible::Name:
        if (!w->accessibleName().isEmpty())
            return w->accessibleName();
        // A blank or whitespace-only caption falls back to the tooltip, so a button showing only
        // an icon still has a name.
        return shown.isEmpty() ? w->toolTip() : shown;
    case QAccessible::Description:
        // The tooltip describes the button, unless it already serves as its name.
        if (!w->accessibleDescription().isEmpty())
            return w->accessibleDescription();
        // When neither a host name nor a caption exists, the tooltip has already become the name,
        // so the description stays empty rather than repeating it.
        return w->accessibleName().isEmpty() && shown.isEmpty() ? QString() : w->toolTip();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << pressAction() << moreActions();
    // The base widget's actions always follow, after the press and any extra actions.
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& action)
{
    // A disabled button ignores every action, including those of the base widget.
    if (!widget()->isEnabled())
        return;
    if (action == pressAction())
        click();
    else
        QAccessibleWidget::doAction(action);
}
