/*
 * Lets the user find a colour by dragging over a colour field that fills the window. A vertical
 * drag changes lightness, a horizontal drag changes chroma, and an Alt or right-button drag
 * changes hue, each step taken as a share of the window width. During a drag, theColor, the title
 * and the field update live; the release adds the colour to the swatch strip and fills the four
 * copy texts used by Ctrl+C. The strip feeds colours back into the field, shows hovered values in
 * the status bar and sends colours to four other tools, as the four send buttons also do. A help
 * panel rolls in from above on a timer, and each resize places the controls anew by their
 * distances to the edges.
 */
#include "tools/difference/wndEasyMatching.h"

#include "tools/difference/DifferenceTools.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/OpenGLCanvas.h"
#include "controls/swatchscroll.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/text/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// The size the layout is designed for; placeControls keeps right-locked controls at their design
// distance from the right edge.
constexpr int kDesignW = 800;
constexpr int kDesignH = 601;
// Height of the rolled-in help panel; while it shows, the colour field starts this far down.
constexpr int kHelpH = 45;

// The colour field: takes the presses that start a drag and passes every move of such a
// press on; the release comes through the canvas's own MouseUp. It offers no context menu:
// a contextual press starts a hue drag instead. One flat colour needs no OpenGL: it is
// painted with QPainter, so the window opens without setting up an OpenGL context.
class ColourField : public OpenGLCanvas {
public:
    // Receives the press position and whether the drag changes hue.
    std::function<void(int, int, bool)> pressed;
    std::function<void(int, int)> dragged;
    explicit ColourField(QWidget* parent)
        : OpenGLCanvas(parent)
    {
        setPainterOnly(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // The field covers itself with its colour in one fill; nothing below it is painted first.
    void paintEvent(QPaintEvent*) override
    {
        // Before canWork the field takes the window's background colour; alpha is forced to 255
        // either way, because with the opaque-paint attribute nothing underneath gets drawn.
        QColor colour = canWork() ? BackColor() : window()->palette().color(QPalette::Window);
        colour.setAlpha(255);
        QPainter p(this);
        p.fillRect(rect(), colour);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        const bool contextual = e->button() == Qt::RightButton;
        // Alt counts when either the event or the application reports it.
        const bool alt = (e->modifiers() | QGuiApplication::keyboardModifiers()) & Qt::AltModifier;
        if (pressed)
            pressed(int(e->position().x()), int(e->position().y()), contextual || alt);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Moves with no button held are ignored, so hovering never changes the colour.
        if (e->buttons() != Qt::NoButton && dragged)
            dragged(int(e->position().x()), int(e->position().y()));
    }
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
};

// Blank-separated field n (from 1) of a values text as a number; a missing field is 0.
double field(const QString& values, int n)
{
    // Example: field("120 50 30", 2) is 50 and field("120 50", 3) is 0; runs of blanks count as a
    // single separator.
    const QStringList parts = values.split(u' ', Qt::SkipEmptyParts);
    return n >= 1 && n <= parts.size() ? NumberText::Val(parts[n - 1]) : 0.0;
}

}

wndEasyMatching::wndEasyMatching()
    : SingleToolWindow(QStringLiteral("wndEasyMatching"), DifferenceTools::EasyMatchingRow())
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Minimise, maximise and close buttons; the window can be resized down to 64 by 64.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    content = MakeContent();
    setMinimumSize(64, 64);
    // Starts at the design size of 800 by 601, from which placeControls measures its offsets.
    resize(kDesignW, kDesignH);
    CreateControls();
}

wndEasyMatching::~wndEasyMatching() = default;

