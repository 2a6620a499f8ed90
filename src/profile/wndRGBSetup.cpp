#include "profile/wndRGBSetup.h"

#include <QPointer>

namespace {
QPointer<wndRGBSetup>& instance()
{
    static QPointer<wndRGBSetup> window;
    return window;
}
}

wndRGBSetup* wndRGBSetup::Get()
{
    if (!instance())
        instance() = new wndRGBSetup();
    return instance();
}

wndRGBSetup* wndRGBSetup::Existing() { return instance(); }

wndRGBSetup::wndRGBSetup()
    : PlaceholderToolWindow(QStringLiteral("wndRGBSetup"), QStringLiteral("RGB Einstellungen"), QSize(322, 345), nullptr,
                            QString(), QStringLiteral("rgbeinstellungen.htm"))
{
    setWindowTitle(QStringLiteral("RGB Einstellungen"));
}
