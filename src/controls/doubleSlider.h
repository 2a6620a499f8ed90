#pragma once
#include "controls/ControlPaint.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

// A two-knob range slider, 22 pixels high, for a lightness (LCType 0, 0..100) or
// chroma (other LCType, 0..135) range around a fixed middle mark that neither
// knob crosses. SoftChanged(lower, middle, upper) at open, from SetValues and
// ChangeType and at every drag step; ValuesChanged(middle, upper) at each release.
// The lower knob's stop reads wLC / dW (1 at a width of 122), the upper's wLC.
// Set the design-time fields, then call open() once.
class doubleSlider : public QWidget {
    Q_OBJECT
public:
    explicit doubleSlider(QWidget* parent = nullptr);

    bool LiveUpdate = false;   // stored only
    QColor knobColor = QColor(0, 0, 0);
    int LCType = 0;

    void open();
    void SetValues(int lower, int middle, int upper);
    void ChangeType(int kind);
    int vMin() const { return mvMin; }
    int vMid() const { return mvMid; }
    int vMax() const { return mvMax; }
    int leftX() const { return mleftX; }
    int rightX() const { return mrightX; }
    int middleX() const { return mmiddleX; }
    int dW() const { return mdW; }
    double wLC() const { return mwLC; }
    int ActiveKnob() const { return mActiveKnob; }

signals:
    void ValuesChanged(int middle, int upper);
    void SoftChanged(int lower, int middle, int upper);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

    void Update();
    void DrawSlider();
    void DrawKnobs();
    bool GetValues();
    void SetValuesSoft(int lower, int middle, int upper);

private:
    int xOf(int v) const;
    void placeAll(int lower, int middle, int upper);

    // What the knobs showed at the last Update, drawn at the next paint.
    struct KnobLook {
        QColor colour;
        int w, h, top, left, right, middle;
    };
    ControlPaint::MaskedPicture pSld, pKnb;
    QImage sldShown, knbShown;
    bool grooveDue = false;
    std::optional<KnobLook> knobsDue;
    int w = 0, h = 22;
    int dX = 11, mdW = 0;
    int mleftX = 12, mrightX = 0, mmiddleX = 0;
    int knobTop = 0;
    int mActiveKnob = -1;
    int mvMin = 0, mvMid = 0, mvMax = 0;
    double mwLC = 100;
    bool pressTaken = false;
};
