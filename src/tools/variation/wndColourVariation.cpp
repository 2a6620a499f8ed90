#include "tools/variation/wndColourVariation.h"
#include "tools/variation/mnuColVariation.h"

#include <QPointer>

namespace {
QPointer<wndColourVariation>& instance()
{
    static QPointer<wndColourVariation> window;
    return window;
}
}

wndColourVariation* wndColourVariation::Get()
{
    if (!instance())
        instance() = new wndColourVariation();
    return instance();
}

wndColourVariation* wndColourVariation::Existing() { return instance(); }

wndColourVariation::wndColourVariation()
    : PlaceholderToolWindow(QStringLiteral("wndColourVariation"), QStringLiteral("Farbvariation"), QSize(1022, 558),
                            mnuColVariation::Get(), QStringLiteral("tool22"), QStringLiteral("farbvariation.htm"))
{
}
