#pragma once
#include "profile/iccTag.h"

// The copyright tag: a 'text' tag, the text zero-terminated from byte 8.
class iccTag_cprt : public iccTag, public TagInformation {
public:
    QString iccCopyright;

    QString getInfoText() override;
    void getInfo() override { tagInfo = getInfoText(); }
    void setInfo();
};
