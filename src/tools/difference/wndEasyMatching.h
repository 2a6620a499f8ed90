#pragma once
#include "colour/CompleteColor.h"
#include "platform/shell/ToolWindow.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <array>

class barCanvas;
class iButton;
class OpenGLCanvas;
class swatchscroll;
class QCheckBox;
class QLabel;
class QShortcut;
class QTimer;

// The "Easy Matching" tool window: one large field filled with the current colour. Dragging
// over it changes the colour in HLC (sideways chroma, up and down lightness; sideways with
// Alt or the secondary button hue), every finished drag lands on the swatch strip below, a
// help panel rolls in from the top, Ctrl+C copies the current colour in the checked text
// formats, and the send-to buttons hand the colour to four other tools.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing releases
// it; the next opening starts afresh from HLC 0 70 0.
class wndEasyMatching : public SingleToolWindow<wndEasyMatching> {
    Q_OBJECT
public:
    ~wndEasyMatching() override;

    QWidget* Content() const { return content; }
    const CompleteColor& Selection() const { return xSelection; }
    QColor currentColor() const { return theColor; }
    const std::array<double, 3>& HLC() const { return valuesHLC; }
    const std::array<QString, 4>& Copies() const { return xCOPIES; }
    int rollDirection() const { return rolldirection; }

    // The colour field's mouse, in the field's coordinates. hue: the press was a contextual
    // click or Alt was held. replace: Ctrl was held at the release.
    void cvColor_MouseDown(int x, int y, bool hue);
    void cvColor_MouseDrag(int x, int y);
    void cvColor_MouseUp(int x, int y, bool replace);

    void info_Action();
    void closehelp_Action();
    void rollhelp_Action();

    void swatchbook_ColorChanged(const QString& values);
    void swatchbook_OverColor(const QString& values);
    void swatchbook_MouseExit();
    void swatchbook_SendTo(int target, const QString& values);
    void sendTo_Action(int index);
    // The copy key: the checked formats of the current colour, one per line.
    void copyKey_Action();
    // The text copyKey_Action puts on the clipboard.
    QString CopyText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class SingleToolWindow<wndEasyMatching>;
    wndEasyMatching();
    void Opened();
    void CreateControls();
    void Event_Open();
    void placeControls();
    void colourStep();
    void titleUpdate();
    void dragStep(int x, int y);
    void sendHLC(int target, double H, double L, double C);

    QWidget* content = nullptr;
    QWidget* cvhelp = nullptr;
    iButton* closehelp = nullptr;
    QLabel* helptitle = nullptr;
    QLabel* helpexplain = nullptr;
    std::array<QCheckBox*, 4> copyCHECKS{};
    QLabel* whatToCopy = nullptr;
    barCanvas* statusbar = nullptr;
    OpenGLCanvas* cvColor = nullptr;
    QTimer* rollhelp = nullptr;
    iButton* info = nullptr;
    std::array<iButton*, 4> sendTo{};
    swatchscroll* swatchbook = nullptr;
    QShortcut* copyKey = nullptr;

    QColor theColor = QColor(0, 0, 0);
    int mx = 0, my = 0;
    std::array<double, 3> valuesHLC{0, 70, 0};
    bool isHue = false;
    QString xHLCString;
    CompleteColor xSelection;
    int rolldirection = 0;
    int startx = 0, starty = 0;
    std::array<QString, 4> xCOPIES;
    // The field's top edge; it keeps 40 pixels to the window's bottom whatever the size.
    int cvTop = 0;
    // The content size the controls were last placed and drawn for.
    QSize drawnSize;
    int helpTop = -71;
};
