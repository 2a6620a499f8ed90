#include "tools/difference/wndColourDifference.h"
#include "tools/difference/mnuDifference.h"

wndColourDifference::wndColourDifference()
    : PlaceholderToolWindow(QStringLiteral("wndColourDifference"), QStringLiteral("Farbvergleich"), QSize(479, 491),
                            mnuDifference::Get(), QStringLiteral("tool42"), QStringLiteral("farbvergleich.htm"))
{
}
