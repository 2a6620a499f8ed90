/*
 * Builds the barrier-free colours window as a placeholder tool window, passing its name, title,
 * size, menu bar, icon and help page.
 */
#include "tools/barrierfree/wndBarrierfreeColours.h"
#include "tools/barrierfree/mnuDINColors.h"

wndBarrierfreeColours::wndBarrierfreeColours()
    : PlaceholderToolWindow(QStringLiteral("wndBarrierfreeColours"), QStringLiteral("Barrierefreie Farben"), QSize(520, 500),
                            mnuDINColors::Get(), QStringLiteral("toolf2"), QStringLiteral("barrierfreecolours.htm"))
{
}
