/*
 * Builds an undo record from a region's state and formats its selection point.
 */
#include "designer/HistoryItem.h"

// The mask key loses its alpha byte so that it compares equal to the 24-bit region keys the
// painter model uses.
HistoryItem::HistoryItem(int32_t selX, int32_t selY, int32_t oldW, int32_t oldH, const CompleteColor& colour,
                         int32_t lightness, QRgb mask, const QString& parameters, const QString& name,
                         bool restoreToOriginal, int32_t method)
    : SelX(selX), SelY(selY), OldW(oldW), OldH(oldH), LightnessVal(lightness), maskColor(mask & 0xFFFFFFu),
      RestoreToOriginal(restoreToOriginal), theMethod(method), restoreParameters(parameters), restoreName(name)
{
    AppliedColour.CopyFrom(colour);
}

QString HistoryItem::GetRelativePosition() const
{
    return QString::number(SelX) + QLatin1Char(':') + QString::number(SelY);
}
