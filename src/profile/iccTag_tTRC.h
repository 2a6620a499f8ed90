#pragma once
#include "profile/iccTag.h"

#include <QList>
#include <array>

// A tone response curve: a 'curv' tag (identity, one gamma, or samples) or a 'para'
// tag (parametric function types 0-4).
//  - 'curv' with no entry: gammaX 1 (the identity);
//  - 'curv' with one entry: gammaX the u8Fixed8Number entry;
//  - 'curv' with more: gammaX -1, type 3 with the sRGB parameters, and the samples kept;
//  - 'para': gammaX -1, gammaType the function type, gParameters g, a, b, c, d, e, f.
class iccTag_tTRC : public iccTag, public TagInformation {
public:
    double gammaX = 0;
    int32_t gammaType = 0;
    std::array<double, 7> gParameters{};
    // The samples of a sampled 'curv' tag (0 is 0.0, 65535 is 1.0).
    QList<uint16_t> samples;

    // False when the tag's count or function type asks for more bytes than it holds,
    // or when it is neither 'curv' nor 'para': then no field was changed.
    bool complete = false;

    static constexpr std::array<double, 7> SRGBParameters = {2.4, 0.94787, 0.05213, 0.07739, 0.04045, 0, 0};

    QString getInfoText() override;
    void getInfo() override { tagInfo = getInfoText(); }
    // Writes the curve as a 'para' tag: a type-0 gamma when gammaX is 0 or more.
    void setInfo();

    // The number of parameters of a function type (0 for a type above 4).
    static int parameterCount(int type);
};
