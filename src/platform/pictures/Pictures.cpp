#include "platform/pictures/Pictures.h"
#include "platform/pictures/PicturePainters.h"

#include <QHash>
#include <QMutex>

namespace Pictures {

QImage Get(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    const QImage img = Make(name);
    cache.insert(name, img);
    return img;
}

QImage Make(const QString& name)
{
    QImage img = Painters::ShellPicture(name);
    if (img.isNull())
        img = Painters::ControlPicture(name);
    if (img.isNull())
        img = Painters::ToolPicture(name);
    if (img.isNull())
        img = Painters::Space3DPicture(name);
    if (img.isNull())
        img = Painters::VariationPicture(name);
    return img;
}

QPixmap GetPixmap(const QString& name) { return QPixmap::fromImage(Get(name)); }

namespace Style {
QColor Background() { return QColor(0x2B, 0x2E, 0x33); }
QColor Face() { return QColor(0x3A, 0x3F, 0x46); }
QColor FacePressed() { return QColor(0x24, 0x27, 0x2C); }
QColor FaceHover() { return QColor(0x4A, 0x51, 0x5A); }
QColor FaceSelected() { return QColor(0x2F, 0x6F, 0xB3); }
QColor Ink() { return QColor(0xEC, 0xEE, 0xF1); }
QColor Accent() { return QColor(0x4C, 0x9A, 0xE8); }
}

}
