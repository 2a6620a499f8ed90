#pragma once
#include "profile/iccTag.h"

// The profile description: the ASCII text of a version 2 'desc' tag, or the first
// record of a version 4 'mluc' tag decoded from UTF-16BE.
class iccTag_desc : public iccTag, public TagInformation {
public:
    QString iccDescription;

    QString getInfoText() override;
    void getInfo() override { tagInfo = getInfoText(); }
    // Writes iccDescription as a 'desc' tag without Unicode and ScriptCode texts.
    void setInfo();
};
