#pragma once
#include <cstdint>

// What the colour record needs of a numeric edit field: the colour engine writes
// values into fields without knowing about widgets. The common controls'
// doubleEditField implements it.
class doubleEditFieldTarget {
public:
    virtual ~doubleEditFieldTarget() = default;

    // While true, the field's next text change resets it to false and is not
    // passed on to the field's host.
    bool ByPassTextChange = false;

    // Shows the value with the field's own number of decimals (Precision 1 to 8).
    virtual void setDoubleValue(double value) = 0;
    // Shows the value as a whole number ("###"), insertion point after the third character.
    virtual void setIntValue(double value) = 0;
    // Shows the value as a whole number ("###").
    virtual void setIntValue(int32_t value) = 0;
};
