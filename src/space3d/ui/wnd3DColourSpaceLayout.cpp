/*
 * Builds the 3D colour space window's side panel, splitter and 3D view, connects their signals to
 * the window's handlers and to its scene, and creates the window's timers. CreateControls places
 * every control at its design position. layoutControls later moves them when the content is
 * resized: only the colour list changes height, and the sections below it shift by the same
 * amount. Two small event filters change how input reaches the controls. The wheel over the
 * systems popup moves the focus to the list, and Ctrl+left press on the harmonies button opens its
 * menu. layoutControls does nothing until CreateControls has made theSpace.
 */
#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/wndSpaceOptions.h"
#include "colour/EasyColor.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/OpenGLCanvas.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "controls/vSplitter.h"
#include "platform/scene3d/ui/Space3DView.h"
#include "tools/values/ValuesTool.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

// The window's controls and the locks of its layout.

namespace {

// The wheel never changes the chosen system: a turn over the popup gives the keyboard focus to
// the colour list instead, so that further turns and the arrow keys go there.
class WheelBlock : public QObject {
public:
    // The filter is parented to the object it watches (pmSystems below), so Qt deletes it together
    // with that object.
    WheelBlock(QObject* parent, std::function<void()> turned) : QObject(parent), onTurn(std::move(turned)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Every event other than the wheel returns false and reaches the combo box unchanged.
        if (e->type() != QEvent::Wheel)
            return false;
        onTurn();
        // Returning true consumes the wheel event, so the combo box never sees it and its current
        // index cannot move.
        return true;
    }

private:
    std::function<void()> onTurn;
};

// Ctrl+click on a picture button is its contextual click: the press opens the button's menu
// and changes nothing on the button.
class ControlClick : public QObject {
public:
    ControlClick(QObject* parent, std::function<void()> menu) : QObject(parent), showMenu(std::move(menu)) {}

protected:
    // The press decides for the whole click: the release that follows is consumed or passed on the
    // same way as its press.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease
            && e->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* m = static_cast<QMouseEvent*>(e);
        // Only a press updates taken: a Ctrl+left press sets it, and any other press clears it, so
        // a plain click after a Ctrl-click reaches the button normally.
        if (e->type() == QEvent::MouseButtonPress)
            taken = m->button() == Qt::LeftButton && (m->modifiers() & Qt::ControlModifier);
        if (!taken)
            return false;
        // The release ends a taken click, so events after it pass through unless the next press is
        // again Ctrl+left.
        if (e->type() == QEvent::MouseButtonRelease)
            taken = false;
        else if (e->type() == QEvent::MouseButtonPress)
            showMenu();
        return true;
    }

private:
    std::function<void()> showMenu;
    // True from a Ctrl+left press until its release.
    bool taken = false;
};

}

