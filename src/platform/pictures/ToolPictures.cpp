#include "platform/pictures/PicturePainters.h"

namespace Pictures::Painters {

QImage ToolPicture(const QString& name)
{
    Q_UNUSED(name);
    return {};
}

}
