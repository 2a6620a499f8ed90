#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

class QTimer;

// A horizontal slider for a whole value Min..Max: a shaded groove and a 12 x 12
// shaded knob. Dragging the knob follows the pointer; a press on the groove steps
// towards the pointer with auto-repeat (250 ms, then four at 100 ms, then 50 ms;
// timer "mTimer"). ValueChanged comes with every new value, Action and Idle at the
// release. Call open() once after placing it.
class hSlider : public QWidget {
    Q_OBJECT
public:
    explicit hSlider(QWidget* parent = nullptr);

    int Min = 0;
    int Max = 0;
    int PageStep = 0;             // stored only
    QColor KnobColor = QColor(0, 0, 0);
    QColor BackgroundColor = QColor(0, 0, 0);  // stored only
    bool stopMe = false;
    int stopMarker = 0;

    void open();
    // The slider takes the keyboard focus, and its arrow keys step the value by one (right and
    // up larger, left and down smaller), each step a change as by the mouse (Action follows).
    void EnableArrowKeys();
    int Value() const { return mValue; }
    // Places the knob for v and raises ValueChanged (when v is new) and Action;
    // a value outside Min..Max is ignored.
    void setValue(int v);
    // The same without Action.
    void Value(int v);

    int GetValue(double x) const;
    bool KnobSpotted(int x, int y) const;
    int knobLeft() const { return kValue; }
    int knobTop() const { return mx; }
    void Start(int step, int target);
    void Stop();
    void PerformAction();
    QTimer* repeatTimer() const { return mTimer; }

signals:
    void ValueChanged(int value);
    void Working();
    void Idle();
    void Debug();
    void Initialize();
    void Action(int value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void Update(int value, bool notify);
    void Update();
    void redraw();
    void draw();
    int positionOf(int v) const;

    QImage pPic;      // composed picture with its mask as alpha
    // What the next paint draws: the knob's place and colour when the slider last changed.
    struct Drawing {
        int knob;
        QColor colour;
    };
    std::optional<Drawing> due;
    int w = 0, h = 0;
    int mValue = 0;
    int kMid = 0;
    int hotSpot[5] = {0, 0, 0, 0, 0};
    int kValue = 0;
    int mx = 0;
    QTimer* mTimer = nullptr;
    bool canDrag = false;
    int modifyStep = 0;
    int initCount = 0;
    bool pressTaken = false;
};
