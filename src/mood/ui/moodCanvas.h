#pragma once
#include <QImage>
#include <QRgb>
#include <QTimer>
#include <QVector>
#include <QWidget>

// The canvas of the colour mood window ("colorMood"): the colours of the current combination
// drawn as one of the six mood drawings (MoodDrawing), and their animation, which rotates
// the canvas's own copy of the colours one place per tick. The combination in the set is
// never touched. The canvas paints into a backing image of its size times the device pixel
// ratio; Refresh has it redrawn at the next paint with the colours and kind of that moment.
class moodCanvas : public QWidget {
    Q_OBJECT
public:
    explicit moodCanvas(QWidget* parent = nullptr);
    ~moodCanvas() override;

    // The colours to draw, in drawing order (24-bit RGB).
    QVector<QRgb> RGBColors;
    // 0 moves the last colour to the front on each tick; any other value the first to the end.
    int AnimationDirection = 0;
    // Whether a paint clears before drawing (the window's layout asks for it).
    bool EraseBackgroundGL = true;
    // The animation timer: off until Animate, then repeating at 1000 / fps milliseconds.
    QTimer mTimer;

    // The canvas's opening: the timer is set up (off), EnableAnimation(false) is raised.
    void open();

    int moodType() const { return mMoodtype; }
    // Stores the drawing without a range check and redraws with clearing, also when unchanged.
    void setMoodType(int type);
    int AnimationFPS() const { return mAnimationfps; }
    void setAnimationFPS(int fps);

    void AddColor(QRgb colour, bool redraw);
    void DeleteAllColors(bool redraw);
    // Moves the colour at `from` to `to` (counted in the shortened list) and redraws; -1 on
    // either side, or an index outside the list, does nothing.
    void ReorderColor(int from, int to);
    void Animate(double framesPerSecond, int direction);
    void Stop();
    bool isAnimating() const { return mTimer.isActive(); }
    // One animation step: fewer than two colours stop the animation, else one rotation.
    void PerformAction();
    void Refresh(bool clear);
    // The report picture of the current mood (543 x 543).
    QImage GetPDFPicture() const;
    // The drawing the canvas shows, at the device pixel ratio.
    QImage Picture();

signals:
    void EnableAnimation(bool enable);
    void AnimationStarted();
    void AnimationStopped();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // Draws into the backing image (cleared first when asked or when its size changed).
    void render(bool clear);
    // Draws what the last Refresh asked for, if it is not drawn yet.
    void drawPending();

    int mMoodtype = 0;
    int mAnimationfps = 0;
    QImage buffer;
    QColor clearColour;
    // What the last Refresh asked to draw, drawn at the next paint.
    QVector<QRgb> drawnColours;
    int drawnType = 0;
    bool pending = false;
    bool pendingClear = false;
};
