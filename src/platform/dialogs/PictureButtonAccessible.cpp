/*
 * Connects a PictureButton to assistive technology: the accessible caption is the button's own
 * caption, and an accessible click calls Push.
 */
#include "platform/dialogs/PictureButtonAccessible.h"

#include "platform/dialogs/PictureButton.h"

PictureButtonAccessible::PictureButtonAccessible(PictureButton* button) : ButtonAccessible(button) {}

QString PictureButtonAccessible::caption() const { return static_cast<PictureButton*>(widget())->Caption(); }

void PictureButtonAccessible::click() { static_cast<PictureButton*>(widget())->Push(); }
