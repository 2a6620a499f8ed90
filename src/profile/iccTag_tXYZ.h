#pragma once
#include "profile/iccTag.h"

// An XYZ tag (white point, black point, colorants, luminance): X, Y and Z, and the
// chromaticity as "x|y|Y" with the pattern "-##0.00000".
class iccTag_tXYZ : public iccTag, public TagInformation {
public:
    double X = 0;
    double Y = 0;
    double Z = 0;
    QString xyYString;

    // False for a tag shorter than its 20 bytes; such a tag reads as 0, 0, 0.
    bool complete() const { return tagData.size() >= 20; }

    QString getInfoText() override;
    void getInfo() override { tagInfo = getInfoText(); }
    void setInfo();
};
