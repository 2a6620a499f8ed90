#pragma once
#include "controls/iButton.h"

// One copy button of the result panel ("tChips", members 0 to 2). A contextual click
// is not the button's: it is passed to the panel as ContextualMenu.
class NextChip : public iButton {
    Q_OBJECT
public:
    NextChip(int index, QWidget* parent = nullptr);
    int Index() const { return m_index; }

signals:
    void ContextualMenu(int index, const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int m_index;
};
