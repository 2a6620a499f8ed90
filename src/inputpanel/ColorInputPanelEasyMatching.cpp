/*
 * Changes the colour by dragging on the sample. The first press marks the drag, switches the
 * value-field section to the Easy Matching section and gives the sample the current HLC field
 * values. Each drag step adds its deltas to the colour's hue, lightness and chroma, and the result
 * is applied when the step is live. Releasing the mouse clears the mark.
 */
#include "inputpanel/ColorInputPanel_p.h"

#include "controls/doubleEditField.h"
#include "controls/pick/colorSampleCanvas.h"

using namespace InputPanelParts;

void ColorInputPanel::theSample_FirstMouseDown()
{
    isEASYMATCHING = true;
    // Panels 0 and 3 both show the value fields (SetActiveGroup shows group 0 for both), so moving
    // to 3 keeps the fields in view.
    if (activePanel == 0)
        SetActivePanel(3);
    for (int i = 0; i < 4; ++i)
        styleLabel(lblValues[i], i == 1, i == 1 ? &kEmphasis : nullptr);
    theSample->hlcs[0] = efHLC[0]->doubleValue();
    theSample->hlcs[1] = efHLC[1]->doubleValue();
    theSample->hlcs[2] = efHLC[2]->doubleValue();
}

void ColorInputPanel::theSample_DeltaHLC(double dH, double dL, double dC, bool live)
{
    colorType = TransferKind::RGB;
    // Hue wraps once in either direction. For example, 350 + 20 = 370 becomes 10, and 5 − 20 = −15
    // becomes 345.
    double hue = theColor.H + dH;
    if (hue < 0)
        hue += 360;
    if (hue > 360)
        hue -= 360;
    // Lightness is kept within 0–100 and chroma within 0–135, the same limits as the HLC fields.
    const double lightness = qBound(0.0, theColor.L() + dL, 100.0);
    const double chroma = qBound(0.0, theColor.C + dC, 135.0);
    if (live)
        SetUserColor(QStringLiteral("HLC"), hue, lightness, chroma, 0, false, true);
}

void ColorInputPanel::theSample_MouseUp(int, int)
{
    isEASYMATCHING = false;
    // If the drag ended with another section active, Easy Matching is made active again.
    if (activePanel != 0 && activePanel != 3)
        SetActivePanel(3);
}

void ColorInputPanel::theSample_DoubleClick()
{
    emit DoubleClicked();
    colorType = TransferKind::HLC;
}
