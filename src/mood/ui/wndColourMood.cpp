#include "mood/ui/wndColourMood.h"
#include "mood/ui/mnuDeviviViri.h"

wndColourMood::wndColourMood()
    : PlaceholderToolWindow(QStringLiteral("wndColourMood"), QStringLiteral("Farbstimmung"), QSize(1024, 584),
                            mnuDeviviViri::Get(), QStringLiteral("tool62"), QStringLiteral("colourmood.htm"))
{
}
