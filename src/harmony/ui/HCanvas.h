#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>

// The petal flower of the harmony window. Harmony type 0 draws the colours as petals
// around the centre, petal 0 on the direction `rotation` (degrees, counter-clockwise
// from the right); two colours become two half-planes. Types 1 to 3 draw a row of equal
// columns. The highlighted petal or column (OverIndex) lies on top with a shadow; a small
// square marks the base colour (the end colours for the gradient).
//
// The picture is drawn with QPainter into a backing image in the drawing square -1..1 that
// covers the whole canvas; line widths are in pixels.
class HCanvas : public QWidget {
    Q_OBJECT
public:
    explicit HCanvas(QWidget* parent = nullptr);

    // Replaces the petals and redraws. position: the whole-number hue of petal 0 (type 0),
    // the base colour's column (types 1, 2), -1 (gradient).
    void Init(const QVector<QColor>& colours, int position);
    void Refresh();

    int htype() const { return mHtype; }
    void setHtype(int type);
    int OverIndex() const { return mOverindex; }
    void setOverIndex(int index);
    int steps() const { return mSteps; }
    double rotation() const { return mRotation; }
    const QVector<QColor>& colors() const { return mColors; }
    bool Antialiasing() const { return mAntialiasing; }
    void setAntialiasing(bool on);

    // The flower as the canvas shows it, for the report.
    QImage GetPDFPicture() const;
    // Draws the flower at any size (the canvas's own picture uses the widget size).
    QImage Render(const QSize& size, qreal devicePixelRatio = 1) const;

    // The petal or column under a canvas pixel, -1 for none (no colours, or column x = 0).
    int getpetalindex(int x, int y) const;

    // The system's double-click interval in ms and the clock; tests replace them.
    static std::function<int()> DoubleClickInterval;
    static std::function<qint64()> Clock;
    // Shapes are filled without their corners beyond the picture (the same pixels, fewer
    // edges); tests switch it off to draw the full shapes beside.
    static void SetTrimOutside(bool on);

signals:
    void OverColorIndex(int index);
    void FewerHarmonies(int n);
    void MoreHarmonies(int n);
    void PetalDoubleClicked();
    void CopyPetal();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void drawHarmonies(class QPainter& p, const QSize& size) const;
    void drawhues(QPainter& p) const;
    void drawLCG(QPainter& p) const;
    void markinitial(QPainter& p) const;
    void hover(int x, int y);

    QVector<QColor> mColors;
    int mSteps = 3;
    double mRotation = 0;
    double alpha = 6.28318530718 / 3;
    double petalw = 0;
    int mHtype = 0;
    int mOverindex = -1;
    bool mAntialiasing = true;
    int mx = 0;
    int my = 0;
    bool isDragging = false;
    int startXDrag = 0;
    qint64 MouseUpTime = 0;
    int MouseUpX = 0;
    int MouseUpY = 0;
    QImage picture;
};
