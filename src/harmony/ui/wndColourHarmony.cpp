#include "harmony/ui/wndColourHarmony.h"
#include "harmony/ui/mnuHarmonies.h"

wndColourHarmony::wndColourHarmony()
    : PlaceholderToolWindow(QStringLiteral("wndColourHarmony"), QStringLiteral("Farbharmonie"), QSize(1017, 606),
                            mnuHarmonies::Get(), QStringLiteral("tool92"), QStringLiteral("colourharmony_complementary.htm"))
{
}
