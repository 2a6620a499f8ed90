#include "tools/nearest/wndNextColours.h"
#include "tools/nearest/mnuNext.h"

#include <QPointer>

namespace {
QPointer<wndNextColours>& instance()
{
    static QPointer<wndNextColours> window;
    return window;
}
}

wndNextColours* wndNextColours::Get()
{
    if (!instance())
        instance() = new wndNextColours();
    return instance();
}

wndNextColours* wndNextColours::Existing() { return instance(); }

wndNextColours::wndNextColours()
    : PlaceholderToolWindow(QStringLiteral("wndNextColours"), QStringLiteral("Nächste Farben"), QSize(564, 636),
                            mnuNext::Get(), QStringLiteral("tool52"), QStringLiteral("naechstefarben.htm"))
{
}
