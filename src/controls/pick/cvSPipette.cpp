/*
 * Keeps a magnified picture of the screen around the pointer and the average colour of a square at
 * its centre. GetTheScreen fetches 13 x 13 screen pixels into pScr through the overridable
 * grabScreen and averages the chosen square. DrawMe paints each captured pixel as a 6 x 6 cell of
 * pPic, lays the translucent grid from pGrid over it, then adds the square's marker and frame
 * through DrawShooter. paintEvent shows pPic clipped to rounded corners. SetAverage sets the
 * square's side and marker geometry, then redraws through Update.
 */
#include "controls/pick/cvSPipette.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

namespace {
constexpr int kCells = 13;
constexpr int kCell = 6;
constexpr int kView = kCells * kCell;   // 78
const QColor kFrame(0x55, 0x5A, 0x55);
}

cvSPipette::cvSPipette(QWidget* parent)
    : QWidget(parent)
{
    resize(kView, kView);
    open();
}

void cvSPipette::open()
{
    pPic = QImage(kView, kView, QImage::Format_ARGB32_Premultiplied);
    pPic.fill(Qt::white);
    pGrid = QImage(kView, kView, QImage::Format_ARGB32_Premultiplied);
    pGrid.fill(Qt::transparent);
    pScr = QImage(kCells, kCells, QImage::Format_RGB32);
    pScr.fill(Qt::white);
    // The first view is a white capture, and pSize is still 0, so it has no marker square; because
    // the last colour starts white, a first average that is white raises no ColorChanged.
    oldColor = QColor(0xFF, 0xFF, 0xFF);
    Grid(pPic);
    DrawMe(false);
}

QPoint cvSPipette::globalMousePos() const { return QCursor::pos(); }

QImage cvSPipette::grabScreen(const QPoint& topLeft) const
{
    // Each screen fills only its overlap with the wanted square, at that overlap's offset within
    // it; the black fill stays wherever no screen reaches.
    QImage out(kCells, kCells, QImage::Format_RGB32);
    out.fill(Qt::black);
    const QRect want(topLeft, QSize(kCells, kCells));
    QPainter p(&out);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect geo = screen->geometry();
        const QRect part = want.intersected(geo);
        if (part.isEmpty())
            continue;
        QPixmap px = screen->grabWindow(0, part.x() - geo.x(), part.y() - geo.y(), part.width(), part.height());
        if (px.isNull())
            continue;
        // On a scaled screen the grab comes in device pixels; one screen pixel per cell.
        QImage img = px.toImage().scaled(part.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        img.setDevicePixelRatio(1);
        p.drawImage(part.topLeft() - want.topLeft(), img);
    }
    return out;
}

void cvSPipette::Update(bool blank)
{
    // A blank update shows the chequers only, skipping the capture, the grid and the marker.
    if (blank) {
        DrawMe(true);
        return;
    }
    // The view is redrawn even when GetTheScreen returns early because the pointer has not moved.
    GetTheScreen();
    DrawMe(false);
}

void cvSPipette::SetAverage(int size)
{
    pSize = size;
    // Marker geometry in view pixels: for size 3, d15 = (13 - 3) * 6 / 2 = 30, px10 = 18 and px5 =
    // 9, so the square covers pixels 30 to 47, which are cells 5 to 7.
    d15 = (kCells - size) * kCell / 2;
    d13 = d15;
    px10 = kCell * size;
    px5 = px10 / 2;
    Update(false);
}

void cvSPipette::GetTheScreen()
{
    // A size outside the capture has no average; a missing capture picture
    // (before the opening) has nowhere to go.
    if (pScr.isNull() || pSize < 1 || pSize > kCells)
        return;
    const int n = pSize * pSize;
    const QPoint pos = globalMousePos();
    // oldPos is stored only after a full capture, so an unmoved pointer keeps both the capture and
    // the reported average as they are.
    if (hasOldPos && pos == oldPos)
        return;
    const QImage grabbed = grabScreen(pos - QPoint(7, 7));
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j)
            pScr.setPixel(j, i, grabbed.pixel(j, i));
    // Cell bounds of the square: size 3 gives lo = int(5.5) = 5 and hi = int(7.5) = 7, nine cells;
    // size 1 gives cell 6 alone; size 13 gives cells 0 to 12.
    const int lo = int(7 - pSize / 2.0);
    const int hi = int(pSize / 2.0 + 6);
    double r = 0, g = 0, b = 0;
    for (int i = lo; i <= hi; ++i) {
        for (int j = lo; j <= hi; ++j) {
            const QRgb c = pScr.pixel(j, i);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    }
    const QColor average(int(r / n), int(g / n), int(b / n));
    if (average != oldColor) {
        oldColor = average;
        emit ColorChanged(average);
    }
    oldPos = pos;
    hasOldPos = true;
}

