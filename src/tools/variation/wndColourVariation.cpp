/*
 * Builds the single Farbvariation window as a placeholder tool window of 1022 x 558 with the
 * variation menu bar.
 */
#include "tools/variation/wndColourVariation.h"
#include "tools/variation/mnuColVariation.h"

wndColourVariation::wndColourVariation()
    : PlaceholderToolWindow(QStringLiteral("wndColourVariation"), QStringLiteral("Farbvariation"), QSize(1022, 558),
                            mnuColVariation::Get(), QStringLiteral("tool22"), QStringLiteral("colourvariation.htm"))
{
}
