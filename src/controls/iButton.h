#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/pictures/Pictures.h"

class QMenu;

// The push button of the whole program, drawn from a face strip: five frames
// stacked top to bottom, each as wide as the strip and a fifth of its height:
// 0 normal, 1 hover, 2 pressed, 3 disabled, 4 the transparency mask (black
// opaque, white transparent). Plain, sticky, split (drop-down menu) and
// captioned buttons are all this class, chosen by its settings.
// The host sets the design-time fields and then calls open() once.
class iButton : public QWidget {
    Q_OBJECT
public:
    explicit iButton(QWidget* parent = nullptr);
    // A picture button as the tool windows lay them out: named, with the faces of the shared
    // picture `face`, at `geometry` on parent.
    static iButton* Make(QWidget* parent, const QString& name, const QString& face, const QRect& geometry);

    // Design-time settings; writing them draws nothing until the next composition.
    // The face strip: a button draws the frames it shows, read as a picture it is whole.
    Pictures::Frames Faces;
    int TextSize = 10;
    QString TextFont = QStringLiteral("System");
    int CaptionAlign = 1;        // 0 left after an icon square, 1 centred, 2 right
    bool Sticky = false;
    int Value = 0;               // 1 while a sticky button is pressed
    int TextYOffset = 0;
    int TextXOffset = 0;
    bool borderRight = false;
    bool borderTop = false;
    bool borderBottom = false;
    bool borderLeft = false;
    bool HasMenu = false;
    QString MenuEntries;         // entries separated by "|"
    bool CanUnpress = true;
    bool AutoresizeFace = true;
    bool BoldWhenPressed = false;
    // A caption wider than the room right of its start is drawn narrower (down to 80 percent)
    // rather than cut at the button's edge.
    bool FitCaption = false;
    QMenu* xmenu = nullptr;      // the pop-up menu last built

    QString Caption() const { return mCaption; }
    // The font the caption is drawn with on face frame k (2 is the pressed face).
    QFont CaptionFont(int k) const;
    void setCaption(const QString& caption);
    bool Bold() const { return mBold; }
    void setBold(bool bold);
    QColor CaptionColor() const { return mCaptioncolor; }
    void setCaptionColor(const QColor& c);
    bool iEnabled() const { return mEnabled; }
    void setiEnabled(bool enabled);

    int fHeight() const { return mfHeight; }
    int xstate() const { return mxstate; }
    int xmState() const { return mxmState; }
    int checkedMenu() const { return mcheckedMenu; }

    // Builds the face picture and its mask and shows the first face; ends enabled.
    void open();
    bool isOpen() const { return !iconPixels.isEmpty(); }

    void Push();
    // A click on the button's body, as the mouse gives it pressed and released inside: what
    // assistive technology's press does. A disabled button takes none.
    void Click();
    void RefreshTest();
    void ResetFace(const Pictures::Frames& strip);
    void Enable() { setiEnabled(true); }
    void Disable() { setiEnabled(false); }
    void PressSticky(bool report);
    void Unpress(bool report);
    void ShowMenu();
    void ChangeVisibilityTo(bool visible, bool update);
    // The face picture with its mask applied as alpha (null before opening).
    QImage GetFace() const;

signals:
    void Action();
    void Open();
    void MouseEnter();
    void Pressed();
    void Unpressed();
    void QuickPressed();
    void MenuChanged(const QString& text, int index);
    void MouseMove(int x, int y);
    void EnabledStatusChanged();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    // A white picture of the control's size; frame width and height from the face strip
    // (five frames), or the control's size without one.
    void startPicture();
    void setIcon(int k, bool force);
    void Update();
    void compose();
    void buildMask();
    bool inArrowZone(int x, int y) const;
    // The halves of a click on the body (not the menu arrow): the press, and its release
    // inside or outside the button.
    void pressBody();
    void releaseBody(bool inside);
    // Assistive technology learns of a sticky button's new state.
    void announceChecked();

    // Colours of the face picture, from a change of the face to its composition: only shown
    // is kept after that (every change draws the whole face again).
    QImage xIcon;
    QSize iconPixels;    // the face picture's size (device pixels) and pixel ratio
    qreal iconRatio = 1;
    QImage xMask;        // its grey mask, one byte a pixel
    QImage shown;        // composed picture the paint draws
    bool composeDue = false;   // xIcon or xMask changed since shown was composed
    bool mEnabled = false;
    int fWidth = 0;
    int mfHeight = 0;
    int mxstate = 0;
    QString mCaption;
    QColor mCaptioncolor = QColor(0, 0, 0);
    bool mBold = false;
    int mxmState = 0;
    int menux = 0;
    int menuy = 0;
    int mcheckedMenu = 0;
    bool pressTaken = false;
    QColor arrowColor = QColor(0x94, 0x94, 0x94);
};
