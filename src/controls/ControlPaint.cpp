#include "controls/ControlPaint.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QMenu>
#include <QPalette>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace ControlPaint {

namespace {
QImage scaledImage(int w, int h, qreal dpr, QImage::Format format)
{
    if (w <= 0 || h <= 0)
        return {};
    if (!(dpr > 0))
        dpr = 1;
    QImage img(qCeil(w * dpr), qCeil(h * dpr), format);
    img.setDevicePixelRatio(dpr);
    return img;
}
}

MaskedPicture::MaskedPicture(int w, int h, qreal dpr)
{
    pic = scaledImage(w, h, dpr, QImage::Format_RGB32);
    if (pic.isNull())
        return;
    pic.fill(Qt::white);
    mask = scaledImage(w, h, dpr, QImage::Format_RGB32);
    mask.fill(Qt::white);
}

QImage newImage(const QWidget* widget, int w, int h, QImage::Format format)
{
    return scaledImage(w, h, widget ? widget->devicePixelRatioF() : 1.0, format);
}

QImage MaskedPicture::composed() const
{
    if (pic.isNull())
        return {};
    const bool hasMask = !mask.isNull() && mask.size() == pic.size();
    const bool greyBytes = hasMask && mask.format() == QImage::Format_Grayscale8;
    // The grey level of mask pixel x on a row.
    const auto grey = [greyBytes](const uchar* row, int x) {
        return greyBytes ? int(row[x]) : qGray(reinterpret_cast<const QRgb*>(row)[x]);
    };
    if (pic.format() == QImage::Format_RGB32 && (!hasMask || greyBytes || mask.format() == QImage::Format_RGB32)) {
        // Opaque colours (as every picture made here has): each pixel takes its alpha and is
        // premultiplied in one pass. Most mask pixels are white or black: an opaque pixel stays
        // as it is and a clear one is zero, exactly what premultiplying gives them.
        QImage out(pic.size(), QImage::Format_ARGB32_Premultiplied);
        const int w = out.width();
        const auto masked = [](QRgb c, int g) {
            return g == 0 ? (c | 0xFF000000u) : g == 255 ? 0u : qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), 255 - g));
        };
        for (int y = 0; y < out.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
            if (!hasMask) {
                for (int x = 0; x < w; ++x)
                    to[x] = from[x] | 0xFF000000u;
            } else if (greyBytes) {
                const uchar* m = mask.constScanLine(y);
                for (int x = 0; x < w; ++x)
                    to[x] = masked(from[x], m[x]);
            } else {
                const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
                for (int x = 0; x < w; ++x)
                    to[x] = masked(from[x], qGray(m[x]));
            }
        }
        out.setDevicePixelRatio(pic.devicePixelRatio());
        return out;
    }
    QImage out = pic.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* m = hasMask ? mask.constScanLine(y) : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            const int a = m ? 255 - grey(m, x) : 255;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), a);
        }
    }
    out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(pic.devicePixelRatio());
    return out;
}

QImage GreyLevels(const QImage& mask)
{
    if (mask.isNull())
        return {};
    const QImage rgb = mask.format() == QImage::Format_RGB32 ? mask : mask.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            to[x] = uchar(qGray(from[x]));
    }
    out.setDevicePixelRatio(mask.devicePixelRatio());
    return out;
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

// The stretch that narrows text to fit in room (0: it fits unchanged), stepping down from the
// proportional estimate, or in few steps (see NarrowedInFewSteps).
int chooseStretch(QFont f, const QString& text, double room, bool fewSteps)
{
    const double wide = QFontMetricsF(f).horizontalAdvance(text);
    if (wide <= room || room <= 0)
        return 0;
    const auto fits = [&](int stretch) {
        f.setStretch(stretch);
        return QFontMetricsF(f).horizontalAdvance(text) <= room;
    };
    // Narrowed glyphs round their advances: the estimate may still be too wide.
    const int estimate = std::max(80, int(std::floor(100 * room / wide)));
    int from = estimate;
    if (fewSteps && estimate > 80) {
        f.setStretch(estimate);
        const double there = QFontMetricsF(f).horizontalAdvance(text);
        if (there <= room)
            return estimate;
        // Where the width measured at the estimate would fit; from there up while it fits.
        int guess = std::clamp(int(std::floor(estimate * room / there)), 80, estimate - 1);
        if (fits(guess)) {
            while (guess + 1 < estimate && fits(guess + 1))
                ++guess;
            return guess;
        }
        from = guess - 1;
    }
    for (int stretch = from; stretch >= 80; --stretch)
        if (fits(stretch))
            return stretch;
    return 80;
}

// Each stretch tried loads a font of its own, which costs far more than the measuring: the
// answer for a font, text and room is kept (buttons ask again at every face they draw).
QFont narrowed(QFont f, const QString& text, double room, bool fewSteps)
{
    static QHash<QString, int> stretches;
    const QString key = QChar(fewSteps ? u'q' : u's') + f.key() + QChar(0x1F) + QString::number(room, 'g', 17) +
                        QChar(0x1F) + text;
    auto known = stretches.constFind(key);
    if (known == stretches.constEnd()) {
        if (stretches.size() >= 4096)
            stretches.clear();
        known = stretches.insert(key, chooseStretch(f, text, room, fewSteps));
    }
    if (*known > 0)
        f.setStretch(*known);
    return f;
}

}

QFont Narrowed(QFont f, const QString& text, double room)
{
    return narrowed(std::move(f), text, room, false);
}

QFont NarrowedInFewSteps(QFont f, const QString& text, double room)
{
    return narrowed(std::move(f), text, room, true);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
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
