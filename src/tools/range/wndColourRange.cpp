#include "tools/range/wndColourRange.h"
#include "tools/range/mnuColRange.h"

#include <QPointer>

namespace {
QPointer<wndColourRange>& instance()
{
    static QPointer<wndColourRange> window;
    return window;
}
}

wndColourRange* wndColourRange::Get()
{
    if (!instance())
        instance() = new wndColourRange();
    return instance();
}

wndColourRange* wndColourRange::Existing() { return instance(); }

wndColourRange::wndColourRange()
    : PlaceholderToolWindow(QStringLiteral("wndColourRange"), QStringLiteral("Farbbereich"), QSize(410, 524),
                            mnuColRange::Get(), QStringLiteral("tool82"), QStringLiteral("farbbereich.htm"))
{
}