void wndEasyMatching::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    const QFont f10b = PixelFont(10, true);

    auto* field = new ColourField(c);
    field->setObjectName(QStringLiteral("cvColor"));
    field->setToolTip(QStringLiteral(
        "Zur gewünschten Farbe ziehen:  ALT+horizontal: Farbton  |  vertikal: Helligkeit  |  horizontal: Sättigung"));
    field->pressed = [this](int x, int y, bool hue) { cvColor_MouseDown(x, y, hue); };
    field->dragged = [this](int x, int y) { cvColor_MouseDrag(x, y); };
    // Ctrl held at release is passed as replace, and AddColor receives it negated.
    connect(field, &OpenGLCanvas::MouseUp, this, [this](int x, int y) {
        cvColor_MouseUp(x, y, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    });
    cvColor = field;

    // The help panel lies above the window's top edge until it rolls in.
    cvhelp = new QWidget(c);
    cvhelp->setObjectName(QStringLiteral("cvhelp"));
    cvhelp->setAutoFillBackground(true);
    closehelp = new iButton(cvhelp);
    closehelp->setObjectName(QStringLiteral("closehelp"));
    closehelp->Faces = Pictures::GetFrames(QStringLiteral("emptyface24"));
    closehelp->setCaption(QStringLiteral("Ok"));
    closehelp->TextSize = 10;
    connect(closehelp, &iButton::Action, this, &wndEasyMatching::closehelp_Action);
    helptitle = new QLabel(QStringLiteral("Zur gewünschten Farbe ziehen:"), cvhelp);
    helptitle->setObjectName(QStringLiteral("helptitle"));
    helptitle->setFont(f10b);
    helptitle->setGeometry(7, 4, 200, 22);
    helpexplain = new QLabel(QStringLiteral("ALT + horizontal: Farbton (Hue)   |   vertikal: Helligkeit (Lightness)   |  "
                                            " horizontal: Sättigung (Chroma)"),
                             cvhelp);
    helpexplain->setObjectName(QStringLiteral("helpexplain"));
    helpexplain->setFont(f10);
    // The four boxes choose which of the four xCOPIES texts CopyText joins; only Hex is checked at
    // the start.
    static const int checkX[4] = {215, 291, 369, 446};
    static const char* const checkCaptions[4] = {"Hex", "RGB", "HLC", "L*a*b*"};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(checkCaptions[i]), cvhelp);
        box->setObjectName(QStringLiteral("copyCHECKS%1").arg(i));
        box->setFont(f10);
        box->setGeometry(checkX[i], 24, 73, 18);
        box->setChecked(i == 0);
        box->setFocusPolicy(Qt::NoFocus);
        copyCHECKS[i] = box;
    }
    whatToCopy = new QLabel(QStringLiteral("In Zwischenablage (Strg+C):"), cvhelp);
    whatToCopy->setObjectName(QStringLiteral("whatToCopy"));
    whatToCopy->setFont(f10b);
    whatToCopy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    whatToCopy->setGeometry(8, 24, 199, 20);

    statusbar = new barCanvas(c);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    statusbar->setBold(true);
    statusbar->setTextColor(QColor(0x3F, 0x3F, 0x3F));

    rollhelp = new QTimer(this);
    rollhelp->setObjectName(QStringLiteral("rollhelp"));
    // Each 20 ms tick moves the help panel and the field by 5 pixels, so a roll from -80 to 0
    // takes 16 ticks, about 320 ms.
    rollhelp->setInterval(20);
    connect(rollhelp, &QTimer::timeout, this, &wndEasyMatching::rollhelp_Action);

    info = new iButton(c);
    info->setObjectName(QStringLiteral("info"));
    info->Faces = Pictures::GetFrames(QStringLiteral("harmoniesI20"));
    info->borderRight = true;
    info->setToolTip(QStringLiteral("Wie erzeuge ich eine Farbe?"));
    connect(info, &iButton::Action, this, &wndEasyMatching::info_Action);

    // Button i is send slot i, the index sendTo_Action passes on to sendHLC.
    static const char* const sendCaptions[4] = {"Nächste Farben", "Farbharmonie", "Farbvariation",
                                                "Barrierefreie Farben"};
    static const char* const sendTags[4] = {"Berechnung entsprechender Farben", "Berechnung harmonischer Ergänzungen",
                                            "Farbvariation", "Barrierefreie Farben"};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* b = new iButton(c);
        b->setObjectName(QStringLiteral("sendTo%1").arg(i));
        b->Faces = Pictures::GetFrames(QStringLiteral("whitebarbutton"));
        b->setCaption(QString::fromUtf8(sendCaptions[i]));
        b->setToolTip(QString::fromUtf8(sendTags[i]));
        b->TextSize = 10;
        b->CaptionAlign = 1;
        b->borderRight = true;
        connect(b, &iButton::Action, this, [this, i] { sendTo_Action(int(i)); });
        sendTo[i] = b;
    }

    swatchbook = new swatchscroll(c);
    swatchbook->setObjectName(QStringLiteral("swatchbook"));
    connect(swatchbook, &swatchscroll::ColorChanged, this,
            [this](const QString& values, const QColor&) { swatchbook_ColorChanged(values); });
    connect(swatchbook, &swatchscroll::OverColor, this,
            [this](const QString& values, const QColor&) { swatchbook_OverColor(values); });
    connect(swatchbook, &swatchscroll::SendTo, this, &wndEasyMatching::swatchbook_SendTo);
    // The filter catches the strip's Leave event to clear the status bar.
    swatchbook->installEventFilter(this);

    // The copy key belongs to this window: it copies only while the window is active, once
    // per press, and leaves the clipboard of every other window alone.
    copyKey = new QShortcut(this);
    copyKey->setObjectName(QStringLiteral("copyKey"));
    // On macOS, Qt maps CTRL to Command and META to Control, so both key combinations copy there.
    copyKey->setKeys({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::META | Qt::Key_C)});
    copyKey->setContext(Qt::WindowShortcut);
    copyKey->setAutoRepeat(false);
    connect(copyKey, &QShortcut::activated, this, &wndEasyMatching::copyKey_Action);

    // Raised so the help panel lies over the field and the later controls as it rolls in.
    cvhelp->raise();
    content->resize(kDesignW, kDesignH);
    // Resize events of the content reach eventFilter, which lays out the controls again.
    content->installEventFilter(this);
}

