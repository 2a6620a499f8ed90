#include "tools/variation/ui/variationCanvas.h"

#include "colour/CompleteColor.h"
#include "platform/pictures/VariationCells.h"

#include <QMouseEvent>
#include <QPainter>

variationCanvas::variationCanvas(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFixedSize(VariationCells::Width, VariationCells::Height);
}

void variationCanvas::open() { field.Open(); }

void variationCanvas::Init(const CompleteColor& colour, double step, bool events)
{
    field.Labs = {colour.L(), colour.a, colour.b, field.Labs[3]};
    Reset(step, step, step, events);
}

void variationCanvas::Reset(double l, double a, double b, bool events)
{
    const VariationGrid::AxisLabels labels = field.SetSteps(l, a, b);
    emit LabAxisRadius(labels.L, labels.A, labels.B);
    field.Rebuild();
    withEvents = events;
    Update();
    // The mouse resting on the field reads the new field at once, not after its next move.
    if (mouseAt)
        report(mouseAt->x(), mouseAt->y());
}

void variationCanvas::Update()
{
    update();
    if (withEvents)
        emit Updated();
    else
        withEvents = true;
}

void variationCanvas::paintEvent(QPaintEvent*)
{
    const QImage& pic = field.Composite();
    if (pic.isNull())
        return;
    QPainter p(this);
    // Cells are exact pixel regions: scaled views keep hard edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Every pixel of the composite is opaque or transparent black, which reads the same
    // premultiplied: its bits are drawn as they are, without a converted copy.
    const QImage premultiplied(pic.constBits(), pic.width(), pic.height(), pic.bytesPerLine(),
                               QImage::Format_ARGB32_Premultiplied);
    p.drawImage(rect(), premultiplied);
}

void variationCanvas::report(int x, int y)
{
    const auto r = field.Hover(x, y);
    if (!r)
        return;
    emit BubbleMouseOver(r->polar.angle, r->polar.da, r->polar.db);
    emit LabsOver(r->lab.L, r->lab.a, r->lab.b, x, y);
}

void variationCanvas::Event_MouseMove(int x, int y)
{
    mouseAt = QPoint(x, y);
    report(x, y);
}

bool variationCanvas::Event_MouseDown(int x, int y)
{
    if (!field.Click(x, y))
        return false;
    emit IWantToChange(x, y);
    return true;
}

void variationCanvas::Event_MouseUp(int x, int y)
{
    // Released over the white background, or beyond the field: nothing to report.
    const QImage& map = field.HitMap();
    if (!map.valid(x, y) || (map.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu)
        return;
    report(x, y);
}

void variationCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    Event_MouseMove(p.x(), p.y());
}

void variationCanvas::mousePressEvent(QMouseEvent* e)
{
    pressTaken = e->button() == Qt::LeftButton && Event_MouseDown(e->position().toPoint().x(), e->position().toPoint().y());
}

void variationCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken)
        return;
    pressTaken = false;
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void variationCanvas::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    mouseAt.reset();
    emit MouseExit();
}
