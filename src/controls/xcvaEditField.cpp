/*
 * Intercepts a line edit's key presses before QLineEdit sees them: Event_KeyDown decides, and
 * keyPressEvent passes on only the keys it does not consume.
 */
#include "controls/xcvaEditField.h"

#include "controls/ControlMath.h"

#include <QKeyEvent>

xcvaEditField::xcvaEditField(QWidget* parent)
    : QLineEdit(parent)
{
}

bool xcvaEditField::Event_KeyDown(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        switch (e->key()) {
        case Qt::Key_A: selectAll(); break;
        case Qt::Key_C: copy(); break;
        case Qt::Key_X: cut(); break;
        case Qt::Key_V: paste(); break;
        default: break;
        }
        return true;
    }
    // A lone modifier press goes straight to QLineEdit, with no signal and no handler call.
    if (ControlMath::isModifierKey(e->key()))
        return false;
    // The signal fires before the handler, whatever the handler answers.
    emit KeyDown(e->text());
    return KeyDownHandler ? KeyDownHandler(e->text()) : false;
}

void xcvaEditField::keyPressEvent(QKeyEvent* e)
{
    if (Event_KeyDown(e)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
