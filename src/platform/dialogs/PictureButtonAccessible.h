#pragma once
#include "controls/ButtonAccessible.h"

class PictureButton;

// A box's picture button to assistive technology (ButtonAccessible): named by its caption,
// else its help tag, and pressed as by a click. Every PictureButton gets one; the first
// button installs it.
class PictureButtonAccessible : public ButtonAccessible {
public:
    explicit PictureButtonAccessible(PictureButton* button);

protected:
    QString caption() const override;
    void click() override;
};
