#pragma once
#include "controls/ControlPaint.h"
#include "controls/doubleClickCanvas.h"

#include <QColor>
#include <QImage>

// A two-knob range slider, 22 pixels high, over a free scale Minimum..Maximum,
// with a colour ramp of the kind HLCType under the knobs: -1 none (plain groove),
// 0 hue, 1 lightness, 2 chroma, 3..6 cyan, magenta, yellow, black. Hue, lightness
// and chroma ranges can be reversed (double click or Reverse). Alt held at the
// press moves both knobs at a fixed distance. SoftChanged(lower, middle, upper)
// while a knob moves, ValuesChanged(lower, upper) at the release, Reversed(flag)
// on a reversal. Knob stops stand exactly for Minimum and Maximum.
// Set the design-time fields, then call open() once.
class HLCDoubleSlider : public doubleClickCanvas {
    Q_OBJECT
public:
    explicit HLCDoubleSlider(QWidget* parent = nullptr);

    bool LiveUpdate = false;   // stored only
    QColor knobColor = QColor(0, 0, 0);
    bool hasMiddle = true;
    int Maximum = 100;
    int Minimum = 0;
    int HLCType = -1;

    void open();
    void Update();
    void SetValues(int lower, int middle, int upper);
    // Values as stored: lower, middle, upper.
    int vMin() const { return mvMin; }
    int vMid() const { return mvMid; }
    int vMax() const { return mvMax; }
    QString GetRangeAsString() const;
    void Reverse();
    void ResetType(int kind);
    void Enable(bool enabled);
    bool isReversed() const { return misReversed; }

    int leftX() const { return mleftX; }
    int rightX() const { return mrightX; }
    int middleX() const { return mmiddleX; }
    int dW() const { return mdW; }
    int ActiveKnob() const { return mActiveKnob; }
    const QImage& HLCPic() const { return mHLCPic; }

    // Colour of ramp column i (0..100) for a kind; invalid for kinds without a ramp.
    static QColor RampColour(int kind, int i);

signals:
    void ValuesChanged(int lower, int upper);
    void SoftChanged(int lower, int middle, int upper);
    void Reversed(bool reversed);

protected:
    bool onMouseDown(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onDoubleClick() override;
    void mouseMoveEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;

    bool GetValues();
    void SetValuesSoft(int lower, int middle, int upper);

private:
    // What a drawing of the slider shows, taken when it is asked for; the pictures are made
    // from it at the next paint, so the several updates of an opening draw once.
    struct Look {
        bool enabled = true;
        bool reversed = false;
        bool hasMiddle = true;
        int type = -1;
        int leftX = 0, rightX = 0, middleX = 0;
        QColor knobColor;
        QImage ramp;
    };
    void DrawSlider(const Look& look);
    void DrawKnobs(const Look& look);
    void drawPending();
    void BuildHLCPic();
    int xOf(int v) const;
    void placeAll(int lower, int middle, int upper);
    void snapStops();

    ControlPaint::MaskedPicture pSld, pKnb, ePic;
    QImage sldShown, knbShown, veilShown;
    QImage mHLCPic;
    int w = 0, h = 22;
    int dX = 11, mdW = 0;
    int mleftX = 12, mrightX = 0, mmiddleX = 0;
    int knobTop = 0;
    int mActiveKnob = -1;
    int mvMin = 0, mvMid = 50, mvMax = 0;
    bool misReversed = false;
    Look sliderLook, knobsLook;
    bool sliderDue = false, knobsDue = false;
    bool sliderAsked = false;   // the groove has been asked for since open()
    bool keepInterval = false;
    double intervalDelta = 0;
};
