#include "mood/MoodDrawing.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace MoodDrawing {

namespace {

constexpr double kDegree = 0.01745329252;
constexpr double kTurn = 6.2831853072;

// The unit square's point in pixels of a canvas: x from -1 (left edge) to 1 (right edge),
// y from -1 (bottom edge) to 1 (top edge).
struct UnitToPixels {
    double w, h;
    QPointF operator()(double x, double y) const { return QPointF((x + 1) * w / 2, (1 - y) * h / 2); }
    QPolygonF operator()(const QPolygonF& unit) const
    {
        QPolygonF px;
        px.reserve(unit.size());
        for (const QPointF& p : unit)
            px << (*this)(p.x(), p.y());
        return px;
    }
};

void fillPolygon(QPainter& g, const QPolygonF& pixels, QRgb colour)
{
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgb(colour));
    g.drawPolygon(pixels);
}

// A one-pixel line straight into a 32-bit image, for the moiré's thousand lines: drawing
// them one by one through QPainter, each with its own pen, costs more than a frame. The line
// takes the pixel under each point of a walk in steps of at most one pixel along both axes;
// later lines cover earlier ones.
void plotLine(QImage& img, QPointF a, QPointF b, QRgb colour)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const int steps = std::max(1, int(std::ceil(std::max(std::abs(dx), std::abs(dy)))));
    // 16.16 fixed point; the arithmetic shift takes the floor also left of and above the
    // image. Coordinates stay far inside its range: the lines span the canvas.
    constexpr double one = 65536.0;
    const qint64 fx = qint64(std::floor(a.x() * one)), fy = qint64(std::floor(a.y() * one));
    const qint64 sx = qint64(std::floor(dx / steps * one)), sy = qint64(std::floor(dy / steps * one));
    const qint64 w = img.width(), h = img.height();
    const qsizetype stride = img.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
    const QRgb opaque = colour | 0xFF000000u;
    for (qint64 i = 0; i <= steps; ++i) {
        const qint64 x = (fx + sx * i) >> 16, y = (fy + sy * i) >> 16;
        if (x >= 0 && y >= 0 && x < w && y < h)
            bits[y * stride + x] = opaque;
    }
}

// The image the painter draws on, when the lines can go straight into its pixels.
QImage* directImage(QPainter& g)
{
    auto* img = dynamic_cast<QImage*>(g.device());
    if (!img || !g.transform().isIdentity())
        return nullptr;
    const QImage::Format f = img->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ? img : nullptr;
}

void drawLine(QPainter& g, QImage* direct, QPointF a, QPointF b, QRgb colour)
{
    if (direct) {
        plotLine(*direct, a, b, colour);
        return;
    }
    g.setPen(QPen(QColor::fromRgb(colour), 0));
    g.drawLine(QLineF(a, b));
}

QPolygonF quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return QPolygonF{QPointF(x0, y0), QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)};
}

}

