#pragma once
#include "profile/iccTag.h"

#include <array>

// The chromatic adaptation tag ('sf32', nine s15Fixed16Numbers, row by row): the matrix
// that takes XYZ under the display's own white to XYZ under the D50 of the profile
// connection space, applied to column vectors.
class iccTag_chad : public iccTag, public TagInformation {
public:
    std::array<double, 9> matrix{};

    // False unless the tag is an 'sf32' tag with nine numbers.
    bool complete() const { return isType("sf32") && tagData.size() >= 44; }

    QString getInfoText() override;
    void getInfo() override { tagInfo = getInfoText(); }
};
