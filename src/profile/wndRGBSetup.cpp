/*
 * Builds the one "RGB Einstellungen" window as a placeholder tool window of 322 by 345.
 */
#include "profile/wndRGBSetup.h"

wndRGBSetup::wndRGBSetup()
    : PlaceholderToolWindow(QStringLiteral("wndRGBSetup"), QStringLiteral("RGB Einstellungen"), QSize(322, 345), nullptr,
                            QString(), QStringLiteral("rgbsettings.htm"))
{
    setWindowTitle(QStringLiteral("RGB Einstellungen"));
}
