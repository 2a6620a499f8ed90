#include "harmony/ui/wndColourHarmony.h"
#include "harmony/ui/mnuHarmonies.h"

#include <QPointer>

namespace {
QPointer<wndColourHarmony>& instance()
{
    static QPointer<wndColourHarmony> window;
    return window;
}
}

wndColourHarmony* wndColourHarmony::Get()
{
    if (!instance())
        instance() = new wndColourHarmony();
    return instance();
}

wndColourHarmony* wndColourHarmony::Existing() { return instance(); }

wndColourHarmony::wndColourHarmony()
    : PlaceholderToolWindow(QStringLiteral("wndColourHarmony"), QStringLiteral("Farbharmonie"), QSize(1017, 606),
                            mnuHarmonies::Get(), QStringLiteral("tool92"), QStringLiteral("farbharmonie.htm"))
{
}