QPolygonF Arc(double cx, double cy, double rx, double ry, double startDegrees, double sweepDegrees, int segments)
{
    const int k = std::max(1, segments);
    const double start = startDegrees * kDegree;
    const double step = (sweepDegrees / k) * kDegree;
    QPolygonF fan;
    fan.reserve(k + 2);
    fan << QPointF(cx, cy);
    for (int j = 0; j <= k; ++j) {
        const double a = start + step * j;
        fan << QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return fan;
}

QPolygonF Circle(double cx, double cy, double rx, double ry, int segments)
{
    const int k = std::max(1, segments);
    const double step = kTurn / k;
    QPolygonF outline;
    outline.reserve(k);
    for (int j = 0; j < k; ++j) {
        const double a = step * j;
        outline << QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return outline;
}

QPointF DiscRadii(QSize size, int n, int i)
{
    const double W = size.width(), H = size.height();
    const double rx0 = std::min(H / W * 0.92, 0.92), ry0 = std::min(W / H * 0.92, 0.92);
    const double mx = std::min(H / W * 0.08, 0.08), my = std::min(W / H * 0.08, 0.08);
    const double sx = 2 * rx0 / n, sy = 2 * ry0 / n;
    return QPointF(rx0 - (sx * i / 2 - mx), ry0 - (sy * i / 2 - my));
}

QPointF PieRadii(QSize size)
{
    const double W = size.width(), H = size.height();
    return QPointF(std::min(H / W * 0.99, 0.99), std::min(W / H * 0.99, 0.99));
}

int PieSegments(int n)
{
    return std::max(1, int(360.0 / n / 2));
}

void DrawTheMood(QPainter& g, QSize size, const QVector<QRgb>& colours, int moodType)
{
    const int n = int(colours.size());
    if (size.isEmpty())
        return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    const UnitToPixels px{double(size.width()), double(size.height())};
    const double d = n > 0 ? 2.0 / n : 0;
    if (n > 0) {
        switch (moodType) {
        case 0:
            for (int i = 0; i < n; ++i)
                fillPolygon(g, px(quad(-1, 1 - d * i, -1, 1 - d * (i + 1), 1, 1 - d * (i + 1), 1, 1 - d * i)),
                            colours[i]);
            break;
        case 1:
            for (int i = 0; i < n; ++i)
                fillPolygon(g, px(quad(-1 + d * i, -1, -1 + d * (i + 1), -1, -1 + d * (i + 1), 1, -1 + d * i, 1)),
                            colours[i]);
            break;
        case 2:
            for (int i = 0; i < n; ++i) {
                const double t = d * i / 2;
                fillPolygon(g, px(quad(-1 + t, -1 + t, -1 + t, 1 - t, 1 - t, 1 - t, 1 - t, -1 + t)), colours[i]);
            }
            break;
        case 3:
            for (int i = 0; i < n; ++i) {
                const QPointF r = DiscRadii(size, n, i);
                fillPolygon(g, px(Circle(0, 0, r.x(), r.y(), 180)), colours[i]);
            }
            break;
        case 4: {
            const QPointF r = PieRadii(size);
            const double S = 360.0 / n;
            const int segments = PieSegments(n);
            for (int i = 0; i < n; ++i)
                fillPolygon(g, px(Arc(0, 0, r.x(), r.y(), i * S, S, segments)), colours[i]);
            break;
        }
        case 5: {
            QImage* direct = directImage(g);
            int m = 0;
            for (double o = -1; o <= 1; o += MoireStep) {
                drawLine(g, direct, px(-o, -1), px(o, 1), colours[m]);
                drawLine(g, direct, px(-1, o), px(1, -o), colours[m]);
                if (++m >= n)
                    m = 0;
            }
            break;
        }
        default: break;
        }
    }
    // The frame line runs along the last pixel row and column, where it shows.
    const double right = size.width() - 1, bottom = size.height() - 1;
    g.setPen(QPen(QColor(FrameGrey, FrameGrey, FrameGrey), 0));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(QPolygonF{QPointF(0, bottom), QPointF(right, bottom), QPointF(right, 0)});
    g.restore();
}

void DrawNoColors(QPainter& g, QSize size)
{
    if (size.isEmpty())
        return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    const UnitToPixels px{double(size.width()), double(size.height())};
    fillPolygon(g, px(quad(-1, -1, -1, 1, 1, 1, 1, -1)), QColor::fromRgbF(0.85f, 0.85f, 0.85f).rgb());
    g.setPen(QPen(QColor::fromRgbF(0.95f, 0.95f, 0.95f), 0));
    g.drawLine(QLineF(px(-1, -1), px(1, 1)));
    g.drawLine(QLineF(px(-1, 1), px(1, -1)));
    g.restore();
}

void Draw(QPainter& g, QSize size, const QVector<QRgb>& colours, int moodType)
{
    if (colours.isEmpty())
        DrawNoColors(g, size);
    else
        DrawTheMood(g, size, colours, moodType);
}

QImage GetPDFPicture(const QVector<QRgb>& colours, int moodType)
{
    QImage result(PictureSide, PictureSide, QImage::Format_ARGB32);
    result.fill(Qt::white);
    const int n = int(colours.size());
    const int v = n > 0 ? PictureSide / n : 0;
    if (v == 0 || moodType < 0 || moodType > 5)
        return result;
    const int p = n * v;
    const double M = p / 2.0;
    const double L = kTurn / n;
    QImage inner(p, p, QImage::Format_ARGB32);
    inner.fill(Qt::white);
    {
        QPainter g(&inner);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setPen(Qt::NoPen);
        auto colour = [&](int i) { return QColor::fromRgb(colours[i % n]); };
        switch (moodType) {
        case 0:
            for (int i = 0; i < n; ++i)
                g.fillRect(QRect(0, v * i, p, v), colour(i));
            break;
        case 1:
            for (int i = 0; i < n; ++i)
                g.fillRect(QRect(v * i, 0, v, p), colour(i));
            break;
        case 2:
            for (int i = 0; i < n; ++i) {
                const int h = v * i;
                g.fillRect(QRect(h / 2, h / 2, p - h, p - h), colour(i));
            }
            break;
        case 3:
            for (int i = 0; i < n; ++i) {
                const int h = v * i;
                g.setBrush(colour(i));
                g.drawEllipse(QRect(h / 2, h / 2, p - h, p - h));
            }
            break;
        case 4: {
            // Each slice is the sector between its two radii, reaching past the picture's
            // corners; the disc is cut out below and the radii drawn white on top, so every
            // slice edge shows as one white pixel line. Slices run clockwise from 3 o'clock
            // because y grows downwards.
            const QPointF centre(M, M);
            auto far = [&](double a) { return QPointF(M + 3 * M * std::cos(a), M + 3 * M * std::sin(a)); };
            for (int i = 0; i < n; ++i) {
                QPolygonF sector{centre};
                const int steps = std::max(2, int(std::ceil(L / (kTurn / 32))));
                for (int j = 0; j <= steps; ++j)
                    sector << far(L * i + L * j / steps);
                g.setBrush(colour(i));
                g.drawPolygon(sector);
            }
            for (int y = 0; y < p; ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(inner.scanLine(y));
                const double dy = y + 0.5 - M;
                for (int x = 0; x < p; ++x) {
                    const double dx = x + 0.5 - M;
                    if (dx * dx + dy * dy > M * M)
                        row[x] = qRgba(255, 255, 255, 0);
                }
            }
            // On pixel centres, so that a radius along a pixel row or column takes one row
            // or column whichever way it points.
            const QPointF half(0.5, 0.5);
            g.setPen(QPen(Qt::white, 0));
            for (int i = 0; i < n; ++i)
                g.drawLine(QLineF(centre + half, far(L * (i + 1)) + half));
            break;
        }
        case 5: {
            QImage* direct = directImage(g);
            for (int i = 0; i <= p; ++i) {
                drawLine(g, direct, QPointF(0, i), QPointF(p, p - i), colours[i % n]);
                drawLine(g, direct, QPointF(i, 0), QPointF(p - i, p), colours[i % n]);
            }
            break;
        }
        default: break;
        }
    }
    QPainter g(&result);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.drawImage(QRect(0, 0, PictureSide, PictureSide), inner);
    return result;
}

}
