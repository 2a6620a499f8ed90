#include "designer/wndColourDesigner.h"
#include "designer/mnuColourDesigner.h"
#include "platform/dialogs/SharedMenus.h"
#include <QCloseEvent>

#include <QPointer>

namespace {
QPointer<wndColourDesigner>& instance()
{
    static QPointer<wndColourDesigner> window;
    return window;
}
}

wndColourDesigner* wndColourDesigner::Get()
{
    if (!instance())
        instance() = new wndColourDesigner();
    return instance();
}

wndColourDesigner* wndColourDesigner::Existing() { return instance(); }

wndColourDesigner::wndColourDesigner()
    : PlaceholderToolWindow(QStringLiteral("wndColourDesigner"), QStringLiteral("ColourDesigner"), QSize(965, 540),
                            mnuColourDesigner::Get(), QStringLiteral("toolb2"), QStringLiteral("colourdesigner.htm"))
{
}

void wndColourDesigner::closeEvent(QCloseEvent* e)
{
    PlaceholderToolWindow::closeEvent(e);
    if (ShellHooks::ShowPalette)
        ShellHooks::ShowPalette();
}
