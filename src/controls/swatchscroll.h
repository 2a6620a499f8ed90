#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

// A one-row strip of square swatches (side = the control's height), each with a
// colour and a values text that the host supplies and gets back. It scrolls
// sideways by dragging (after 1.5 s or more than 5 pixels of movement), marks a
// current swatch, and answers the arrow keys, space, Backspace/Delete (Ctrl with
// either empties the strip) and a context menu with a send-to submenu.
// Events: ColorChanged (a swatch became current), OverColor (pointer over a swatch,
// or "" and black over none), SendTo (target 0..3 and the values text).
// Call open() once after placing it, Update() after every change of its size.
class swatchscroll : public QWidget {
    Q_OBJECT
public:
    explicit swatchscroll(QWidget* parent = nullptr);

    QList<QColor> Colors;
    QStringList Values;
    QList<QColor> grays;

    void open();
    void Update();
    void AddColor(const QColor& colour, const QString& values, bool insert);
    int ColorIndex() const { return mColorindex; }
    // Stores the index unchanged (-1 for none) and redraws; no event.
    void setColorIndex(int index);
    int scrollIndex() const { return mScrollIndex; }
    int menuIndex() const { return mMenuIndex; }
    // Index of the swatch under x in control coordinates, or -1.
    int swatchAt(int x) const;
    // The strip as shown (the visible part).
    QImage backdrop() const { return mybackdrop; }
    // The grey profile under the swatches for a strip of w x h at that pixel ratio.
    static QImage Profile(qreal dpr, int w, int h, const QList<QColor>& grays);
    // Offsets the press clock, so that tests can pass the 1.5 s without waiting.
    static void setClockOffsetForTest(double seconds);

signals:
    void ColorChanged(const QString& values, const QColor& colour);
    void OverColor(const QString& values, const QColor& colour);
    void SendTo(int target, const QString& values);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    void clampScroll();
    void bringIntoView();
    void raiseChanged();
    void removeAt(int i);
    void clearAll();
    static double nowSeconds();

    QImage mypic, mybackdrop;
    int w = 0, h = 0;
    int mColorindex = -1;
    int mScrollIndex = 0;
    double startClick = 0;
    int mx = 0;
    bool canDrag = false;
    int mMenuIndex = -1;
    bool pressTaken = false;
};
