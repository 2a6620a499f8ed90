#include "nearest/NextPictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace NextPictures {

QString FirstLine(const QString& text)
{
    const qsizetype at = text.indexOf(LineEnd);
    return at < 0 ? text : text.left(at);
}

QString SecondLine(const QString& text)
{
    const qsizetype at = text.indexOf(LineEnd);
    if (at < 0) return QString();
    const QString rest = text.mid(at + LineEnd.size());
    return FirstLine(rest);
}

QFont SystemFont(bool bold)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(10);
    f.setBold(bold);
    return f;
}

QImage HalfDisc(const std::array<QColor, 3>& results, const QColor& input, bool optimum)
{
    constexpr int W = 450, H = 900;
    // 450 - 0.5773 * 450 and 450 + 0.5773 * 450, fraction dropped.
    const int upperEnd = int(450 - 0.5773 * 450);
    const int lowerEnd = int(450 + 0.5773 * 450);

    QImage p(W, H, QImage::Format_RGB32);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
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

    // Inner half-disc in the input colour with a white rim.
    g.setPen(Qt::NoPen);
    g.setBrush(input);
    g.drawEllipse(QRect(-225, 225, 450, 450));
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::white, 1));
    g.drawEllipse(QRect(-225, 225, 450, 450));

    // Everything outside the outer circle (radius 448 about 0, 450) becomes white.
    QPainterPath outside;
    outside.addRect(0, 0, W, H);
    QPainterPath disc;
    disc.addEllipse(QRectF(-448, 2, 896, 896));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawPath(outside.subtracted(disc));
    g.end();
    return p;
}

QImage Chip(const QColor& colour, int format, const QString& name, const QString& second)
{
    QImage chip(200, 100, QImage::Format_RGB32);
    chip.fill(colour);
    if (format <= 0) return chip;

    QPainter g(&chip);
    g.setFont(SystemFont());
    g.fillRect(2, 2, 196, 15, Qt::white);
    if (format == 4) g.fillRect(2, 72, 196, 26, Qt::white);
    else if (format == 2 || format == 3) g.fillRect(2, 83, 196, 15, Qt::white);
    g.setPen(Qt::black);
    g.drawText(QPoint(4, 13), name);
    if (format == 2 || format == 3) {
        g.drawText(QPoint(4, 93), second);
    } else if (format == 4) {
        const int step = QFontMetrics(g.font()).lineSpacing();
        g.drawText(QPoint(4, 82), FirstLine(second));
        g.drawText(QPoint(4, 82 + step), SecondLine(second));
    }
    g.end();
    return chip;
}

QImage Sample(const QColor& colour)
{
    QImage s(60, 60, QImage::Format_ARGB32_Premultiplied);
    s.fill(Qt::transparent);
    QPainter g(&s);
    g.setRenderHint(QPainter::Antialiasing, false);
    // The mask: only the circle of the sample shows.
    QPainterPath round;
    round.addEllipse(QRectF(0, 0, 60, 60));
    g.setClipPath(round);
    g.fillRect(0, 0, 60, 60, QColor(0x7F, 0x7F, 0x7F));
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QRect(4, 4, 52, 52));
    g.end();
    return s;
}

}