bool wndEasyMatching::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == swatchbook && e->type() == QEvent::Leave)
        swatchbook_MouseExit();
    // Every change of size (resizing, maximising, restoring) places the controls by their
    // locks and redraws the strip and the status bar for their new width. The size the
    // window shows with first comes as a resize too; the controls are already placed and
    // drawn for it.
    if (watched == content && e->type() == QEvent::Resize && content->size() != drawnSize) {
        // drawnSize makes a resize to the size already drawn do nothing.
        drawnSize = content->size();
        placeControls();
        swatchbook->Update();
        statusbar->Update();
    }
    return SingleToolWindow::eventFilter(watched, e);
}

void wndEasyMatching::Opened()
{
    // The controls are laid out first, so each one opens at its final size.
    placeControls();
    cvColor->open();
    cvColor->setAntialiasing(false);
    closehelp->open();
    info->open();
    for (iButton* b : sendTo)
        b->open();
    statusbar->open();
    swatchbook->open();
    drawnSize = content->size();
    Event_Open();
    show();
    swatchbook->setFocus();
}

void wndEasyMatching::Event_Open()
{
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
    // Each opening starts at H 0, L 70, C 0, a neutral grey, with the selection emptied before
    // colourStep sets it.
    xSelection = CompleteColor();
    valuesHLC = {0, 70, 0};
    colourStep();
    cvColor->setBackColor(theColor);
    titleUpdate();
}

// ---------------------------------------------------------------------------------------
// Layout: the controls keep their distances to the edges they are locked to.

