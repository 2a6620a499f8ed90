#include "harmony/ui/HCanvas.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

#include <cmath>
#include <vector>

std::function<int()> HCanvas::DoubleClickInterval = [] { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); };
std::function<qint64()> HCanvas::Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };

namespace {

// The petal outline: the half-width curve y = 0.4x - 0.133333x^2 (length 3, greatest
// half-width 0.3 at 1.5), sampled every 0.01 as radius and angle from the centre.
struct Outline {
    static constexpr int xycount = 300;
    std::array<double, xycount + 1> rs{};
    std::array<double, xycount + 1> ts{};
    Outline()
    {
        double x = 0;
        for (int j = 0; j <= xycount; ++j) {
            const double y = -(4 * 0.3 / 9) * x * x + (4 * 0.3 / 3) * x;
            if (j > 0) {
                rs[static_cast<size_t>(j)] = std::sqrt(x * x + y * y);
                ts[static_cast<size_t>(j)] = std::acos(x / rs[static_cast<size_t>(j)]);
            }
            x += 0.01;
        }
    }
};

const Outline& outline()
{
    static const Outline o;
    return o;
}

QPointF Q(int j, double phi)
{
    const Outline& o = outline();
    const double r = o.rs[static_cast<size_t>(j)];
    const double t = phi + o.ts[static_cast<size_t>(j)];
    return QPointF(r * std::cos(t), r * std::sin(t));
}

QPolygonF arc(double phi)
{
    QPolygonF poly;
    for (int j = 0; j <= Outline::xycount; ++j)
        poly << Q(j, phi);
    return poly;
}

// The petal between two sides: out along the first, back along the second.
QPolygonF petalShape(const QPolygonF& first, const QPolygonF& second)
{
    QPolygonF poly = first;
    poly.reserve(first.size() + second.size());
    for (auto k = second.crbegin(); k != second.crend(); ++k)
        poly << *k;
    return poly;
}

QPolygonF petalShape(double a1, double a2)
{
    return petalShape(arc(a1), arc(a2));
}

QColor withAlpha(QColor c, double opacity)
{
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QPen pen(const QColor& c, double width)
{
    QPen p(c, width);
    p.setCosmetic(true);
    return p;
}

void lineStrip(QPainter& p, const QPolygonF& points, const QColor& c, double width)
{
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

bool trimOutside = true;

// The shape without the corners that lie, with the edges between them, wholly beyond one side
// of the picture: each such run of corners becomes one edge between its first and last corner.
// The petals reach three times as far as the picture, and the rasterizer walks every edge of a
// shape once for each band of rows it fills. What is drawn stays the same to the pixel: an edge
// beyond the right, top or bottom side touches no pixel of the picture, and edges beyond the
// left side add to each row's coverage only the rise between their ends, which the one edge
// keeps. The margin keeps clear of the pixels at the picture's sides.
QPolygonF withoutOutside(const QPolygonF& shape, const QTransform& toDevice, const QRectF& device)
{
    constexpr double margin = 4;
    const QRectF inner = device.adjusted(-margin, -margin, margin, margin);
    const auto sides = [&](const QPointF& corner) {
        const QPointF d = toDevice.map(corner);
        return (d.x() < inner.left() ? 1 : 0) | (d.x() > inner.right() ? 2 : 0) | (d.y() < inner.top() ? 4 : 0) |
               (d.y() > inner.bottom() ? 8 : 0);
    };
    QPolygonF kept;
    kept.reserve(shape.size());
    const qsizetype n = shape.size();
    qsizetype i = 0;
    while (i < n) {
        // The longest run from corner i that stays beyond one side all along.
        int common = sides(shape[i]);
        qsizetype end = i + 1;
        while (common && end < n) {
            const int next = common & sides(shape[end]);
            if (!next)
                break;
            common = next;
            ++end;
        }
        kept << shape[i];
        if (end - i >= 3)
            kept << shape[end - 1];
        else
            for (qsizetype k = i + 1; k < end; ++k)
                kept << shape[k];
        i = end;
    }
    return kept;
}

void fill(QPainter& p, const QPolygonF& shape, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (trimOutside && p.device())
        p.drawPolygon(withoutOutside(shape, p.deviceTransform(), QRectF(0, 0, p.device()->width(), p.device()->height())));
    else
        p.drawPolygon(shape);
}

void xsquare(QPainter& p, double x, double y, double a)
{
    const QPolygonF sq{QPointF(x, y - a / 2), QPointF(x + a, y - a / 2), QPointF(x + a, y + a / 2),
                       QPointF(x, y + a / 2)};
    fill(p, sq, withAlpha(QColor(255, 255, 255), 0.5));
    QPolygonF border = sq;
    border << sq.first();
    lineStrip(p, border, withAlpha(QColor(20, 20, 20), 0.8), 0.8);
}

}

void HCanvas::SetTrimOutside(bool on) { trimOutside = on; }

HCanvas::HCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HCanvas::Init(const QVector<QColor>& colours, int position)
{
    mColors = colours;
    mSteps = static_cast<int>(colours.size()) - 1;
    mRotation = position;
    // An empty flower keeps finite widths: it draws the frame alone and hits nothing.
    const int n = std::max(1, mSteps + 1);
    alpha = 6.28318530718 / n;
    petalw = 2.0 / n;
    if (mOverindex > mSteps)
        mOverindex = -1;
    Refresh();
}

void HCanvas::setHtype(int type)
{
    mHtype = type;
    Refresh();
}

void HCanvas::setOverIndex(int index)
{
    mOverindex = index;
    Refresh();
}

void HCanvas::setAntialiasing(bool on)
{
    mAntialiasing = on;
    Refresh();
}

// The picture is drawn at the next paint: changes that come together (opening the window
// sets the colours, the kind and the size) are drawn once.
void HCanvas::Refresh()
{
    picture = QImage();
    update();
}

QImage HCanvas::Render(const QSize& size, qreal devicePixelRatio) const
{
    QImage img((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    img.setDevicePixelRatio(devicePixelRatio);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, mAntialiasing);
    drawHarmonies(p, size);
    return img;
}

QImage HCanvas::GetPDFPicture() const
{
    return Render(size().isEmpty() ? QSize(540, 548) : size(), 1);
}

void HCanvas::drawHarmonies(QPainter& p, const QSize& size) const
{
    p.save();
    p.translate(size.width() / 2.0, size.height() / 2.0);
    p.scale(size.width() / 2.0, -size.height() / 2.0);
    if (!mColors.isEmpty()) {
        if (mHtype == 0)
            drawhues(p);
        else
            drawLCG(p);
        markinitial(p);
    }
    lineStrip(p, QPolygonF{QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1), QPointF(-1, -1)},
              QColor(147, 147, 147), 1.5);
    p.restore();
}

void HCanvas::drawhues(QPainter& p) const
{
    const int over = mOverindex <= mSteps ? mOverindex : -1;
    const double phi0 = mRotation * 0.01745329252 - alpha / 2 - outline().ts[Outline::xycount / 3];
    if (mSteps > 1) {
        // Side i parts petal i - 1 from petal i; each side is worked out once, for the two
        // petals beside it and its white line.
        std::vector<QPolygonF> sides;
        sides.reserve(static_cast<size_t>(mSteps) + 2);
        double phi = phi0;
        for (int i = 0; i <= mSteps + 1; ++i) {
            sides.push_back(arc(phi));
            phi += alpha;
        }
        for (int i = 0; i <= mSteps; ++i)
            fill(p, petalShape(sides[static_cast<size_t>(i)], sides[static_cast<size_t>(i) + 1]), mColors.at(i));
        for (int i = 0; i <= mSteps; ++i)
            lineStrip(p, sides[static_cast<size_t>(i)], Qt::white, 1);
        if (over != -1) {
            const double a = phi0 + over * alpha;
            const QColor c = mColors.at(over);
            double e = 0.01308996939;
            for (int r = 1; r <= 5; ++r) {
                fill(p, petalShape(a - e, a + alpha + e), withAlpha(QColor::fromRgbF(0.3f, 0.3f, 0.3f), (r + 2) / 10.0));
                e -= 0.002617993878;
            }
            fill(p, petalShape(a, a + alpha), c);
            lineStrip(p, arc(a), withAlpha(c, 0.9), 3);
            lineStrip(p, arc(a + alpha), withAlpha(c, 0.9), 3);
            lineStrip(p, arc(a), withAlpha(Qt::white, 0.5), 1);
            lineStrip(p, arc(a + alpha), withAlpha(Qt::white, 0.5), 1);
        }
    } else if (mSteps == 1) {
        const double s = over == 0 ? -0.2 : over == 1 ? 0.2 : 0;
        p.save();
        p.rotate(mRotation);
        fill(p, QPolygonF{QPointF(s, -1.5), QPointF(1.5, -1.5), QPointF(1.5, 1.5), QPointF(s, 1.5)}, mColors.at(0));
        fill(p, QPolygonF{QPointF(-1.5, -1.5), QPointF(s, -1.5), QPointF(s, 1.5), QPointF(-1.5, 1.5)}, mColors.at(1));
        if (over == 0 || over == 1) {
            for (int k = 0; k <= 5; ++k) {
                const double d = -0.005 + 0.001 * k;
                const double x = over == 0 ? d - 0.2 : 0.2 - d;
                lineStrip(p, QPolygonF{QPointF(x, -1.5), QPointF(x, 1.5)},
                          withAlpha(QColor::fromRgbF(0.3f, 0.3f, 0.3f), d * 100 + 0.5), 2);
            }
        }
        lineStrip(p, QPolygonF{QPointF(s, -1.5), QPointF(s, 1.5)}, withAlpha(Qt::white, 0.8), 1.1);
        p.restore();
    }
}

void HCanvas::drawLCG(QPainter& p) const
{
    if (mSteps == 0)
        return;
    auto x0 = [this](int i) { return -1 + i * petalw; };
    auto x1 = [this](int i) { return -1 + (i + 1) * petalw; };
    for (int i = 0; i <= mSteps; ++i)
        fill(p, QPolygonF{QPointF(x0(i), -1), QPointF(x1(i), -1), QPointF(x1(i), 1), QPointF(x0(i), 1)}, mColors.at(i));
    for (int i = 0; i <= mSteps; ++i)
        lineStrip(p, QPolygonF{QPointF(x0(i), -1), QPointF(x0(i), 1)}, Qt::white, 0.8);
    const int i = mOverindex <= mSteps ? mOverindex : -1;
    if (i != -1) {
        double m = 0.04;
        for (int k = 1; k <= 10; ++k) {
            QPolygonF loop{QPointF(x0(i) - m, -1), QPointF(x1(i) + m, -1), QPointF(x1(i) + m, 1), QPointF(x0(i) - m, 1)};
            loop << loop.first();
            lineStrip(p, loop, withAlpha(QColor::fromRgbF(0.3f, 0.3f, 0.3f), k / 30.0), 0.8);
            m -= 0.001;
        }
        fill(p, QPolygonF{QPointF(x0(i) - 0.03, -1), QPointF(x1(i) + 0.03, -1), QPointF(x1(i) + 0.03, 1),
                          QPointF(x0(i) - 0.03, 1)},
             mColors.at(i));
        const QColor edge = withAlpha(QColor::fromRgbF(0.9f, 0.9f, 0.9f), 0.5);
        lineStrip(p, QPolygonF{QPointF(x0(i) - 0.03, -1), QPointF(x0(i) - 0.03, 1)}, edge, 1);
        lineStrip(p, QPolygonF{QPointF(x1(i) + 0.03, -1), QPointF(x1(i) + 0.03, 1)}, edge, 1);
    }
}

void HCanvas::markinitial(QPainter& p) const
{
    switch (mHtype) {
    case 0:
        if (mSteps < 1)
            return;
        p.save();
        p.rotate(mRotation);
        xsquare(p, 0.9, 0, 0.03);
        p.restore();
        break;
    case 1:
    case 2:
        if (mRotation >= 0 && mRotation <= mSteps)
            xsquare(p, mRotation * petalw + petalw / 2 - 1.015, 0, 0.03);
        break;
    case 3:
        if (mSteps < 1)
            return;
        xsquare(p, petalw / 2 - 1.015, 0, 0.03);
        xsquare(p, 0.985 - petalw / 2, 0, 0.03);
        break;
    default:
        break;
    }
}

int HCanvas::getpetalindex(int x, int y) const
{
    if (mColors.isEmpty())
        return -1;
    const int n = mSteps + 1;
    const double W = width(), H = height();
    if (mHtype != 0) {
        const double w = W / n;
        double sum = 0;
        int count = 0;
        while (sum < x) {
            sum += w;
            ++count;
        }
        const int index = count - 1;
        return index > mSteps ? mSteps : index;
    }
    const double s = 360.0 / n;
    double theta = std::atan2(y - H / 2, x - W / 2) * 57.295779513082;
    if (y > H / 2)
        theta = 360 - theta;
    theta = std::abs(theta);
    const int a = static_cast<int>(theta + s / 2 + 360) % 360;
    double d = a - mRotation;
    if (d < 0)
        d += 360;
    const int index = static_cast<int>((static_cast<int>(d) % 360) / s);
    return std::min(index, mSteps);
}

void HCanvas::hover(int x, int y)
{
    if (x == mx && y == my)
        return;
    const int index = getpetalindex(x, y);
    if (index != mOverindex)
        emit OverColorIndex(index);
    mx = x;
    my = y;
}

namespace {
// The flower a canvas drew last, with everything it was drawn from. A harmony window opens on
// the flower of its start colour, which the window opened before drew already: the new canvas
// takes that picture instead of drawing it again.
struct DrawnFlower {
    QVector<QColor> colours;
    double rotation = 0;
    int type = 0, over = -1;
    bool smooth = true, trimmed = true;
    QSize size;
    qreal dpr = 0;
    QImage picture;

    bool operator==(const DrawnFlower& o) const
    {
        return colours == o.colours && rotation == o.rotation && type == o.type && over == o.over &&
               smooth == o.smooth && trimmed == o.trimmed && size == o.size && dpr == o.dpr;
    }
};

DrawnFlower& lastFlower()
{
    static DrawnFlower last;
    return last;
}
}

void HCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (picture.isNull() || picture.size() != (QSizeF(size()) * devicePixelRatioF()).toSize()) {
        DrawnFlower now{mColors, mRotation, mHtype, mOverindex, mAntialiasing, trimOutside, size(), devicePixelRatioF(), {}};
        DrawnFlower& last = lastFlower();
        if (!(now == last) || last.picture.isNull()) {
            now.picture = Render(size(), devicePixelRatioF());
            last = now;
        }
        picture = last.picture;
    }
    p.drawImage(0, 0, picture);
}

void HCanvas::resizeEvent(QResizeEvent*)
{
    Refresh();
}

void HCanvas::mousePressEvent(QMouseEvent* e)
{
    startXDrag = static_cast<int>(e->position().x());
    isDragging = e->button() == Qt::LeftButton && !(e->modifiers() & Qt::MetaModifier);
}

void HCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const int x = static_cast<int>(e->position().x());
    const int y = static_cast<int>(e->position().y());
    if (!isDragging) {
        hover(x, y);
        return;
    }
    if (x == startXDrag)
        return;
    const int d = std::abs(startXDrag - x);
    const int n = std::max(1, (d + 2) / 5);
    // Shift as it is at this drag step: movement made without it is used up.
    if ((e->modifiers() | QGuiApplication::queryKeyboardModifiers()) & Qt::ShiftModifier) {
        if (x < startXDrag)
            emit FewerHarmonies(n);
        else
            emit MoreHarmonies(n);
    }
    startXDrag = x;
}

void HCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int x = static_cast<int>(e->position().x());
    const int y = static_cast<int>(e->position().y());
    const qint64 now = Clock();
    const bool inside = x >= 0 && x < width() && y >= 0 && y < height();
    if (MouseUpTime != 0 && now - MouseUpTime <= DoubleClickInterval() && inside && std::abs(x - MouseUpX) <= 5 &&
        std::abs(y - MouseUpY) <= 5) {
        MouseUpTime = 0;
        emit PetalDoubleClicked();
    } else {
        MouseUpX = x;
        MouseUpY = y;
        MouseUpTime = now;
    }
    isDragging = false;
}

void HCanvas::enterEvent(QEnterEvent*)
{
    isDragging = false;
}

void HCanvas::leaveEvent(QEvent*)
{
    setOverIndex(-1);
    emit OverColorIndex(-1);
    isDragging = false;
}

void HCanvas::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Kopieren"));
    if (menu.exec(e->globalPos()))
        emit CopyPetal();
}
