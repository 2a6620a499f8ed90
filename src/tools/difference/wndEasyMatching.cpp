#include "tools/difference/wndEasyMatching.h"

#include <QPointer>

namespace {
QPointer<wndEasyMatching>& instance()
{
    static QPointer<wndEasyMatching> window;
    return window;
}
}

wndEasyMatching* wndEasyMatching::Get()
{
    if (!instance())
        instance() = new wndEasyMatching();
    return instance();
}

wndEasyMatching* wndEasyMatching::Existing() { return instance(); }

wndEasyMatching::wndEasyMatching()
    : PlaceholderToolWindow(QStringLiteral("wndEasyMatching"), QStringLiteral("Easy Matching"), QSize(800, 601),
                            nullptr, QStringLiteral("tool32"), QStringLiteral("easymatching.htm"))
{
}