void wndEasyMatching::placeControls()
{
    // Example at 1000 by 700: closehelp at x 934 (66 from the right, as at width 800), the strip
    // at y 660, the bottom row at y 680, and a status bar 460 wide.
    const int W = content->width();
    const int H = content->height();
    cvhelp->setGeometry(0, helpTop, W, kHelpH);
    closehelp->setGeometry(W - (kDesignW - 734), 12, 55, 24);
    helpexplain->setGeometry(216, 9, W - (kDesignW - 511), 17);
    cvColor->setGeometry(0, cvTop, W, H - 40 - cvTop);
    statusbar->setGeometry(540, H - 20, W - 540, 20);
    info->setGeometry(520, H - 20, 20, 20);
    for (std::size_t i = 0; i < 4; ++i)
        sendTo[i]->setGeometry(130 * int(i), H - 20, 130, 20);
    swatchbook->setGeometry(0, H - 40, W, 20);
}

// ---------------------------------------------------------------------------------------
// The colour field

void wndEasyMatching::colourStep()
{
    xSelection.SetTo(QStringLiteral("HLC"), valuesHLC[0], valuesHLC[1], valuesHLC[2], QString());
    theColor = xSelection.getRGBColor();
}

void wndEasyMatching::titleUpdate()
{
    // xHLCString keeps the title text without the application name.
    xHLCString = QStringLiteral("Easy Matching • HLC ") + xSelection.HLCStringS() + QStringLiteral(" • RGB ")
        + xSelection.RGBStringS();
    setWindowTitle(AppRelated::ApplicationName(false, false) + QStringLiteral(" • ") + xHLCString);
}

void wndEasyMatching::cvColor_MouseDown(int x, int y, bool hue)
{
    // Both the start and the last position are set; MouseUp compares them to tell a click from a
    // drag.
    startx = mx = x;
    starty = my = y;
    isHue = hue;
}

// One step against the previous pointer position. Every step is a share of the window's
// width, vertical ones too, and each range rule is applied once per step.
void wndEasyMatching::dragStep(int x, int y)
{
    // The width is at least 1, so a content of zero width cannot cause a division by zero.
    const double W = std::max(1, content->width());
    double& H = valuesHLC[0];
    double& L = valuesHLC[1];
    double& C = valuesHLC[2];
    if (isHue) {
        // Example at width 800: moving 80 pixels right lowers hue by 36; outside hue mode, 80
        // pixels right add 13.5 chroma and 80 pixels up add 10 lightness.
        H = H - (x - mx) / W * 360;
    } else {
        C = C + (x - mx) / W * 135;
        L = L + (my - y) / W * 100;
    }
    // Example: a hue of 370 becomes 10, and -20 becomes 340.
    if (H > 360)
        H -= 360;
    if (H < 0)
        H += 360;
    // Lightness and chroma are clamped, not wrapped.
    L = std::clamp(L, 0.0, 100.0);
    C = std::clamp(C, 0.0, 135.0);
}

void wndEasyMatching::cvColor_MouseDrag(int x, int y)
{
    dragStep(x, y);
    colourStep();
    titleUpdate();
    cvColor->setBackColor(theColor);
    // The position is stored after the step, so the next step is measured from here.
    mx = x;
    my = y;
}

void wndEasyMatching::cvColor_MouseUp(int x, int y, bool replace)
{
    // When the last seen position equals the press position, as after a plain click, no swatch is
    // added.
    if (startx == mx && starty == my)
        return;
    // The release position takes one more step from the last drag position.
    dragStep(x, y);
    colourStep();
    swatchbook->AddColor(theColor, xSelection.HLCStringS(), !replace);
    // The four copy texts are in checkbox order: Hex, RGB, HLC, L*a*b*.
    xCOPIES = {xSelection.HexaRGBString(), xSelection.RGBString(), xSelection.HLCString(), xSelection.LabString()};
    titleUpdate();
    // Hue mode ends with the release; the next press decides again.
    isHue = false;
}

// ---------------------------------------------------------------------------------------
// Help panel

void wndEasyMatching::info_Action()
{
    // A positive direction rolls the panel in and a negative one rolls it out; rollhelp_Action
    // stops the roll at 0 or at -80.
    rolldirection = 5;
    rollhelp->start();
}

void wndEasyMatching::closehelp_Action()
{
    rolldirection = -5;
    rollhelp->start();
}

