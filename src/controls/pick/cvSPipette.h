#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

// The screen eyedropper: a 78 x 78 view of the 13 x 13 screen pixels round the
// mouse pointer, magnified six times, with a marked averaging square. The host
// polls it with Update(false) and chooses the square's side with SetAverage;
// the average of the square is reported through ColorChanged when it changes.
//
// Cell (j, i) of the capture shows the screen pixel at (mouse x + j - 7,
// mouse y + i - 7); the averaged square is centred on cell (6, 6).
// Averages are truncated toward zero.
class cvSPipette : public QWidget {
    Q_OBJECT
public:
    explicit cvSPipette(QWidget* parent = nullptr);

    // The control's opening: pictures, the first view. The constructor runs it.
    void open();

    void Update(bool blank);
    void SetAverage(int size);

    int averageSize() const { return pSize; }
    QColor lastColor() const { return oldColor; }
    const QImage& view() const { return pPic; }
    const QImage& capture() const { return pScr; }

signals:
    void ColorChanged(const QColor& colour);
    void MouseEnter();
    void MouseExit();

protected:
    // The pointer in global screen coordinates and the 13 x 13 screen pixels
    // whose top-left corner is at the given global point. Pixels outside every
    // screen read as black. Tests replace these to feed a known picture.
    virtual QPoint globalMousePos() const;
    virtual QImage grabScreen(const QPoint& topLeft) const;

    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

    void DrawGrid(class QPainter& g, const QColor& colour, int gw, int gh);
    void DrawMe(bool blank);
    void Grid(QImage& target);
    void GetTheScreen();
    void DrawShooter();
    void DrawCheckers(QImage& target);

private:
    QImage pPic;
    int pSize = 0;
    QImage pGrid;
    QImage pScr;
    QColor oldColor = QColor(0xFF, 0xFF, 0xFF);
    int d15 = 0;
    int d13 = 0;
    int px10 = 0;
    int px5 = 0;
    QPoint oldPos;
    bool hasOldPos = false;
};
