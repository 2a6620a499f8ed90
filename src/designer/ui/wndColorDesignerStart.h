#pragma once
#include "designer/DesignerGlobals.h"
#include "designer/PicFiles.h"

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
    // Shows the window and starts the scan of the kit in these folders.
    void Show(const DesignerGlobals::Folders& kitFolders);

    // The folders this window scans.
    DesignerGlobals::Folders folders;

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
    // The scan's kit, handed to the designer window when this window closes; an open designer
    // goes on showing its own kit until then.
    PicFiles::Kit kit;
    bool scanned = false;
    // Drawn for this window and let go with it: the cache keeps no picture shown once.
    const QImage m_backdrop;
};
