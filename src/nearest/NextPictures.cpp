#include "nearest/NextPictures.h"

#include "platform/pictures/ColourChip.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>
#include <vector>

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

namespace {
constexpr int DiscW = 450, DiscH = 900;
}

// The picture's rectangle less the outer circle (radius 448 about 0, 450), as one polygon:
// the rectangle's corners, then the circle's right half from bottom to top. Each of its two
// quarter arcs is the cubic curve an ellipse path is made of, sampled at 64 points spaced
// evenly in the curve's parameter. That is the outline a path subtraction of the circle from
// the rectangle gives, point for point, without the cost of the general path clipping.
QPainterPath OutsideOfDisc()
{
    QPainterPath circle;
    circle.addEllipse(QRectF(-448, 2, 896, 896));
    // The circle's path starts at its right end and runs through the bottom, the left end and
    // the top back to the right: its first and last curves form the right half.
    const auto at = [&circle](int i) { return QPointF(circle.elementAt(i).x, circle.elementAt(i).y); };
    const auto curvePoint = [](const std::array<QPointF, 4>& c, qreal t) {
        const qreal u = 1 - t;
        const auto along = [u, t](qreal p1, qreal p2, qreal p3, qreal p4) {
            qreal a = p1 * u + p2 * t;
            qreal b = p2 * u + p3 * t;
            const qreal c = p3 * u + p4 * t;
            a = a * u + b * t;
            b = b * u + c * t;
            return a * u + b * t;
        };
        return QPointF(along(c[0].x(), c[1].x(), c[2].x(), c[3].x()), along(c[0].y(), c[1].y(), c[2].y(), c[3].y()));
    };
    const std::array<QPointF, 4> lowerRight{at(0), at(1), at(2), at(3)};
    const std::array<QPointF, 4> upperRight{at(9), at(10), at(11), at(12)};
    constexpr int Samples = 64;
    const qreal step = qreal(1) / (Samples - 1);
    QPolygonF outline;
    outline.reserve(2 * Samples + 4);
    outline << QPointF(0, 0) << QPointF(DiscW, 0) << QPointF(DiscW, DiscH) << QPointF(0, DiscH) << lowerRight[3];
    for (int k = Samples - 2; k >= 1; --k)
        outline << curvePoint(lowerRight, k * step);
    outline << lowerRight[0];
    for (int k = Samples - 2; k >= 1; --k)
        outline << curvePoint(upperRight, k * step);
    outline << upperRight[0] << QPointF(0, 0);
    QPainterPath outside;
    outside.addPolygon(outline);
    return outside;
}

namespace {

// Draws the half-disc's geometry with the given colours, in the coordinates of the
// 450 x 900 picture (the painter's transform maps them onto another size).
void drawHalfDisc(QPainter& g, const std::array<QColor, 3>& results, const QColor& input, bool optimum)
{
    // 450 - 0.5773 * 450 and 450 + 0.5773 * 450, fraction dropped.
    const int upperEnd = int(450 - 0.5773 * 450);
    const int lowerEnd = int(450 + 0.5773 * 450);

    g.fillRect(0, 0, DiscW, DiscH, Qt::white);
    g.setPen(Qt::NoPen);

    if (optimum) {
        g.fillRect(0, 0, DiscW, DiscH, results[0]);
    } else {
        g.setBrush(results[0]);
        g.drawPolygon(QPolygon({QPoint(0, 0), QPoint(DiscW, 0), QPoint(DiscW, upperEnd), QPoint(0, 450)}));
        g.setBrush(results[1]);
        g.drawPolygon(QPolygon({QPoint(0, 450), QPoint(DiscW, upperEnd), QPoint(DiscW, lowerEnd)}));
        g.setBrush(results[2]);
        g.drawPolygon(QPolygon({QPoint(0, 450), QPoint(DiscW, lowerEnd), QPoint(DiscW, DiscH), QPoint(0, DiscH)}));
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(Qt::white, 1));
        g.drawLine(0, 450, DiscW, upperEnd);
        g.drawLine(0, 450, DiscW, lowerEnd);
    }

