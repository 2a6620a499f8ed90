#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

// The small floating window of the folder conversion: the file being converted and a bar.
class wndProgress : public QWidget {
    Q_OBJECT
public:
    static wndProgress* Get();
    static wndProgress* Existing();
    // Closes and destroys the window; the next conversion makes a new one.
    static void CloseWindow();

    QLabel* lblFilePath = nullptr;
    QProgressBar* prgBar = nullptr;

private:
    wndProgress();
};
