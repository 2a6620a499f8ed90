#include "platform/pictures/PicturePainters.h"

namespace Pictures::Painters {

QImage ControlPicture(const QString& name)
{
    Q_UNUSED(name);
    return {};
}

}