void wndEasyMatching::rollhelp_Action()
{
    cvTop += rolldirection;
    helpTop += rolldirection;
    // Rolled in: the panel snaps to 0 with the field at 45, and the info button is disabled while
    // the panel shows.
    if (helpTop >= 0 && rolldirection > 0) {
        helpTop = 0;
        cvTop = kHelpH;
        rollhelp->stop();
        info->Disable();
    }
    // Rolled out: the panel snaps to -80 and the info button is enabled again.
    if (helpTop <= -80 && rolldirection < 0) {
        helpTop = -80;
        rollhelp->stop();
        info->Enable();
    }
    // Every tick lays out the controls again, moving the help panel and the field together.
    placeControls();
}

// ---------------------------------------------------------------------------------------
// Swatches, sending and copying

void wndEasyMatching::swatchbook_ColorChanged(const QString& values)
{
    // The strip's values text holds H, L and C separated by blanks; missing fields read as 0.
    xSelection.SetTo(QStringLiteral("HLC"), field(values, 1), field(values, 2), field(values, 3), QString());
    // valuesHLC is taken back from the colour, so the next drag continues from the chosen swatch.
    valuesHLC = {xSelection.H, xSelection.L(), xSelection.C};
    xCOPIES = {xSelection.HexaRGBString(), xSelection.RGBString(), xSelection.HLCString(), xSelection.LabString()};
    theColor = xSelection.getRGBColor();
    titleUpdate();
    cvColor->setBackColor(theColor);
}

void wndEasyMatching::swatchbook_OverColor(const QString& values)
{
    // An empty text means the pointer is over no swatch, so the status bar is cleared.
    if (values.isEmpty()) {
        swatchbook_MouseExit();
        return;
    }
    statusbar->setCaption(QStringLiteral("   "));
    statusbar->setSecondCaption(QStringLiteral("HLC ") + values);
}

void wndEasyMatching::swatchbook_MouseExit()
{
    statusbar->setCaption(QString());
    statusbar->setSecondCaption(QString());
}

void wndEasyMatching::swatchbook_SendTo(int target, const QString& values)
{
    sendHLC(target, field(values, 1), field(values, 2), field(values, 3));
}

void wndEasyMatching::sendTo_Action(int index)
{
    // Sends the text form given by HLCStringV, read back as numbers, rather than valuesHLC.
    sendHLC(index, NumberText::Val(xSelection.HLCStringV()[0]), NumberText::Val(xSelection.HLCStringV()[1]),
            NumberText::Val(xSelection.HLCStringV()[2]));
}

// The target tool is built when it is not open, its input panel takes the colour as one the
// user typed there (the tool recomputes, the colour becomes the start colour), and only
// then the window comes to the front.
void wndEasyMatching::sendHLC(int target, double H, double L, double C)
{
    // Only slots 0 to 3 are accepted, matching the four send buttons.
    if (target < 0 || target > 3)
        return;
    const ToolRow* row = ToolRegistry::BySendSlot(target);
    // A row missing its get, open or sendPanel callback is skipped, and so is a failed get.
    if (!row || !row->get || !row->open || !row->sendPanel)
        return;
    if (!row->get())
        return;
    if (ColorInputPanel* panel = row->sendPanel()) {
        // The panel is opened first if needed, so it can take the colour before its window shows.
        if (!panel->isOpen())
            panel->open();
        panel->SetUserColor(QStringLiteral("HLC"), H, L, C, 0, true, true);
    }
    row->open();
}

QString wndEasyMatching::CopyText() const
{
    // Example with Hex and HLC checked: the Hex text and the HLC text, each followed by a newline;
    // with no box checked the text is empty.
    QString text;
    for (std::size_t i = 0; i < 4; ++i)
        if (copyCHECKS[i]->isChecked())
            text += xCOPIES[i] + u'\n';
    return text;
}

// An empty text still replaces what the clipboard held.
void wndEasyMatching::copyKey_Action() { QGuiApplication::clipboard()->setText(CopyText()); }
