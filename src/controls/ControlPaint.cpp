#include "controls/ControlPaint.h"

#include <QApplication>
#include <QMenu>

namespace ControlPaint {

MaskedPicture::MaskedPicture(int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    pic = QImage(w, h, QImage::Format_RGB32);
    pic.fill(Qt::white);
    mask = QImage(w, h, QImage::Format_RGB32);
    mask.fill(Qt::white);
}

QImage MaskedPicture::composed() const
{
    if (pic.isNull())
        return {};
    QImage out = pic.convertToFormat(QImage::Format_ARGB32);
    const bool hasMask = !mask.isNull() && mask.size() == pic.size();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* m = hasMask ? reinterpret_cast<const QRgb*>(mask.constScanLine(y)) : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            const int a = m ? 255 - qGray(m[x]) : 255;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), a);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QFont font(const QString& name, int size, bool bold)
{
    QFont f = QApplication::font();
    if (!name.isEmpty() && name != QLatin1String("System"))
        f.setFamily(name);
    f.setPixelSize(size > 0 ? size : 10);
    f.setBold(bold);
    return f;
}

namespace {
MenuRunner& runner()
{
    static MenuRunner r;
    return r;
}
}

QAction* execMenu(QMenu& menu, const QPoint& globalPos)
{
    if (runner())
        return runner()(menu);
    return menu.exec(globalPos);
}

void setMenuRunner(MenuRunner r) { runner() = std::move(r); }

}
