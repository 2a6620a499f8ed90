/*
 * Draws a tone curve for the display profile window. Init stores the parameters, function type and
 * colour, sets gamma to -2 and builds the Bézier path through Draw; paintEvent then paints the
 * axes, the path and, in that state, the caption lines of the type. Event_Open sets gamma back to
 * -1, which hides both the curve and the caption until the next Init.
 */
#include "profile/ui/gammaPlot.h"

#include "platform/shell/ToolWindow.h"
#include "profile/ToneCurve.h"

#include <QPainter>
#include <QPalette>

gammaPlot::gammaPlot(QWidget* parent)
    : QWidget(parent)
{
}

void gammaPlot::Init(const std::array<double, 7>& parameters, int type, const QColor& colour)
{
    gamma = -2;
    gammaColor = colour;
    xParameters = parameters;
    xType = type;
    Draw();
}

void gammaPlot::Draw()
{
    // m is the plot side, leaving 15 pixels at each end: for the 173-pixel widget m is 143, and
    // paintEvent's translate(15, 15) puts (0, m) on the x axis.
    const double m = width() - 30;
    double v03 = 0, v06 = 0;
    // Types outside 0..4 are not evaluated: both control heights stay 0, so the curve stays low
    // and then rises at the end.
    if (xType >= 0 && xType <= 4) {
        v03 = ToneCurve::Evaluate(xType, xParameters, 0.3);
        v06 = ToneCurve::Evaluate(xType, xParameters, 0.6);
    }
    // A function with no real value there draws as 0.
    if (!std::isfinite(v03))
        v03 = 0;
    if (!std::isfinite(v06))
        v06 = 0;
    QPainterPath path(QPointF(0, m));
    // A cubic Bézier does not pass through its control points, so the line only follows the
    // function's shape; e.g. a value of 0.5 at 0.3 puts that control point at height 71.5 when m
    // is 143.
    path.cubicTo(QPointF(0.3 * m, m - v03 * m), QPointF(0.6 * m, m - v06 * m), QPointF(m, 0));
    xcurve = path;
    update();
}

QStringList gammaPlot::Captions(int type)
{
    switch (type) {
    case 0:
        return {QStringLiteral("Simple Gamma"), QStringLiteral("f(x) = xˠ")};
    case 1:
        // Leading spaces indent the second case line to the right of the first.
        return {QStringLiteral("CIE 122-1966"), QStringLiteral("f(x) = (ax + b)ˠ, x≥-b/a"),
                QString(21, u' ') + QStringLiteral("0, x<-b/a")};
    case 2:
        return {QStringLiteral("IEC 61966-3"), QStringLiteral("f(x) = (ax + b)ˠ + c, x≥-b/a"),
                QString(27, u' ') + QStringLiteral("c, x<-b/a")};
    case 3:
        return {QStringLiteral("IEC 61966-2.1 (sRGB)"), QStringLiteral("f(x) = (ax + b)ˠ, x≥d"),
                QString(19, u' ') + QStringLiteral("cx, x<d")};
    case 4:
        return {QStringLiteral("Extended gamma"), QStringLiteral("f(x) = (ax + b)ˠ + e, x≥d"),
                QString(20, u' ') + QStringLiteral("cx + f, x<d")};
    default:
        return {};
    }
}

void gammaPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int W = width(), H = height();
    p.fillRect(rect(), palette().color(QPalette::Window));
    // Grey axes: x along H-15 with an arrowhead at the right, y along x = 15 with an arrowhead at
    // the top.
    p.setPen(QColor(136, 136, 136));
    p.drawLine(5, H - 15, W - 15, H - 15);
    p.drawLine(W - 20, H - 20, W - 15, H - 15);
    p.drawLine(W - 20, H - 10, W - 15, H - 15);
    p.drawLine(15, 15, 15, H - 5);
    p.drawLine(10, 20, 15, 15);
    p.drawLine(20, 20, 15, 15);
    // The curve appears only after Init (gamma not -1) and once Draw has built a path.
    if (gamma != -1 && xcurve) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(15, 15);
        p.setPen(QPen(gammaColor, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(*xcurve);
        p.restore();
    }
    // Two-tone frame: light on all edges first, then dark over the right and bottom edges.
    p.setPen(palette().color(QPalette::Light));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, W - 1, H - 1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(W - 1, 1, W - 1, H);
    p.drawLine(1, H - 1, W, H - 1);
    // Captions appear only in the Init state, starting at (25, 30) with 15 pixels per line.
    if (gamma == -2) {
        p.setPen(gammaColor);
        p.setFont(ToolWindow::PixelFont(10));
        const QStringList lines = Captions(xType);
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(25, 30 + 15 * i, lines[i]);
    }
}
