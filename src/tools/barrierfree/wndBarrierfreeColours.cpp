#include "tools/barrierfree/wndBarrierfreeColours.h"
#include "tools/barrierfree/mnuDINColors.h"

#include <QPointer>

namespace {
QPointer<wndBarrierfreeColours>& instance()
{
    static QPointer<wndBarrierfreeColours> window;
    return window;
}
}

wndBarrierfreeColours* wndBarrierfreeColours::Get()
{
    if (!instance())
        instance() = new wndBarrierfreeColours();
    return instance();
}

wndBarrierfreeColours* wndBarrierfreeColours::Existing() { return instance(); }

wndBarrierfreeColours::wndBarrierfreeColours()
    : PlaceholderToolWindow(QStringLiteral("wndBarrierfreeColours"), QStringLiteral("Barrierefreie Farben"), QSize(520, 500),
                            mnuDINColors::Get(), QStringLiteral("toolf2"), QStringLiteral("barrierefrei.htm"))
{
}
