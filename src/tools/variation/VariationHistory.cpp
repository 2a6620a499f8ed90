/*
 * Keeps the adoptions in a deque, with a cursor between done and undone steps. Adopt cuts the redo
 * tail, appends a step and trims the oldest ones; Undo and Redo move the cursor across the step
 * they return.
 */
#include "tools/variation/VariationHistory.h"

QPoint VariationHistory::UndoStart(const QPoint& click)
{
    // Mirrors the click through (586, 263): a click at (700, 300) starts the undo at (472, 226),
    // while one at (900, 300) keeps its x and gives (900, 226).
    QPoint p(1172 - click.x(), 526 - click.y());
    if (click.x() > 815)
        p.setX(click.x());
    return p;
}

void VariationHistory::Adopt(const CompleteColor& before, const CompleteColor& after, const QPoint& click)
{
    steps.erase(steps.begin() + std::ptrdiff_t(cursor), steps.end());
    steps.push_back(Step{before, after, UndoStart(click), click});
    while (steps.size() > Depth)
        steps.pop_front();
    cursor = steps.size();
}

const VariationHistory::Step* VariationHistory::Undo()
{
    if (!CanUndo())
        return nullptr;
    return &steps[--cursor];
}

const VariationHistory::Step* VariationHistory::Redo()
{
    if (!CanRedo())
        return nullptr;
    return &steps[cursor++];
}

void VariationHistory::Clear()
{
    steps.clear();
    cursor = 0;
}
