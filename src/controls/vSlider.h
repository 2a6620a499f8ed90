#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

// A vertical slider for a whole value, Min at the top and Max at the bottom, with
// an 11 x 11 shaded knob and a bevelled groove. The value snaps to the PageStep
// grid (adding the remainder). ValueChanged comes with every update, also an
// unchanged value; Working at each press, Idle at each release. Call open() once.
class vSlider : public QWidget {
    Q_OBJECT
public:
    explicit vSlider(QWidget* parent = nullptr);

    int Min = 0;
    int Max = 0;
    int PageStep = 0;
    QColor KnobColor = QColor(0, 0, 0);

    void open();
    int Value() const { return mValue; }
    // Snaps v to the grid and shows it; a value outside Min..Max is ignored.
    void setValue(int v);
    int GetValue(double y) const;
    bool KnobSpotted(int x, int y) const;
    int knobLeft() const;
    int knobTop() const;

signals:
    void ValueChanged(int value);
    void Working();
    void Idle();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;

private:
    void Update(int value);
    int snap(int v) const;
    int step() const { return PageStep < 1 ? 1 : PageStep; }

    QImage pPic;
    int w = 0, h = 0;
    int mValue = 0;
    int kMid = 0;
    int hotSpot[5] = {0, 0, 0, 0, 0};
    bool pressTaken = false;
};
