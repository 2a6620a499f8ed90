#pragma once
#include "designer/PicFiles.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QWidget>

class QPainter;

// The thumbnail grid of the image kit: one cell of 157 x 152 per image in the order of
// its kit's imgFiles, each thumbnail looked up by its image's key (an image without one shows an
// empty cell, so every cell opens its own image), 7 pixels of margin below the last row. A click
// selects (a click beside the thumbnails selects nothing), a double click opens; every click and
// UnselectAll report the selection (-1 for none).
class cvThView : public QWidget {
    Q_OBJECT
public:
    explicit cvThView(QWidget* parent = nullptr);

    int colCount = 1;
    int SelIndex = -1;
    int scrollY = 0;

    // The kit the grid shows (held by the caller, which outlives the grid); none: an empty kit.
    void SetKit(const PicFiles::Kit& shown) { kit = &shown; }
    void DrawThumbs();
    void ScrollMe(int y);
    void UnselectAll();
    int CellAt(QPoint position) const;
    QRect CellRect(int index) const;
    int GridHeight() const { return gridHeight; }

signals:
    void SelectedImage(int index);
    void EditImage(int index);
    // How many pixels the grid is taller than the control (0 when it fits).
    void DeltaScroll(int delta);
    void MouseWheel(int dx, int dy);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // The decoded thumbnails of the last drawing, each with the file's time and size: the grid
    // is drawn anew on every click and resize, a file is read again only when it changed.
    struct Thumb {
        QDateTime modified;
        qint64 size = -1;
        QImage image;
    };
    // A thumbnail as its file holds it now, entered in the drawing's thumbnails.
    QImage thumbnail(const QString& path, QHash<QString, Thumb>& drawing) const;

    static void drawSelection(QPainter& p, QPoint cell);
    // Paints the cells that meet area (grid coordinates) into p, set to grid coordinates.
    void paintCells(QPainter& p, const QRect& area) const;

    const PicFiles::Kit* kit;
    int gridHeight = 0;
    QHash<QString, Thumb> thumbs;
};