void cvSPipette::DrawMe(bool blank)
{
    if (pPic.isNull())
        return;
    if (blank) {
        DrawCheckers(pPic);
    } else {
        if (!pScr.isNull()) {
            QPainter p(&pPic);
            for (int i = 0; i < kCells; ++i)
                for (int j = 0; j < kCells; ++j)
                    p.fillRect(kCell * j, kCell * i, kCell, kCell, QColor(pScr.pixel(j, i)));
        }
        Grid(pPic);
        DrawShooter();
    }
    update();
}

void cvSPipette::DrawGrid(QPainter& g, const QColor& colour, int gw, int gh)
{
    g.setPen(colour);
    // Lines fall at offset - 1, that is pixels 5, 11, up to 77, so each cell's last row and column
    // carry a line; the loop is bounded by the widget's width.
    for (int offset = 0; offset <= width(); offset += kCell) {
        g.drawLine(offset - 1, 0, offset - 1, gh);
        g.drawLine(0, offset - 1, gw, offset - 1);
    }
}

void cvSPipette::Grid(QImage& target)
{
    QPainter g(&target);
    if (!pGrid.isNull()) {
        // Black lines at mask grey 0xDD: 34/255 opaque over the cells.
        pGrid.fill(Qt::transparent);
        QPainter gp(&pGrid);
        // Source mode stores the pen's alpha in pGrid unchanged, so the lines blend over the cells
        // exactly once, when pGrid is drawn onto the target.
        gp.setCompositionMode(QPainter::CompositionMode_Source);
        DrawGrid(gp, QColor(0, 0, 0, 255 - 0xDD), pGrid.width(), pGrid.height());
        gp.end();
        g.drawImage(0, 0, pGrid);
    } else {
        DrawGrid(g, Qt::black, target.width(), target.height());
    }
}

void cvSPipette::DrawShooter()
{
    if (pPic.isNull())
        return;
    QPainter p(&pPic);
    const int L = d15;
    const int S = px10;
    if (S > 0) {
        p.setPen(QColor(0xFF, 0x77, 0x77));
        p.setBrush(Qt::NoBrush);
        // An outline of S - 1 covers S pixels. Two-pixel ticks stand out from the middle of each
        // side; with size 3, mid = 30 + 9 - 1 = 38.
        p.drawRect(L, L, S - 1, S - 1);
        const int mid = L + px5 - 1;
        p.drawLine(L, mid, L - 2, mid);
        p.drawLine(L + S, mid, L + S + 1, mid);
        p.drawLine(mid, L, mid, L - 2);
        p.drawLine(mid, L + S, mid, L + S + 1);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kFrame);
    // Half-pixel offsets let the antialiased one-pixel frame fall on whole pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, pPic.width() - 1, pPic.height() - 1), 4, 4);
}

void cvSPipette::DrawCheckers(QImage& target)
{
    const int w = target.width();
    QPainter p(&target);
    p.fillRect(0, 0, w, w, Qt::white);
    const QColor grey(0xBF, 0xBF, 0xBF);
    // Each 12-pixel step lays two grey 6 x 6 squares on a diagonal, which gives a 6-pixel chequer;
    // the height is taken to equal the width.
    for (int x = 0; x <= w; x += 12) {
        for (int y = 0; y <= w; y += 12) {
            p.fillRect(x, y, 6, 6, grey);
            p.fillRect(x + 6, y + 6, 6, 6, grey);
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kFrame);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, w - 1), 4, 4);
}

void cvSPipette::paintEvent(QPaintEvent*)
{
    if (pPic.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The view has rounded corners (corner ovals 8 x 8): outside them the background shows.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), 4, 4);
    p.setClipPath(clip);
    // pPic is stretched to the widget's current size.
    p.drawImage(QRect(0, 0, width(), height()), pPic);
}

void cvSPipette::enterEvent(QEnterEvent*) { emit MouseEnter(); }
void cvSPipette::leaveEvent(QEvent*) { emit MouseExit(); }
