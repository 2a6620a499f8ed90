#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>

// The about box: the splash picture with a full bar until a key or click, then a fade.
// One instance at a time: Get() creates it; closing drops it.
class wndAbout : public QWidget {
    Q_OBJECT
public:
    static wndAbout* Get();
    static wndAbout* Existing();

    double alphaW = 1.0;
    QTimer tmrClose;
    void tmrClose_Action();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    wndAbout();
    void startFade();
    // Drawn for this window and let go with it: the cache keeps no picture shown once.
    const QImage m_backdrop;
    const QImage m_bar;
};
