#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/mnu3DSpace.h"

#include <QPointer>

namespace {
QPointer<wnd3DColourSpace>& instance()
{
    static QPointer<wnd3DColourSpace> window;
    return window;
}
}

wnd3DColourSpace* wnd3DColourSpace::Get()
{
    if (!instance())
        instance() = new wnd3DColourSpace();
    return instance();
}

wnd3DColourSpace* wnd3DColourSpace::Existing() { return instance(); }

wnd3DColourSpace::wnd3DColourSpace()
    : PlaceholderToolWindow(QStringLiteral("wnd3DColourSpace"), QStringLiteral("3D Farbraum"), QSize(1024, 730),
                            mnu3DSpace::Get(), QStringLiteral("tool72"), QStringLiteral("3dfarbraum.htm"))
{
}