void wnd3DColourSpace::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    // Small builders for the repeated control kinds; each one parents the new control to content
    // and gives it its design geometry.
    auto picButton = [c](const QString& name, const QString& face, int x, int y, int w, int h) {
        return iButton::Make(c, name, face, QRect(x, y, w, h));
    };
    auto bar = [c](int index, int x, int y, int w, const QString& caption) {
        auto* b = new barCanvas(c);
        b->setObjectName(QStringLiteral("descriptions%1").arg(index));
        b->setGeometry(x, y, w, 20);
        b->setCaption(caption);
        b->setBold(true);
        b->setBorderRight(true);
        // Only the first bar, at the very top, lacks the top and bottom borders; every later
        // section bar has both.
        b->setBorderTop(index > 0);
        b->setBorderBottom(index > 0);
        return b;
    };
    auto label = [c, &f10](const QString& name, const QString& text, int x, int y, int w, int h) {
        auto* l = new QLabel(text, c);
        l->setObjectName(name);
        l->setGeometry(x, y, w, h);
        l->setFont(f10);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    // Every timer is owned by the window and created stopped; only tmrInit and tmrAutoNavigate are
    // started, at the end of this method.
    auto makeTimer = [this](const char* name, int ms, bool single) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        t->setSingleShot(single);
        return t;
    };

    theSpace = new Space3DView(scene.space, Space3DView::OpenGLPreferred(OpenGLCanvas::OpenGLAvailable()), c);
    theSpace->setObjectName(QStringLiteral("theSpace"));
    theSpace->setGeometry(225, 0, 799, 730);
    // The scene gets the same 799×730 as the widget at once, so it has a size before the first
    // Resized signal arrives.
    scene.space.SetViewSize(799, 730);
    connect(theSpace, &Space3DView::MouseDown, this, &wnd3DColourSpace::theSpace_MouseDown);
    connect(theSpace, &Space3DView::MouseDrag, this, &wnd3DColourSpace::theSpace_MouseDrag);
    connect(theSpace, &Space3DView::MouseUp, this, &wnd3DColourSpace::theSpace_MouseUp);
    connect(theSpace, &Space3DView::Wheel, this, &wnd3DColourSpace::theSpace_MouseWheel);
    // Resized keeps scene.w3d and scene.h3d equal to the view's actual pixel size each time the
    // view changes size.
    connect(theSpace, &Space3DView::Resized, this, [this](int w, int h) {
        scene.w3d = w;
        scene.h3d = h;
    });

    // Single-shot at 2400 ms; each copy calls start() again, which restarts a running timer, so
    // the note hides 2.4 s after the last copy.
    tmrHideClipboardMessage = makeTimer("tmrHideClipboardMessage", 2400, true);
    connect(tmrHideClipboardMessage, &QTimer::timeout, this, [this] { lblClip->hide(); });

    descriptions[0] = bar(0, 0, 0, 197, QStringLiteral("Farbsystem"));

    srcColors = new SearchField(c);
    srcColors->setObjectName(QStringLiteral("srcColors"));
    srcColors->setGeometry(10, 298, 196, 20);
    srcColors->setToolTip(QStringLiteral("Farbsuche"));
    connect(srcColors, &SearchField::SearchFirst, this, &wnd3DColourSpace::srcColors_SearchFirst);
    connect(srcColors, &SearchField::SearchNext, this, &wnd3DColourSpace::srcColors_SearchNext);
    // Clearing the search also clears the list selection, by setting index -1.
    connect(srcColors, &SearchField::SearchCleared, this, [this] { lstColors->setListIndex(-1); });

    lstColors = new registeredListBox(c);
    lstColors->setObjectName(QStringLiteral("lstColors"));
    lstColors->setGeometry(0, 56, PanelWidth, 230);
    lstColors->setColumnCount(5);
    // Five columns, all of the width going to column 0; the other four take zero width and are
    // never drawn by the paint hooks below.
    lstColors->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
    lstColors->verticalHeader()->setMinimumSectionSize(16);
    lstColors->verticalHeader()->setDefaultSectionSize(16);
    lstColors->setFont(f10);
    // For column 0 this paints a square swatch at the left edge, cell.height() on each side (16×16
    // with the 16-pixel rows set above). The swatch is white when no system is loaded or when the
    // row is outside its Colours.
    lstColors->CellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (column != 0)
            return false;
        const auto& sys = scene.attributes._3D_System;
        QColor swatch(Qt::white);
        if (sys && row >= 0 && row < int(sys->Colours.size()))
            swatch = sys->Colours[size_t(row)].c;
        g.fillRect(QRect(0, 0, cell.height(), cell.height()), swatch);
        return true;
    };
    // The text area starts right of the swatch at x = h. The selected row gets a dark grey fill
    // with white text, and every other row white with black. With h = 16 the fill starts at x 16
    // and the text at x 20, its baseline at ascent + 2.
    lstColors->CellTextPaint = [this](QPainter& g, int row, int column, int, int, const QSize& cell) {
        if (column != 0)
            return false;
        const bool selected = row == lstColors->ListIndex();
        const int h = cell.height();
        g.fillRect(QRect(h, 0, cell.width() - h, h), selected ? QColor(0x55, 0x5A, 0x55) : QColor(0xFF, 0xFF, 0xFF));
        QFont f = PixelFont(10, selected);
        // The rows of the range shown in the scene are set in italics.
        f.setItalic(scene.RangeDisplayed && scene.ActiveRange.contains(row));
        g.setFont(f);
        g.setPen(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        g.drawText(QPoint(h + 4, QFontMetrics(f).ascent() + 2), lstColors->Cell(row, 0));
        return true;
    };
    // A single click only moves the list index to the clicked row; the return value is false.
    lstColors->CellClick = [this](int row, int, int, int) {
        lstColors->setListIndex(row);
        return false;
    };
    connect(lstColors, &registeredListBox::Change, this, &wnd3DColourSpace::lstColors_Change);
    connect(lstColors, &registeredListBox::SelectedColor, this,
            [this](const EasyColor& colour) { lstColors_SelectedColor(&colour); });
    // Nothing happens when no row is selected or when ValuesTool has no ShowColour callable set;
    // the row number is passed as the colour's index in SystemFile().
    connect(lstColors, &registeredListBox::DoubleClick, this, [this] {
        // The colour values tool shows the same colour of the same system.
        const int row = lstColors->ListIndex();
        if (row < 0)
            return;
        if (ValuesTool::port().ShowColour)
            ValuesTool::port().ShowColour(SystemFile(), row);
    });

    pmSystems = new QComboBox(c);
    pmSystems->setObjectName(QStringLiteral("pmSystems"));
    pmSystems->setGeometry(11, 27, 196, 20);
    pmSystems->setFont(f10);
    pmSystems->setToolTip(QStringLiteral("Verfügbare Farbsysteme"));
    // A wheel turn over the popup sets scene.syswhellie and moves the focus to the list; the
    // filter itself stops the turn from changing the system.
    pmSystems->installEventFilter(new WheelBlock(pmSystems, [this] {
        scene.syswhellie = true;
        lstColors->setFocus(Qt::OtherFocusReason);
    }));
    // currentIndexChanged also fires when code sets the index, so every change of system, by the
    // user or by code, goes through pmSystems_Change.
    connect(pmSystems, &QComboBox::currentIndexChanged, this, [this](int) { pmSystems_Change(); });

    descriptions[1] = bar(1, 0, 328, 197, QStringLiteral("Farbe"));

    theSample = new colorSampleCanvas(c);
    theSample->setObjectName(QStringLiteral("theSample"));
    theSample->setGeometry(0, 348, PanelWidth, 53);

    // Child of theSample, so the note lies over the sample swatch; it stays hidden until a copy.
    lblClip = new QLabel(QStringLiteral("Farbton ist in der Zwischenablage."), theSample);
    lblClip->setObjectName(QStringLiteral("lblClip"));
    lblClip->setGeometry(0, 12, 218, 35);
    lblClip->setFont(f10);
    lblClip->setAlignment(Qt::AlignCenter);
    lblClip->setWordWrap(true);
    lblClip->hide();

    lblValues = label(QStringLiteral("lblValues"), QString(), 10, 407, 196, 58);

    btnFlyTo = picButton(QStringLiteral("btnFlyTo"), QStringLiteral("spaceflyto"), 10, 468, 198, 24);
    btnFlyTo->setCaption(QStringLiteral("Flug zur Farbe"));
    btnFlyTo->setToolTip(QStringLiteral("Bewegungsanimation zur gewählten Farbe"));
    connect(btnFlyTo, &iButton::Action, this, [this] { scene.btnFlyTo_Action(); });

    btnGoHome = picButton(QStringLiteral("btnGoHome"), QStringLiteral("spacehome"), 157, 498, 20, 20);
    btnGoHome->setToolTip(QStringLiteral("Kehrt zur ursprünglichen 3D Ansicht zurück"));
    btnGoHome->borderRight = true;
    connect(btnGoHome, &iButton::Action, this, [this] { scene.GoHome(); });

    btnChip = picButton(QStringLiteral("btnChip"), QStringLiteral("spacecolorexport"), 197, 328, 20, 20);
    btnChip->setToolTip(QStringLiteral("Farbton in die Zwischenablage kopieren. Strg+Klick für weitere Optionen..."));
    btnChip->setContextMenuPolicy(Qt::CustomContextMenu);
    // queryKeyboardModifiers reads the real key state at the moment of the action. When Ctrl is
    // held, the menu opens instead of a copy; otherwise the sample is copied, the note appears,
    // and the hide timer restarts.
    connect(btnChip, &iButton::Action, this, [this] {
        if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
            btnChip_ConstructContextualMenu();
            return;
        }
        CopySampleToClipboard();
        lblClip->show();
        tmrHideClipboardMessage->start();
    });
    // A right click opens the same menu as Ctrl+click.
    connect(btnChip, &QWidget::customContextMenuRequested, this, [this](const QPoint&) { btnChip_ConstructContextualMenu(); });

    descriptions[2] = bar(2, 0, 498, 157, QStringLiteral("Einstellungen"));

    const char* showFaces[4] = {"spaceshowcolours", "spaceshowbounds", "spaceshowharms", "spaceshowrange"};
    const QString showCaptions[4] = {QStringLiteral("Farben"), QStringLiteral("Begrenzung"), QStringLiteral("Harmonien"),
                                     QStringLiteral("Farbbereich")};
    const QString showTags[4] = {
        QStringLiteral("Zeigt die Farben des gewählten Farbsystems"),
        QStringLiteral("Zeigt die CIELAB-Abdeckung des gewählten Farbsystems"),
        QStringLiteral("Zeigt die im Fenster Harmonien gewählten Farbharmonien. Strg+Klick für weitere Optionen..."),
        QStringLiteral("Farbbereich eingrenzen")};
    const int showY[4] = {609, 638, 668, 697};
    // Four sticky toggles stacked at showY. CanUnpress lets a second press release a button, which
    // calls showhideUNPRESS with the same index. Each lambda captures its own i by value.
    for (int i = 0; i < 4; ++i) {
        iButton* b = picButton(QStringLiteral("showhides%1").arg(i), QLatin1String(showFaces[i]), 10, showY[i], 198, 24);
        b->setCaption(showCaptions[i]);
        b->setToolTip(showTags[i]);
        b->Sticky = true;
        b->CanUnpress = true;
        connect(b, &iButton::QuickPressed, this, [this, i] { showhidePRESS(i); });
        connect(b, &iButton::Unpressed, this, [this, i] { showhideUNPRESS(i); });
        showhides[size_t(i)] = b;
    }
    // The harmonies toggle gets its menu both by right click and by Ctrl+left press. The
    // ControlClick filter consumes that press, so the toggle's state stays as it was.
    showhides[2]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(showhides[2], &QWidget::customContextMenuRequested, this, [this](const QPoint&) { showhides_ConstructContextualMenu(); });
    showhides[2]->installEventFilter(new ControlClick(showhides[2], [this] { showhides_ConstructContextualMenu(); }));

    const char* shapeFaces[3] = {"spaceball", "spacecube", "spacediamond"};
    const QString shapeCaptions[3] = {QStringLiteral("Ball"), QStringLiteral("Cube"), QStringLiteral("Diamd")};
    // Three sticky shape buttons, 66 px wide, side by side at x 10, 76 and 142. CanUnpress is
    // false, so pressing the pressed shape again does not release it.
    for (int i = 0; i < 3; ++i) {
        iButton* b = picButton(QStringLiteral("shapes%1").arg(i), QLatin1String(shapeFaces[i]), 10 + 66 * i, 549, 66, 24);
        b->setCaption(shapeCaptions[i]);
        b->Sticky = true;
        b->CanUnpress = false;
        if (i == 1) {
            b->TextXOffset = 5;
            b->borderLeft = true;
            b->borderRight = true;
        }
        if (i == 2)
            b->CaptionAlign = 0;
        connect(b, &iButton::QuickPressed, this, [this, i] { changeShape(i); });
        shapes[size_t(i)] = b;
    }

    lblShape = label(QStringLiteral("lblShape"), QStringLiteral("Form"), 10, 530, 36, 16);
    lblShowHide = label(QStringLiteral("lblShowHide"), QStringLiteral("Zeige/Verberge"), 10, 588, 138, 16);

    cvSplitter = new vSplitter(c);
    cvSplitter->setObjectName(QStringLiteral("cvSplitter"));
    cvSplitter->setGeometry(PanelWidth, 0, SplitterWidth, 730);
    // These names match the objectName values given in this method. The indexed controls are named
    // with a numeric suffix, e.g. showhides0 to showhides3.
    cvSplitter->ControlsToChange = QStringLiteral("descriptions|pmSystems|lstColors|srcColors|btnChip|theSample|lblValues|"
                                                  "btnFlyTo|btnGoHome|btnOptions|lblShape|shapes|lblShowHide|showhides|iSysInfo");
    connect(cvSplitter, &vSplitter::ActionShrink, this, &wnd3DColourSpace::cvSplitter_ActionShrink);
    connect(cvSplitter, &vSplitter::ActionGrow, this, &wnd3DColourSpace::cvSplitter_ActionGrow);

    iSysInfo = picButton(QStringLiteral("iSysInfo"), QStringLiteral("harmoniesI20"), 197, 0, 20, 20);
    iSysInfo->setToolTip(QStringLiteral("Informationen zum gewählten Farbsystem"));
    connect(iSysInfo, &iButton::Action, this, &wnd3DColourSpace::iSysInfo_Action);

    // Repeating timers for the scene's animations, at 5, 100, 15, 5 and 10 ms. tmrInit is the only
    // single-shot one and fires once, 1 s after the end of this method.
    tmrGoToOrigin = makeTimer("tmrGoToOrigin", 5, false);
    connect(tmrGoToOrigin, &QTimer::timeout, this, [this] { scene.tmrGoToOrigin_Action(); });
    tmrSelAnimation = makeTimer("tmrSelAnimation", 100, false);
    connect(tmrSelAnimation, &QTimer::timeout, this, [this] { scene.tmrSelAnimation_Action(); });
    tmrInit = makeTimer("tmrInit", 1000, true);
    connect(tmrInit, &QTimer::timeout, this, &wnd3DColourSpace::tmrInit_Action);
    tmrCylinder = makeTimer("tmrCylinder", 15, false);
    connect(tmrCylinder, &QTimer::timeout, this, &wnd3DColourSpace::tmrCylinder_Action);
    tmrGoToObject = makeTimer("tmrGoToObject", 5, false);
    connect(tmrGoToObject, &QTimer::timeout, this, [this] { scene.tmrGoToObject_Action(); });
    tmrAutoNavigate = makeTimer("tmrAutoNavigate", 10, false);
    connect(tmrAutoNavigate, &QTimer::timeout, this, [this] { scene.tmrAutoNavigate_Action(); });

    btnOptions = picButton(QStringLiteral("btnOptions"), QStringLiteral("spaceoptions"), 177, 498, 20, 20);
    btnOptions->setToolTip(QStringLiteral("3D Farbraumoptionen"));
    btnOptions->borderRight = true;
    connect(btnOptions, &iButton::Action, this, [this] {
        // A floating window over this one: centred on the screen when it is made, and kept in
        // front of the 3D window by the window manager while it is open.
        const bool made = !wndSpaceOptions::Existing();
        wndSpaceOptions* o = wndSpaceOptions::Get(*this);
        if (made) {
            // winId() creates the native window, so windowHandle() below is not null when the
            // transient parent is set.
            o->winId();
            if (QWindow* own = windowHandle())
                o->windowHandle()->setTransientParent(own);
            const QScreen* screen = QGuiApplication::primaryScreen();
            if (screen)
                o->move(screen->availableGeometry().center() - o->rect().center());
        }
        o->show();
        o->raise();
        o->activateWindow();
    });

    btnSpaceColor = picButton(QStringLiteral("btnSpaceColor"), QStringLiteral("emptyTab"), 197, 498, 20, 20);
    btnSpaceColor->setToolTip(QStringLiteral("3D-Hintergrundfarbe ändern..."));
    btnSpaceColor->AutoresizeFace = false;
    btnSpaceColor->borderTop = true;
    btnSpaceColor->borderBottom = true;
    connect(btnSpaceColor, &iButton::Action, this, &wnd3DColourSpace::btnSpaceColor_Action);

    // From here on, tmrAutoNavigate calls scene.tmrAutoNavigate_Action every 10 ms for as long as
    // it runs.
    tmrInit->start();
    tmrAutoNavigate->start();
}

