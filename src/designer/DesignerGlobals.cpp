#include "designer/DesignerGlobals.h"

namespace DesignerGlobals {
QString ImgFolder;
QString MskFolder;
QString ThbFolder;
}
