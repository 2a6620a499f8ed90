/*
 * Each chip stores its index as object property and field, and hands contextual clicks to the
 * panel with that index and the screen position.
 */
#include "nearest/ui/NextChip.h"

#include <QContextMenuEvent>

NextChip::NextChip(int index, QWidget* parent) : iButton(parent), m_index(index)
{
    setObjectName(QStringLiteral("tChips"));
    setProperty("index", index);
}

void NextChip::contextMenuEvent(QContextMenuEvent* e)
{
    emit ContextualMenu(m_index, e->globalPos());
    e->accept();
}
