#include "profile/wndRGBSetup.h"

wndRGBSetup::wndRGBSetup()
    : PlaceholderToolWindow(QStringLiteral("wndRGBSetup"), QStringLiteral("RGB Einstellungen"), QSize(322, 345), nullptr,
                            QString(), QStringLiteral("rgbeinstellungen.htm"))
{
    setWindowTitle(QStringLiteral("RGB Einstellungen"));
}
