#pragma once
#include "tools/variation/VariationGrid.h"

#include <QImage>

#include <array>
#include <optional>
#include <vector>

// The field of the variation canvas without its widget: the 132 cells around a centre
// colour with one step width per axis, built from the picture "variations" as layers
// (cells in their colours, the "nocolor" cover over cells out of range, the overlay) and
// read back through the hit map for the mouse.
//
// Open() fills the cell tables and sets the centre to L* 50, a* 0, b* 0; every Rebuild()
// makes the pictures anew around Labs (drawn when they are next looked at). Between a
// click and the next Rebuild() Labs holds the clicked variation while the pictures show
// the field of the centre they were built for; the mouse is read against the field as shown.
class VariationField {
public:
    // The centre: 0 L*, 1 a*, 2 b* (3 unused).
    std::array<double, 4> Labs{0, 0, 0, 0};
    double lStep = 0;
    double aStep = 3;
    double bStep = 3;

    // Points of the 121 a*/b* cells and of the 11 L* cells, in table order.
    std::vector<int> aarray, barray, lxarray, lyarray;

    void Open();
    // Takes each width that is not -1 and gives the unit labels for them.
    VariationGrid::AxisLabels SetSteps(double l, double a, double b);
    // Builds the layers, the hit map and the composite around Labs.
    void Rebuild();

    bool HasHitMap() const { return !xpos.isNull(); }
    // The composite the canvas shows: the cells, the cover and the overlay, transparent
    // outside the cells (ARGB32; every pixel opaque or 0, transparent black).
    const QImage& Composite() const
    {
        Draw();
        return xpic;
    }
    const QImage& HitMap() const { return xpos; }
    // The cover's mask after the last rebuild: black over cells out of range.
    const QImage& CoverMask() const
    {
        DrawCoverMask();
        return xnocMask;
    }

    // The cell at a field point; outside the field counts as outside the cells.
    VariationGrid::Cell CellAt(int x, int y) const;

    // What the mouse over a field point reports: the polar values and the variation.
    struct Report {
        VariationGrid::Polar polar;
        VariationGrid::Lab lab;
    };
    // Null before the first rebuild.
    std::optional<Report> Hover(int x, int y) const;
    // A press: a ring or L* cell whose variation lies in range becomes Labs and true is
    // returned; anything else changes nothing.
    bool Click(int x, int y);

    // The centre and the widths the shown field was built with.
    VariationGrid::Lab ShownCentre() const { return shown; }
    VariationGrid::Steps CurrentSteps() const { return {lStep, aStep, bStep}; }

private:
    void NameCells();
    // Colour the cells for the last rebuild, once: in the composite, in the cover's mask.
    void Draw() const;
    void DrawCoverMask() const;

    // The cell of each index of the hit map that a table point names, found once after
    // Open(); the other indices count as outside the cells.
    std::vector<VariationGrid::Cell> namedCells;
    bool cellsNamed = false;

    QImage xpos;               // hit map (Indexed8, the code colours in its colour table)
    mutable QImage xnocMask;   // the cover's mask (Grayscale8)
    mutable QImage xpic;       // composite (ARGB32)
    mutable bool drawn = false;
    mutable bool maskDrawn = false;
    VariationGrid::Lab shown{50, 0, 0};
    VariationGrid::Steps shownSteps;
};
