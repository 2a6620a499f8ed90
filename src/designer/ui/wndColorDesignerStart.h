#pragma once
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class cvRoundRectangle;

// The colour designer's loading window "ColourDesigner": the 500 x 150 picture lw_designer_E
// with a white bar at (179, 129), 7 pixels high, that the kit scan widens from 1 to 285
// pixels. When it closes it shows the designer window. One instance, created on first use.
class wndColorDesignerStart : public QWidget {
    Q_OBJECT
public:
    static wndColorDesignerStart* Get();
    static wndColorDesignerStart* Existing();
    void Show();

    QTimer tmrLoad;

    // The bar's width, 1 to 285 pixels, as the scan reports it.
    void SetProgress(int width, bool visible = true);

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    wndColorDesignerStart();
    void step();
    cvRoundRectangle* m_bar = nullptr;
    // The kit's image keys before this window's scan, in their order then.
    QStringList keysBefore;
    // Drawn for this window and let go with it: the cache keeps no picture shown once.
    const QImage m_backdrop;
};
