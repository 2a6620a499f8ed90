/*
 * Builds the "Farbbereich" tool window as a placeholder window of 410 by 524, with its own menu
 * bar, face and help page.
 */
#include "tools/range/wndColourRange.h"
#include "tools/range/mnuColRange.h"

wndColourRange::wndColourRange()
    : PlaceholderToolWindow(QStringLiteral("wndColourRange"), QStringLiteral("Farbbereich"), QSize(410, 524),
                            mnuColRange::Get(), QStringLiteral("tool82"), QStringLiteral("farbbereich.htm"))
{
}
