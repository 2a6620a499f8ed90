#pragma once
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class PictureButton;

// A floating window that shows one colour, or two side by side, beside the tool window that
// opened it. While it is open AppRelated::FullscreenOnAir() is true and tools push their colours
// with UpdateTo. One instance: Get() creates (and opens) it, Existing() returns it or null.
class wndFullScreen : public QWidget {
    Q_OBJECT
public:
    static wndFullScreen* Get();
    static wndFullScreen* Existing();
    // True from the view's opening to its closing (AppRelated::FullscreenOnAir() asks it).
    static bool OnAir();

    // Places the view beside the caller: placement 0 right preferred, 1 below, 2 left preferred.
    void SetSize(int width, int placement, bool isDIN);
    void Colorize();
    void UpdateTo(const QString& title, const QColor& colour);
    void UpdateTo(const QString& title, const QColor& colour1, const QColor& colour2);

    bool State = false;
    QPointer<QWidget> caller;
    bool isDouble = false;
    QColor c1 = QColor(0, 0, 0);
    QColor c2 = QColor(0, 0, 0);
    bool isDIN = false;
    QString DIN1text;
    QString DIN2text;
    int w = 0;
    int h = 0;
    QImage face;

    QTimer tmrClose;

    void expandcollapse_Action();
    void tmrClose_Action();

    // The screen area the view widens to and places itself in; tests may replace it.
    static QRect ScreenFull();
    static QRect ScreenAvailable();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    wndFullScreen();
    ~wndFullScreen() override;
    void placeBeside(int width);
    void nameExpandButton();
    PictureButton* m_expand = nullptr;
    bool m_f5Down = false;
    bool FullscreenOnAir = false;
};
