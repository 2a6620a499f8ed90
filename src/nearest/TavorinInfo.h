#pragma once
#include <QString>

// A chart colour's name decoded for display: where the patch is printed and
// which ink values it carries.
class TavorinInfo {
public:
    QString ColorData;      // the decoded name; empty for the "no colour" placeholder
    QString ColorPosition;  // "Tavorin: " + page, row and column
    QString ColorType;      // the chart kind as passed ("CMYK", "KZQ", "FOG", "RGB")
    QString ColorInfo;      // "CMYK (...)" or "RGB (...)"
};
