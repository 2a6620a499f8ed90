#pragma once
// The nearest-colour pictures as they used to be drawn for every call, kept as the
// reference of the faster ways the program makes them now.
#include "nearest/NextPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace DrawnPictures {

// The half-disc's geometry in the 450 x 900 picture's coordinates, the white outside its
// circle made by subtracting the circle from the picture's rectangle.
inline void DrawGeometry(QPainter& g, const std::array<QColor, 3>& results, const QColor& in, bool optimum)
{
    constexpr int W = 450, H = 900;
    const int upperEnd = int(450 - 0.5773 * 450);
    const int lowerEnd = int(450 + 0.5773 * 450);
    g.fillRect(0, 0, W, H, Qt::white);
    g.setPen(Qt::NoPen);
    if (optimum) {
        g.fillRect(0, 0, W, H, results[0]);
    } else {
        g.setBrush(results[0]);
        g.drawPolygon(QPolygon({QPoint(0, 0), QPoint(W, 0), QPoint(W, upperEnd), QPoint(0, 450)}));
        g.setBrush(results[1]);
        g.drawPolygon(QPolygon({QPoint(0, 450), QPoint(W, upperEnd), QPoint(W, lowerEnd)}));
        g.setBrush(results[2]);
        g.drawPolygon(QPolygon({QPoint(0, 450), QPoint(W, lowerEnd), QPoint(W, H), QPoint(0, H)}));
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(Qt::white, 1));
        g.drawLine(0, 450, W, upperEnd);
        g.drawLine(0, 450, W, lowerEnd);
    }
    g.setPen(Qt::NoPen);
    g.setBrush(in);
    g.drawEllipse(QRect(-225, 225, 450, 450));
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::white, 1));
    g.drawEllipse(QRect(-225, 225, 450, 450));
    QPainterPath outside;
    outside.addRect(0, 0, W, H);
    QPainterPath disc;
    disc.addEllipse(QRectF(-448, 2, 896, 896));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawPath(outside.subtracted(disc));
}

inline QImage HalfDisc(const std::array<QColor, 3>& results, const QColor& in, bool optimum)
{
    QImage p(450, 900, QImage::Format_RGB32);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    DrawGeometry(g, results, in, optimum);
    g.end();
    return p;
}

// The half-disc drawn antialiased at the size it is shown, into target.
inline void ScaledHalfDisc(QPainter& g, const QRectF& target, const std::array<QColor, 3>& results, const QColor& in,
                           bool optimum)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.translate(target.topLeft());
    g.scale(target.width() / 450, target.height() / 900);
    DrawGeometry(g, results, in, optimum);
    g.restore();
}

// The panel's picture of a given size: the half-disc scaled into the right half of a
// circle, with the three samples over it in the optimum layout.
inline QImage PanelPicture(const QImage& disc, int w, int h, bool optimum, const std::array<QColor, 3>& samples)
{
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter g(&out);
    QPainterPath half;
    half.addEllipse(QRectF(-w, 0, h, h));
    g.setClipPath(half);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(QRect(0, 0, w, h), disc, QRect(0, 0, 450, 900));
    if (optimum) {
        static const QPoint at[3] = {QPoint(47, 30), QPoint(79, 87), QPoint(86, 154)};
        for (int i = 0; i < 3; ++i)
            g.drawImage(at[i], NextPictures::Sample(samples[std::size_t(i)]));
    }
    return out;
}

}
