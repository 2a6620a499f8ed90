#include "tools/difference/wndEasyMatching.h"

wndEasyMatching::wndEasyMatching()
    : PlaceholderToolWindow(QStringLiteral("wndEasyMatching"), QStringLiteral("Easy Matching"), QSize(800, 601),
                            nullptr, QStringLiteral("tool32"), QStringLiteral("easymatching.htm"))
{
}
