#pragma once
#include <QImage>
#include <QWidget>

// A small canvas that stands in for the mouse cursor during a drag. Each face is
// twice as high as the control: the image above, its mask below (black opaque,
// white transparent). setCursor(0..2) shows face1..face3. Call open() once.
class customcursor : public QWidget {
    Q_OBJECT
public:
    explicit customcursor(QWidget* parent = nullptr);

    QImage face1, face2, face3;
    int state = 0;

    void open();
    void setCursor(int newState);
    QImage picture() const { return shown; }
    int composeCount() const { return mComposed; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage xpic;
    QImage xmask;
    QImage shown;
    int w = 0, h = 0;
    int mComposed = 0;
};
