#pragma once
#include "controls/ButtonAccessible.h"

class iButton;

// A picture button to assistive technology (ButtonAccessible), checkable with its state when
// sticky and offering its menu when it has one. Every iButton gets one; the first button
// installs it.
class iButtonAccessible : public ButtonAccessible {
public:
    explicit iButtonAccessible(iButton* button);

    QAccessible::State state() const override;
    void doAction(const QString& action) override;

protected:
    QString caption() const override;
    void click() override;
    QStringList moreActions() const override;

private:
    iButton* button() const;
    bool menuOffered() const;
};
