#pragma once
#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;
class cvRoundRectangle;

// The small floating window of one compare-all run: what is compared, a bar and the
// share done. The run writes xLong and xPosition; the timer shows them every 400 ms.
// The user cannot close it, only cancel the run (the "×" or Esc).
class wndActivity : public QWidget {
    Q_OBJECT
public:
    wndActivity();

    // Sets the transparency (0.7).
    void open();
    // Lets the window close (the run calls it when it ends).
    void closeForGood();

    double dblProgress = 0;
    int xPosition = 0;
    int xLong = 0;

    QLabel* aWhatIsIt = nullptr;
    cvRoundRectangle* aProgress = nullptr;
    QLabel* aPercent = nullptr;
    QToolButton* btnCancel = nullptr;
    QTimer tmrUpdater;

    void tmrUpdater_Action();

signals:
    void CancelRequested();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool mayClose = false;
};
