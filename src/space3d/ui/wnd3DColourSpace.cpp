#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/mnu3DSpace.h"

wnd3DColourSpace::wnd3DColourSpace()
    : PlaceholderToolWindow(QStringLiteral("wnd3DColourSpace"), QStringLiteral("3D Farbraum"), QSize(1024, 730),
                            mnu3DSpace::Get(), QStringLiteral("tool72"), QStringLiteral("3dcolourspace.htm"))
{
}
