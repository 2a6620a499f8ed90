#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

class cvRoundRectangle;

// A picture window that covers the wait while a heavy window is built: the bar grows every
// 50 ms for the given duration (100 per tick), and 300 ms after opening the target window is
// built and shown (on the GUI thread). It closes when its time is up or on a click.
// The target is the tool registry row with that loader number (0 nearest colours, 1 colour
// harmony, 2 PDF test files, 3 colour-system manager). A new loader is made for every use
// and deletes itself.
class wndLoader : public QWidget {
    Q_OBJECT
public:
    wndLoader(int target, const QImage& picture, double duration);
    ~wndLoader() override;

    double TimeCount = 0;
    int tWindow = 0;
    QTimer ExitLoader;
    QTimer Caller;

    void OpenTarget();
    void ExitLoader_Action();
    void Caller_Action();

    cvRoundRectangle* progress() const { return m_progress; }
    bool targetLaunched() const { return m_launched; }

    // Opens a target window; replaceable in tests. The default opens the registry row.
    static std::function<void(int target)> TargetOpener;
    static void DefaultOpenTarget(int target);
    // The open loader window, or null: set when a loader opens, cleared when it closes.
    static wndLoader* currentLoader();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QImage m_picture;
    cvRoundRectangle* m_progress = nullptr;
    bool m_launched = false;
};