// The side panel keeps its width; the list takes all the height the window gains or loses,
// the sections under it keep their distance to the bottom, the view fills the rest.
void wnd3DColourSpace::layoutControls()
{
    // Resize events can arrive before CreateControls has run; with theSpace still null there is
    // nothing to place.
    if (!theSpace)
        return;
    const int W = content->width(), H = content->height();
    // dy is how far the content height differs from the design height. For example, 100 px taller
    // gives a 330-high list, and srcColors moves from y 298 to 398.
    const int dy = H - DesignHeight;
    // With the panel folded, the splitter sits at x 0 and the view starts right after it; the
    // panel's controls are left where they are.
    const int panel = panelFolded ? 0 : PanelWidth;
    theSpace->setGeometry(panel + SplitterWidth, 0, std::max(1, W - panel - SplitterWidth), H);
    cvSplitter->setGeometry(panel, 0, SplitterWidth, H);
    if (panelFolded)
        return;
    // The list height stops at 0 when the content is more than 230 px shorter than the design
    // height.
    lstColors->setGeometry(0, 56, PanelWidth, std::max(0, 230 + dy));
    // These are the design rectangles from CreateControls; a position changed there has to be
    // changed here too. Controls left out of this table (descriptions[0], pmSystems, iSysInfo)
    // keep their place at the top.
    const struct {
        QWidget* w;
        int x, y, width, height;
    } bottom[] = {{srcColors, 10, 298, 196, 20},    {descriptions[1], 0, 328, 197, 20}, {theSample, 0, 348, PanelWidth, 53},
                  {lblValues, 10, 407, 196, 58},    {btnFlyTo, 10, 468, 198, 24},      {btnGoHome, 157, 498, 20, 20},
                  {btnChip, 197, 328, 20, 20},      {descriptions[2], 0, 498, 157, 20}, {showhides[0], 10, 609, 198, 24},
                  {showhides[1], 10, 638, 198, 24}, {showhides[2], 10, 668, 198, 24},  {showhides[3], 10, 697, 198, 24},
                  {shapes[0], 10, 549, 66, 24},     {shapes[1], 76, 549, 66, 24},      {shapes[2], 142, 549, 66, 24},
                  {lblShape, 10, 530, 36, 16},      {lblShowHide, 10, 588, 138, 16},   {btnOptions, 177, 498, 20, 20},
                  {btnSpaceColor, 197, 498, 20, 20}};
    for (const auto& b : bottom)
        b.w->setGeometry(b.x, b.y + dy, b.width, b.height);
}
