#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>

// The splash: scans the "Colour Systems" folder while its bar grows, makes sure "Colour Mood
// Sets" exists, waits (a click after the scan shortens the wait), fades out in twenty steps
// and shows the tool palette. Without "Colour Systems" it says so and ends the program.
class wndInit : public QWidget {
    Q_OBJECT
public:
    static wndInit* Get();
    static wndInit* Existing();

    double alphaW = 1.0;
    // The scan is done: false from its start (and before it) until the scan and the folders
    // behind it are done; only the splash reads it.
    bool readyToWork = false;
    QTimer tmrInit;
    QTimer tmrReadyToWork;
    QTimer tmrClose;

    void tmrInit_Action();
    void tmrReadyToWork_Action();
    void tmrClose_Action();

    QWidget* rctProgress() const { return m_progress; }
    bool ready() const;

signals:
    // After the first paint: the splash is on the screen.
    void Painted();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    wndInit();
    ~wndInit() override;
    void startFade();
    QWidget* m_progress = nullptr;
    bool m_painted = false;
    // Drawn for this window and let go with it: the cache keeps no picture shown once.
    const QImage m_backdrop;
};
