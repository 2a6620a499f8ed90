#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

// A narrow vertical bar with a small red arrow. A click that ends inside raises
// ActionShrink and ActionGrow alternately (the first after open() is ActionShrink);
// a press counts only after the pointer has been seen over the bar.
class vSplitter : public QWidget {
    Q_OBJECT
public:
    explicit vSplitter(QWidget* parent = nullptr);

    int Action = 0;              // 1 next click shrinks (arrow left), 0 grows
    QString ControlsToChange;    // the host's controls, "|"-separated; not read here

    void open();
    int State() const { return mState; }
    QImage picture() const { return myPic; }

signals:
    void ActionShrink();
    void ActionGrow();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void Update();
    bool redraw();
    bool inside(int x, int y) const { return 0 < x && x < width() && 0 < y && y < height(); }

    QImage myPic;
    int mState = 0;
    int dx = 0, dy = 0;
    int w = 0, h = 0;
    bool pressTaken = false;
};
