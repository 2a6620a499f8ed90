#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>

// A canvas that tells double clicks itself: a release completes a double click
// when it comes within the platform's double-click interval of the last release
// that did not, lies inside the control, and is within 5 pixels of it on each
// axis. DoubleClick is raised before that release's MouseUp. Only a press that
// the host (or a subclass) takes brings its releases.
class doubleClickCanvas : public QWidget {
    Q_OBJECT
public:
    explicit doubleClickCanvas(QWidget* parent = nullptr);

    // Answers whether the press is taken; unset counts as False.
    std::function<bool(int x, int y)> MouseDownHandler;

    // The tick counter (1/60 s) and the double-click interval in ticks; tests may
    // replace the clock.
    static int32_t Ticks();
    static void setTickSource(std::function<int32_t()> source);
    static int32_t DoubleClickTime();
    static bool AreClicksClose(int x, int y, int x0, int y0);
    bool IsInside(int x, int y) const;

signals:
    void DoubleClick();
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);

protected:
    // Subclasses answer these instead of the host.
    virtual bool onMouseDown(int x, int y);
    virtual void onMouseUp(int x, int y);
    virtual void onDoubleClick();

    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool pressTaken() const { return mPressTaken; }
    // Modifier keys held at the last press.
    Qt::KeyboardModifiers pressModifiers() const { return mPressModifiers; }

private:
    int MouseUpX = 0;
    int MouseUpY = 0;
    int32_t MouseUpTime = 0;
    // A first click is pending; kept apart from MouseUpTime so that a clock that
    // starts at 0 cannot fake one.
    bool pending = false;
    bool mPressTaken = false;
    Qt::KeyboardModifiers mPressModifiers;
};
