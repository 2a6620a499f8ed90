#pragma once
#include "colour/CompleteColor.h"

#include <QPoint>

#include <cstddef>
#include <deque>

// The adoptions of the colour variation window, for undo and redo. Each step keeps the
// input colour before the adoption and the adopted variation, with the window points the
// undo and redo bubbles start from. Up to Depth steps are kept; the oldest goes first.
// A new adoption after undos drops the steps that could have been redone.
class VariationHistory {
public:
    static constexpr std::size_t Depth = 100;

    struct Step {
        CompleteColor before;
        CompleteColor after;
        QPoint undoFrom;
        QPoint redoFrom;
    };

    // The undo start is the clicked point mirrored through the bubble's target (586, 263);
    // a click in the L* column (window x beyond 815) keeps its x.
    static QPoint UndoStart(const QPoint& click);

    void Adopt(const CompleteColor& before, const CompleteColor& after, const QPoint& click);
    bool CanUndo() const { return cursor > 0; }
    bool CanRedo() const { return cursor < steps.size(); }
    // The step undone or redone; null when there is none.
    const Step* Undo();
    const Step* Redo();
    std::size_t Size() const { return steps.size(); }
    std::size_t Position() const { return cursor; }
    void Clear();

private:
    std::deque<Step> steps;
    std::size_t cursor = 0;   // steps before it are done
};
