#include "platform/pictures/PicturePainters.h"

namespace Pictures::Painters {

QImage ShellPicture(const QString& name)
{
    Q_UNUSED(name);
    return {};
}

}
