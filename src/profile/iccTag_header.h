#pragma once
#include "profile/iccTag.h"

// The 128-byte profile header: device class, version and data colour space.
class iccTag_header : public iccTag, public TagInformation {
public:
    QString iccClass;      // bytes 12-15, e.g. "mntr" for a display profile
    QString colourSpace;   // bytes 16-19, e.g. "RGB "
    int majorVersion = 0;  // byte 8
    int minorVersion = 0;  // high nibble of byte 9

    // False when fewer than 128 bytes were read: then nothing is decoded.
    bool complete() const { return tagData.size() >= 128; }

    QString getInfoText() override;
    void getInfo() override { tagInfo = getInfoText(); }
};
