#pragma once
#include <QTimer>
#include <QWidget>

class cvRoundRectangle;

// The colour designer's loading window: a 500 x 150 picture with a growing bar. When it
// closes it shows the designer window. One instance, created on first use.
class wndColorDesignerStart : public QWidget {
    Q_OBJECT
public:
    static wndColorDesignerStart* Get();
    static wndColorDesignerStart* Existing();
    void Show();

    QTimer tmrLoad;

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    wndColorDesignerStart();
    void step();
    cvRoundRectangle* m_bar = nullptr;
};
