#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

class QTimer;

// A translucent ellipse that flies from (x1, y1) to (x2, y2) in its parent's
// coordinates while growing from w1 x h1 to w2 x h2, in whole(steps) steps of
// whole(seconds * 1000 / steps) ms (timer "moveTimer"); AnimationCompleted comes
// one period after the last step.
class movingBubble : public QWidget {
    Q_OBJECT
public:
    explicit movingBubble(QWidget* parent = nullptr);

    bool HideAfterAnimation = true;
    int tag = 0;
    bool canStop = false;

    void Start(const QColor& colour, double x1, double y1, double w1, double h1, double x2, double y2, double w2,
               double h2, double seconds, double steps, int tag);
    void BuildPicture();
    void PerformAction();
    QTimer* moveTimer() const { return mTimer; }
    int cStep() const { return mcStep; }
    int totalSteps() const { return mtotalSteps; }
    double cw() const { return mcw; }
    double ch() const { return mch; }
    QImage picture() const { return shown; }

signals:
    void AnimationCompleted();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer* mTimer = nullptr;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    double dw = 0, dh = 0, dt = 0;
    QImage myPicture;
    QImage shown;
    double cx = 0, cy = 0, mcw = 0, mch = 0;
    QColor theColor;
    int mcStep = 0;
    int mtotalSteps = 0;
    double dx = 0, dy = 0;
};
