#include "tools/values/wndColourValues.h"
#include "tools/values/mnuColval.h"

#include <QPointer>

namespace {
QPointer<wndColourValues>& instance()
{
    static QPointer<wndColourValues> window;
    return window;
}
}

wndColourValues* wndColourValues::Get()
{
    if (!instance())
        instance() = new wndColourValues();
    return instance();
}

wndColourValues* wndColourValues::Existing() { return instance(); }

wndColourValues::wndColourValues()
    : PlaceholderToolWindow(QStringLiteral("wndColourValues"), QStringLiteral("Farbwerte"), QSize(481, 509),
                            mnuColval::Get(), QStringLiteral("tool12"), QStringLiteral("farbwerte.htm"))
{
}
