#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

// The 20-pixel bar used as section header, title strip and status line: three
// captions (the first bold when Bold is set) on the "accbar" background, optional
// border lines, a disabled look and a progress fill. With IsSplitter set the user
// drags it vertically between LimitTop and LimitBottom and the host re-lays out on
// ResizeAll. Call open() once after placing it.
class barCanvas : public QWidget {
    Q_OBJECT
public:
    explicit barCanvas(QWidget* parent = nullptr);

    bool IsSplitter = false;
    bool LiveResize = false;
    int mx = 0;
    int my = 0;
    int LimitTop = -1;      // -1 stands for 0
    int LimitBottom = -1;   // -1 stands for the parent's height minus h
    int h = 0;

    // Answers whether the host claims a press on a bar that is not a splitter
    // (an unset handler counts as False).
    std::function<bool(int x, int y)> MouseDownHandler;

    QString Caption() const { return mCaption; }
    void setCaption(const QString& s);
    QString SecondCaption() const { return mSecondcaption; }
    void setSecondCaption(const QString& s);
    QString DinamicCaption() const { return mDinamiccaption; }
    void setDinamicCaption(const QString& s);
    bool Bold() const { return mBold; }
    void setBold(bool b);
    bool Underline() const { return mUnderline; }
    void setUnderline(bool b);
    QColor TextColor() const { return mTextcolor; }
    void setTextColor(const QColor& c);
    bool borderTop() const { return mBordertop; }
    void setBorderTop(bool b);
    bool borderBottom() const { return mBorderbottom; }
    void setBorderBottom(bool b);
    bool borderLeft() const { return mBorderleft; }
    bool borderRight() const { return mBorderright; }
    void setBorderRight(bool b);
    double Value() const { return mValue; }
    void setValue(double v);
    bool progressShown() const { return ShowProgress; }

    void open();
    // Marks the bar for drawing at its next paint: the setters call it, so that a bar set up
    // with several captions and styles in a row is drawn once.
    void Update();
    void Enable(bool enabled);
    void SetStyle(bool bold, bool underline, const QColor& textColor);
    void ShowProgressBar(bool show);
    // The bar as it paints now (null while it has no size).
    QImage picture() const;
    // How often the bar took its state for drawing.
    int drawCount() const { return draws; }

signals:
    void MouseDown(int x, int y);
    void ResizeAll();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    // What the bar shows, taken when it is drawn: the pixels are made from it at each paint
    // (a bar is quick to draw), so that a bar keeps no picture of its own.
    struct Look {
        int w = 0, h = 0;
        qreal ratio = 1;
        QString caption, second, dynamic;
        bool bold = false, underline = false;
        QColor textColour;
        bool enabled = true;
        bool left = false, right = false, top = false, bottom = false;
        bool progress = false;
        double value = 0;
        QImage progressPicture;
    };
    static QImage render(const Look& look);
    bool redraw();
    // Draws a progress change at once: a loop that shows progress need not return to the
    // event loop for the bar to follow.
    void repaintProgress();

    QString mCaption, mSecondcaption, mDinamiccaption;
    Look drawnLook;
    int draws = 0;
    bool mBold = false, mUnderline = false;
    bool mBorderleft = false, mBorderright = false, mBordertop = false, mBorderbottom = false;
    QColor mTextcolor = QColor(0, 0, 0);
    int w = 0;
    bool ShowProgress = false;
    double mValue = 0;
    QImage progressPicture;
    bool pressTaken = false;
    bool dirty = true;   // the state changed since drawnLook was taken
};
