#include "designer/ui/cvThView.h"
#include "designer/PicFiles.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int kPitchX = 157;
constexpr int kPitchY = 152;
constexpr int kThumbW = 150;
constexpr int kThumbH = 145;
}

namespace {
const PicFiles::Kit& noKit()
{
    static const PicFiles::Kit empty;
    return empty;
}
}

cvThView::cvThView(QWidget* parent) : QWidget(parent), kit(&noKit())
{
    setObjectName(QStringLiteral("cvView"));
}

QRect cvThView::CellRect(int index) const
{
    const int col = index % std::max(1, colCount);
    const int row = index / std::max(1, colCount);
    return QRect(col * kPitchX, row * kPitchY, kPitchX, kPitchY);
}

int cvThView::CellAt(QPoint position) const
{
    const int x = position.x();
    const int y = position.y() + scrollY;
    if (x < 0 || y < 0)
        return -1;
    const int col = x / kPitchX;
    if (col >= colCount)
        return -1;
    const int index = (y / kPitchY) * colCount + col;
    return index < kit->imgFiles.count() ? index : -1;
}

void cvThView::DrawThumbs()
{
    colCount = std::max(1, width() / kPitchX);
    const int count = kit->imgFiles.count();
    const int rows = count == 0 ? 1 : (count - 1) / colCount + 1;
    // A 7-pixel margin above the first row and below the last.
    gridHeight = std::max(height(), rows * kPitchY + 14);
    // The thumbnails are read here, so that painting never waits for a file; only the rows in
    // view are painted, from these.
    QHash<QString, Thumb> drawing;
    for (int i = 0; i < count; ++i)
        thumbnail(kit->imgThumbs.value(kit->imgFiles.keys.at(i)), drawing);
    // Thumbnails no longer in the grid are let go.
    thumbs = std::move(drawing);
    emit DeltaScroll(std::max(0, gridHeight - height()));
    update();
}

void cvThView::paintCells(QPainter& p, const QRect& area) const
{
    const int count = kit->imgFiles.count();
    for (int i = 0; i < count; ++i) {
        const QRect cell = CellRect(i);
        const QString key = kit->imgFiles.keys.at(i);
        const auto thumb = thumbs.constFind(kit->imgThumbs.value(key));
        const bool hasThumb = thumb != thumbs.constEnd() && !thumb->image.isNull();
        // The cell with its selection frame, which reaches 2 pixels into the next cell.
        if (!cell.adjusted(0, 0, 2, 2).intersects(area))
            continue;
        if (hasThumb) {
            // A thumbnail larger than its card shows its top-left card only.
            p.drawImage(cell.topLeft() + QPoint(7, 7), thumb->image,
                        QRect(0, 0, kThumbW, kThumbH) & thumb->image.rect());
        } else {
            // No thumbnail (the picture could not be read): an empty card with the key, so that
            // the cell still names the image it opens.
            p.setPen(QColor(0xCB, 0xCB, 0xCB));
            p.setBrush(QColor(0xF4, 0xF4, 0xF4));
            p.drawRoundedRect(QRectF(cell.left() + 7.5, cell.top() + 7.5, 149, 144), 4, 4);
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawText(QRect(cell.left() + 12, cell.top() + 128, 140, 20), Qt::AlignLeft | Qt::AlignTop, key);
        }
        if (i == SelIndex)
            drawSelection(p, cell.topLeft());
    }
}

// The selection frame: a 1-pixel outline of 154 x 149 pixels from (5, 5) of the cell, its
// corners rounded on 10 x 10 pixels.
void cvThView::drawSelection(QPainter& p, QPoint cell)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0x55, 0x5A, 0x55), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(cell.x() + 5.5, cell.y() + 5.5, 153, 148), 5, 5);
    p.restore();
}

QImage cvThView::thumbnail(const QString& path, QHash<QString, Thumb>& drawing) const
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    Thumb thumb{file.lastModified(), file.exists() ? file.size() : -1, {}};
    const auto known = thumbs.constFind(path);
    if (known != thumbs.constEnd() && known->modified == thumb.modified && known->size == thumb.size)
        thumb.image = known->image;
    else if (thumb.size >= 0)
        thumb.image = QImage(path);
    drawing.insert(path, thumb);
    return thumb.image;
}

void cvThView::ScrollMe(int y)
{
    scrollY = std::clamp(y, 0, std::max(0, gridHeight - height()));
    update();
}

void cvThView::UnselectAll()
{
    SelIndex = -1;
    DrawThumbs();
    emit SelectedImage(-1);
}

void cvThView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The grid ends at its height: a thumbnail of the last row reaching below it is cut there.
    const QRect area = e->rect().translated(0, scrollY) & QRect(0, 0, width(), gridHeight);
    if (area.isEmpty())
        return;
    p.translate(0, -scrollY);
    p.setClipRect(area);
    paintCells(p, area);
}

void cvThView::resizeEvent(QResizeEvent*)
{
    DrawThumbs();
}

// A press on a thumbnail selects it; a press beside the thumbnails drops the selection.
void cvThView::mousePressEvent(QMouseEvent* e)
{
    const int index = CellAt(e->position().toPoint());
    SelIndex = index;
    DrawThumbs();
    emit SelectedImage(index);
}

void cvThView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const int index = CellAt(e->position().toPoint());
    if (index >= 0)
        emit EditImage(index);
}

void cvThView::wheelEvent(QWheelEvent* e)
{
    emit MouseWheel(e->angleDelta().x() / 8, e->angleDelta().y() / 8);
}
