#pragma once
#include <QImage>
#include <QWidget>

class cvRoundRectangle;

// "3D Starting...": the small window shown while the bounds cylinder is built, the first time
// in a run that the 3D colour space is opened. Its bar grows with the lightness levels built.
class wnd3DInit : public QWidget {
    Q_OBJECT
public:
    // The cylinder build's progress, 0 to 286 (the bar's width): 0 shows the window, 286
    // closes it. Repaints at once and lets the screen follow; takes no user input meanwhile.
    static void Progress(int width);

private:
    wnd3DInit();
    void paintEvent(QPaintEvent*) override;
    cvRoundRectangle* rctProgress = nullptr;
    // Drawn for this window and let go with it: the cache keeps no picture shown once.
    const QImage backdrop;
};
