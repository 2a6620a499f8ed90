#include "designer/DesignerGlobals.h"

namespace DesignerGlobals {
QString ImgFolder;
QString MskFolder;
QString ThbFolder;
QColor PaintBackgroundColor(0, 0, 0);
}
