/*
 * Builds the colour designer as a placeholder tool window with its fixed name, title, 965 x 540
 * size, menu and help page, and shows the palette again after it closes.
 */
#include "designer/wndColourDesigner.h"
#include "designer/mnuColourDesigner.h"
#include "platform/shell/SharedMenus.h"
#include <QCloseEvent>

wndColourDesigner::wndColourDesigner()
    : PlaceholderToolWindow(QStringLiteral("wndColourDesigner"), QStringLiteral("ColourDesigner"), QSize(965, 540),
                            mnuColourDesigner::Get(), QStringLiteral("toolb2"), QStringLiteral("colourdesigner.htm"))
{
}

void wndColourDesigner::closeEvent(QCloseEvent* e)
{
    PlaceholderToolWindow::closeEvent(e);
    // The hook is optional; when it is unset, closing does nothing more.
    if (ShellHooks::ShowPalette)
        ShellHooks::ShowPalette();
}
