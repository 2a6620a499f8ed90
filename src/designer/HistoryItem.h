#pragma once
#include "colour/CompleteColor.h"

#include <QRgb>
#include <QString>

#include <cstdint>

// One record of the designer's undo history: the whole state of one region after a change, or,
// with RestoreToOriginal, the region as it was before its first change (a marker).
class HistoryItem {
public:
    HistoryItem() = default;
    HistoryItem(int32_t selX, int32_t selY, int32_t oldW, int32_t oldH, const CompleteColor& colour,
                int32_t lightness, QRgb mask, const QString& parameters, const QString& name, bool restoreToOriginal,
                int32_t method);

    // SelX and SelY joined by ":" ("120:45").
    QString GetRelativePosition() const;

    int32_t SelX = 0;
    int32_t SelY = 0;
    int32_t OldW = 0;
    int32_t OldH = 0;
    int32_t LightnessVal = 0;
    CompleteColor AppliedColour;
    QRgb maskColor = 0;
    bool RestoreToOriginal = false;
    int32_t theMethod = 1;
    QString restoreParameters;
    QString restoreName;
};