    // Inner half-disc in the input colour with a white rim.
    g.setPen(Qt::NoPen);
    g.setBrush(input);
    g.drawEllipse(QRect(-225, 225, 450, 450));
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::white, 1));
    g.drawEllipse(QRect(-225, 225, 450, 450));

    // Everything outside the outer circle (radius 448 about 0, 450) becomes white. The shape is
    // the same for every drawing: it is made once per thread (drawing a path fills caches
    // inside it, so threads do not share one).
    thread_local const QPainterPath outsideDisc = OutsideOfDisc();
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawPath(outsideDisc);
}

// The 450 x 900 picture. Nothing is antialiased, so every pixel takes exactly one of the
// five colours: which one depends only on the geometry, never on the colours themselves.
void drawHalfDisc(QImage& p, const std::array<QColor, 3>& results, const QColor& input, bool optimum)
{
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    drawHalfDisc(g, results, input, optimum);
}

// The half-disc as runs of one colour per row: colour 0 to 2 the results, 3 the
// input, 4 white. Worked out once per form by drawing it with five key colours.
struct Run {
    int16_t row, start, length;
    uint8_t colour;
};

std::vector<Run> discRuns(bool optimum)
{
    const QRgb keys[5] = {qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(4, 0, 0), qRgb(255, 255, 255)};
    QImage p(DiscW, DiscH, QImage::Format_RGB32);
    drawHalfDisc(p, {QColor(keys[0]), QColor(keys[1]), QColor(keys[2])}, QColor(keys[3]), optimum);
    std::vector<Run> runs;
    for (int y = 0; y < DiscH; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        for (int x = 0; x < DiscW;) {
            const QRgb v = line[x] | 0xFF000000u;
            int end = x + 1;
            while (end < DiscW && (line[end] | 0xFF000000u) == v) ++end;
            const auto at = std::find(std::begin(keys), std::end(keys), v);
            runs.push_back({int16_t(y), int16_t(x), int16_t(end - x), uint8_t(at - std::begin(keys))});
            x = end;
        }
    }
    return runs;
}

const std::vector<Run>& runsFor(bool optimum)
{
    static const std::vector<Run> three = discRuns(false);
    static const std::vector<Run> single = discRuns(true);
    return optimum ? single : three;
}

}

void HalfDisc(QImage& into, const std::array<QColor, 3>& results, const QColor& input, bool optimum)
{
    if (into.size() != QSize(DiscW, DiscH) || into.format() != QImage::Format_RGB32)
        into = QImage(DiscW, DiscH, QImage::Format_RGB32);
    const bool opaque = results[0].alpha() == 255 && results[1].alpha() == 255 && results[2].alpha() == 255
                        && input.alpha() == 255;
    if (!opaque) {
        // A see-through colour mixes with what lies below it: only drawing gives that.
        drawHalfDisc(into, results, input, optimum);
        return;
    }
    const QRgb colours[5] = {results[0].rgb(), results[1].rgb(), results[2].rgb(), input.rgb(), qRgb(255, 255, 255)};
    uchar* bits = into.bits();
    const qsizetype stride = into.bytesPerLine();
    for (const Run& r : runsFor(optimum)) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + r.row * stride);
        std::fill_n(line + r.start, r.length, colours[r.colour]);
    }
}

void HalfDisc(QPainter& g, const QRectF& target, const std::array<QColor, 3>& results, const QColor& input, bool optimum)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.translate(target.topLeft());
    g.scale(target.width() / DiscW, target.height() / DiscH);
    drawHalfDisc(g, results, input, optimum);
    g.restore();
}

QImage HalfDisc(const std::array<QColor, 3>& results, const QColor& input, bool optimum)
{
    QImage p;
    HalfDisc(p, results, input, optimum);
    return p;
}

QImage Chip(const QColor& colour, int format, const QString& name, const QString& second)
{
    if (format <= 0) return ColourChip::Build(colour, std::nullopt);
    QStringList lines;
    if (format == 2 || format == 3) lines << second;
    else if (format == 4) lines << FirstLine(second) << SecondLine(second);
    return ColourChip::Build(colour, name, lines);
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
