#include "tools/difference/wndColourDifference.h"
#include "tools/difference/mnuDifference.h"

#include <QPointer>

namespace {
QPointer<wndColourDifference>& instance()
{
    static QPointer<wndColourDifference> window;
    return window;
}
}

wndColourDifference* wndColourDifference::Get()
{
    if (!instance())
        instance() = new wndColourDifference();
    return instance();
}

wndColourDifference* wndColourDifference::Existing() { return instance(); }

wndColourDifference::wndColourDifference()
    : PlaceholderToolWindow(QStringLiteral("wndColourDifference"), QStringLiteral("Farbvergleich"), QSize(479, 491),
                            mnuDifference::Get(), QStringLiteral("tool42"), QStringLiteral("farbvergleich.htm"))
{
}
