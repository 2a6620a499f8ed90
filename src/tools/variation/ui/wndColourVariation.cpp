/*
 * Builds the colour variation window: the input panel on the left and, to its right, the variation
 * canvas framed by grey axes, unit labels, step-width buttons, the lock, undo, redo and PDF
 * buttons. A colour change in the panel re-centres the canvas through Init. A click on a variation
 * stores the before and after colours and starts a bubble flight; only when the flight lands with
 * tag 0 is the step added to the history and the colour handed to the panel. Undo and redo move
 * through the history at once and fly the stored colour with tags -1 and 1. Step widths are
 * positions in VariationGrid's list, and a* and b* share one while lockedab is set.
 */
#include "tools/variation/ui/wndColourVariation.h"
#include "tools/variation/ui/VariationTool.h"
#include "tools/variation/ui/mnuColVariation.h"
#include "tools/variation/ui/variationCanvas.h"

#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/movingBubble.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "reports/PDFTVR.h"

#include <QLabel>
#include <QPainter>

namespace {

// Where every flight ends: close to the field's centre cell, in window pixels.
constexpr int kLandX = 586;
// The step counts given to each bubble flight: 64 for an adoption, 100 for an undo or a redo.
constexpr int kLandY = 263;
constexpr int kAdoptSteps = 64;
constexpr int kUndoSteps = 100;

// Tick places of the vertical axes (tops) and of the horizontal axis (lefts): the centre
// tick and the radii of the five rings on either side.
constexpr std::array<int, 11> kTickTops{44, 84, 124, 164, 204, 259, 314, 354, 394, 434, 474};
// The lefts are the tops shifted by 321 pixels (44 → 365, 259 → 580), so all three axes share one
// spacing: 40 pixels between outer ticks and 55 on either side of the centre tick.
constexpr std::array<int, 11> kTickLefts{365, 405, 445, 485, 525, 580, 635, 675, 715, 755, 795};

// The three axes beside and below the field and their ticks, in grey: drawn by the window's
// content itself (no widget overlaps them).
void paintAxes(QPainter& g)
{
    // The vertical axes run at x 337 and x 923 from y 44 to 474, and the horizontal axis runs at y
    // 500 from x 365 to 795.
    const QColor grey(0x8C, 0x8C, 0x8C);
    g.fillRect(QRect(337, 44, 1, 430), grey);
    g.fillRect(QRect(923, 44, 1, 430), grey);
    g.fillRect(QRect(365, 500, 430, 1), grey);
    // Each tick is 7 pixels long and centred on its axis line: x 334 to 340 around 337, and y 497
    // to 503 around 500.
    for (std::size_t i = 0; i < 11; ++i) {
        g.fillRect(QRect(334, kTickTops[i], 7, 1), grey);
        g.fillRect(QRect(920, kTickTops[i], 7, 1), grey);
        g.fillRect(QRect(kTickLefts[i], 497, 1, 7), grey);
    }
}

}

wndColourVariation::wndColourVariation()
    : SingleToolWindow(QStringLiteral("wndColourVariation"), VariationTool::Row())
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the part right of the 240-pixel input panel is painted white, and the axes are drawn
    // over it.
    content = MakeContent([this](QPainter& g) {
        g.fillRect(QRect(240, 0, content->width() - 240, content->height()), QColor(255, 255, 255));
        paintAxes(g);
    });
    SetFixedContentSize(content, 1022, 558);
    CreateControls();
    mnuColVariation* bar = mnuColVariation::Get();
    connect(bar, &mnuColVariation::SavePdf, this, &wndColourVariation::ExportPDF);
    // Menu undo and redo go through UndoRedo, which ignores them while the matching button is
    // disabled.
    connect(bar, &mnuColVariation::Undo, this, [this] { UndoRedo(0); });
    connect(bar, &mnuColVariation::Redo, this, [this] { UndoRedo(1); });
    bar->EnableItemsFor(this, [this] { Event_EnableMenuItems(); });
}

wndColourVariation::~wndColourVariation() = default;

void wndColourVariation::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    // Every button is square: size gives both its width and its height.
    auto button = [c](const QString& name, const QString& face, int x, int y, int size, const QString& tag) {
        iButton* b = iButton::Make(c, name, face, QRect(x, y, size, size));
        b->setToolTip(tag);
        return b;
    };
    // Black text through the labels' palettes (a style sheet for each of them would cost
    // more than the rest of the window's widgets).
    QPalette textPalette = c->palette();
    textPalette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    auto label = [c, &f10, &textPalette](const QString& name, const QString& text, const QRect& r, Qt::Alignment align) {
        auto* l = new QLabel(text, c);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setFont(f10);
        // Vertical centring is always added, so each caller gives only the horizontal alignment.
        l->setAlignment(align | Qt::AlignVCenter);
        l->setPalette(textPalette);
        return l;
    };

    inputColor = new ColorInputPanel(c);
    inputColor->setObjectName(QStringLiteral("inputColor"));
    inputColor->setGeometry(0, 0, 240, 558);
    inputColor->drawBorder = true;
    inputColor->setIsSENDER(false);
    // Every colour the panel announces re-centres the canvas on it, keeping the current step
    // widths.
    connect(inputColor, &ColorInputPanel::ColorChanged, this, &wndColourVariation::inputColor_ColorChanged);

    thebar = new barCanvas(c);
    thebar->setObjectName(QStringLiteral("thebar"));
    thebar->setGeometry(240, 0, 742, 20);
    thebar->setCaption(QStringLiteral("Variationen: "));
    thebar->setBold(true);
    thebar->setSecondCaption(QStringLiteral("Klicken Sie eine Farbe, um sie in den Mittelpunkt zu stellen."));
    thebar->setBorderRight(true);

    // The two 20-pixel buttons fill the gap between the header bar's right end (982) and the
    // window's width (1022).
    doredo[0] = button(QStringLiteral("doredo0"), QStringLiteral("undobar"), 982, 0, 20, QStringLiteral("Rückgängig"));
    doredo[1] = button(QStringLiteral("doredo1"), QStringLiteral("redobar"), 1002, 0, 20, QStringLiteral("Wiederholen"));
    connect(doredo[0], &iButton::Action, this, [this] { UndoRedo(0); });
    connect(doredo[1], &iButton::Action, this, [this] { UndoRedo(1); });

    vars = new variationCanvas(c);
    vars->setObjectName(QStringLiteral("vars"));
    vars->move(353, 31);
    connect(vars, &variationCanvas::LabsOver, this, &wndColourVariation::vars_LabsOver);
    connect(vars, &variationCanvas::LabAxisRadius, this, &wndColourVariation::vars_LabAxisRadius);
    connect(vars, &variationCanvas::MouseExit, this, &wndColourVariation::vars_MouseExit);
    connect(vars, &variationCanvas::IWantToChange, this, &wndColourVariation::vars_IWantToChange);

    SavePDF = button(QStringLiteral("SavePDF"), QStringLiteral("exportpdf24"), 988, 523, 24,
                     QStringLiteral("Als PDF speichern..."));
    connect(SavePDF, &iButton::Action, this, &wndColourVariation::ExportPDF);

    lockAB = button(QStringLiteral("lockAB"), QStringLiteral("lock"), 327, 490, 21,
                    QStringLiteral("Schrittweite in a und b gleichzeitig ändern"));
    lockAB->Sticky = true;
    lockAB->CanUnpress = true;
    // A click presses a sticky button at mouse-down (QuickPressed); Pressed comes only from
    // pressing it by code with a report.
    connect(lockAB, &iButton::QuickPressed, this, &wndColourVariation::lockAB_Pressed);
    connect(lockAB, &iButton::Pressed, this, &wndColourVariation::lockAB_Pressed);
    connect(lockAB, &iButton::Unpressed, this, &wndColourVariation::lockAB_Unpressed);

    // Smaller (0 L*, 1 a*, 2 b*) and larger (3 L*, 4 a*, 5 b*).
    static const QPoint zoomPlaces[6] = {{933, 249}, {559, 509}, {287, 249}, {956, 249}, {582, 509}, {310, 249}};
    static const char* zoomTags[3] = {"Schrittweite L verkleinern", "Schrittweite a* verkleinern",
                                      "Schrittweite b* verkleinern"};
    static const char* zoomTagsUp[3] = {"Schrittweite L vergrößern", "Schrittweite a* vergrößern",
                                        "Schrittweite b* vergrößern"};
    for (int i = 0; i < 6; ++i) {
        zoomLAB[std::size_t(i)] = button(QStringLiteral("zoomLAB%1").arg(i), i < 3 ? QStringLiteral("minus") : QStringLiteral("plus"),
                                         zoomPlaces[i].x(), zoomPlaces[i].y(), 21,
                                         QString::fromUtf8(i < 3 ? zoomTags[i] : zoomTagsUp[i - 3]));
        connect(zoomLAB[std::size_t(i)], &iButton::Action, this, [this, i] { zoomLAB_Action(i); });
    }

    const QString steps = QStringLiteral("Schrittweite");
    // Each label gets its axis name only in OpenControls: 0 (below) a*, 1 (left) b*, 2 (right) L.
    stepslabels[0] = label(QStringLiteral("stepslabels0"), steps, QRect(538, 534, 85, 16), Qt::AlignHCenter);
    stepslabels[1] = label(QStringLiteral("stepslabels1"), steps, QRect(246, 231, 86, 16), Qt::AlignRight);
    stepslabels[2] = label(QStringLiteral("stepslabels2"), steps, QRect(932, 231, 77, 16), Qt::AlignLeft);

    for (std::size_t i = 0; i < 11; ++i) {
        // Each unit label is 16 pixels high and 35 wide and is centred on its tick: the tick at
        // 259 gives a top of 251, and the tick at 580 gives a left of 563.
        const int top = kTickTops[i] - 8;
        const int left = kTickLefts[i] - 17;
        aunits[i] = label(QStringLiteral("aunits%1").arg(i), QString(), QRect(292, top, 35, 16), Qt::AlignRight);
        lunits[i] = label(QStringLiteral("lunits%1").arg(i), QString(), QRect(934, top, 35, 16), Qt::AlignLeft);
        bunits[i] = label(QStringLiteral("bunits%1").arg(i), QString(), QRect(left, 509, 35, 16), Qt::AlignHCenter);
    }
    // The centre labels would only repeat the zero of the centre.
    for (QLabel* l : {aunits[5], bunits[5], lunits[5]})
        l->hide();

    theBubble = new movingBubble(c);
    theBubble->setObjectName(QStringLiteral("theBubble"));
    theBubble->setGeometry(992, 31, 20, 20);
    // The bubble stays hidden until a flight starts and hides itself again once the flight has
    // landed.
    theBubble->HideAfterAnimation = true;
    theBubble->canStop = false;
    theBubble->hide();
    connect(theBubble, &movingBubble::AnimationCompleted, this, &wndColourVariation::theBubble_AnimationCompleted);
}

// The controls' own opening. The canvas fills its cell tables before the panel takes the
// start colour and announces it, which re-centres the canvas.
void wndColourVariation::OpenControls()
{
    thebar->open();
    for (iButton* b : doredo)
        b->open();
    for (iButton* b : zoomLAB)
        b->open();
    SavePDF->open();
    lockAB->open();
    // The axis names are appended here, so they are added on each call.
    stepslabels[0]->setText(stepslabels[0]->text() + QStringLiteral(" a*"));
    stepslabels[1]->setText(stepslabels[1]->text() + QStringLiteral(" b*"));
    stepslabels[2]->setText(stepslabels[2]->text() + QStringLiteral(" L"));
    vars->open();
    inputColor->open();
}

void wndColourVariation::Opened()
{
    OpenControls();
    Event_Open();
    show();
}

void wndColourVariation::Event_Open()
{
    // An open full-screen view is closed as the window opens.
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
    for (iButton* b : zoomLAB)
        b->Enable();
    lockAB->Enable();
    // Every width goes back to the start position, and Reset announces the new unit labels and
    // then Updated.
    zoomIndexes = {VariationGrid::StartStepIndex, VariationGrid::StartStepIndex, VariationGrid::StartStepIndex};
    vars->Reset(StepWidth(0), StepWidth(1), StepWidth(2), true);
    lockAB->PressSticky(false);
    setUndoRedo(false, false);
    // Hover colour, adoption colours and history start empty, matching the disabled undo and redo
    // buttons.
    overcolor = CompleteColor();
    undoColor = CompleteColor();
    redoColor = CompleteColor();
    history.Clear();
    setWindowTitle(AppRelated::ApplicationName(false, false) + QStringLiteral(" • ") + toolTitle());
}

void wndColourVariation::Event_EnableMenuItems()
{
    mnuColVariation* bar = mnuColVariation::Get();
    bar->VariationPDF()->setEnabled(true);
    bar->CloseWindow()->setEnabled(true);
    // The menu's undo and redo items copy the enabled state of the two buttons; setUndoRedo calls
    // this after each change.
    bar->VariationUndo()->setEnabled(doredo[0]->iEnabled());
    bar->VariationRedo()->setEnabled(doredo[1]->iEnabled());
}

double wndColourVariation::StepWidth(int axis) const
{
    // An axis outside 0 to 2 gives a width of 0.
    return axis >= 0 && axis < 3 ? VariationGrid::StepWidth(zoomIndexes[std::size_t(axis)]) : 0;
}

// ---------------------------------------------------------------------------------------
// Step widths and lock

void wndColourVariation::zoomLAB_Action(int i)
{
    if (i < 0 || i > 5)
        return;
    // Example: i 4 is the plus button of axis 1 (a*), and i 2 is the minus button of axis 2 (b*).
    const std::size_t axis = std::size_t(i % 3);
    int& index = zoomIndexes[axis];
    iButton* pressed = zoomLAB[std::size_t(i)];
    if (i < 3) {
        // Stepping down re-enables the axis's plus button; reaching position 0 disables the minus
        // button that was pressed. Example: from position 1, minus gives 0, enables plus and
        // disables minus.
        if (index > 0) {
            --index;
            zoomLAB[std::size_t(i + 3)]->Enable();
        }
        if (index == 0)
            pressed->Disable();
    } else {
        // At the last position the plus button disables itself, so the index never goes past
        // StepCount - 1.
        if (index < VariationGrid::StepCount - 1) {
            ++index;
            zoomLAB[std::size_t(i - 3)]->Enable();
        }
        if (index == VariationGrid::StepCount - 1)
            pressed->Disable();
    }
    // While locked, the other of a* and b* copies the new position and both button states; an L*
    // change touches neither.
    if (lockedab) {
        if (axis == 1) {
            zoomIndexes[2] = zoomIndexes[1];
            zoomLAB[2]->setiEnabled(zoomLAB[1]->iEnabled());
            zoomLAB[5]->setiEnabled(zoomLAB[4]->iEnabled());
        } else if (axis == 2) {
            zoomIndexes[1] = zoomIndexes[2];
            zoomLAB[1]->setiEnabled(zoomLAB[2]->iEnabled());
            zoomLAB[4]->setiEnabled(zoomLAB[5]->iEnabled());
        }
    }
    // Without events here: the unit labels change, but Updated is not sent.
    vars->Reset(StepWidth(0), StepWidth(1), StepWidth(2), false);
}

void wndColourVariation::lockAB_Pressed()
{
    lockedab = true;
    // Locking makes b* take a*'s width and button states, never the other way round.
    zoomIndexes[2] = zoomIndexes[1];
    zoomLAB[2]->setiEnabled(zoomLAB[1]->iEnabled());
    zoomLAB[5]->setiEnabled(zoomLAB[4]->iEnabled());
    vars->Reset(StepWidth(0), StepWidth(1), StepWidth(2), true);
}

// Unlocking leaves both widths as they are; they only part on the next zoom click.
void wndColourVariation::lockAB_Unpressed() { lockedab = false; }

// ---------------------------------------------------------------------------------------
// Read-out and unit labels

void wndColourVariation::vars_LabsOver(double L, double a, double b, int, int)
{
    // Header text for the hovered variation: its L*, a*, b* with two decimals, then its RGB values
    // after a bullet.
    QString text = QStringLiteral("L*a*b* (") + NumberText::Format(L, u"###.00") + u' '
                   + NumberText::Format(a, u"-###.00") + u' ' + NumberText::Format(b, u"-###.00") + u')';
    // overcolor keeps the hovered variation as a L*a*b* colour.
    overcolor.SetTo(QStringLiteral("L*a*b*"), L, a, b, QString());
    text += QStringLiteral(" • ") + overcolor.RGBString();
    thebar->setDinamicCaption(text);
}

void wndColourVariation::vars_MouseExit() { thebar->setDinamicCaption(QString()); }

void wndColourVariation::vars_LabAxisRadius(const QStringList& L, const QStringList& A, const QStringList& B)
{
    // n is bounded by the shortest list and by the 11 labels per axis, so short lists leave the
    // remaining labels unchanged.
    const int n = int(std::min({L.size(), A.size(), B.size(), qsizetype(11)}));
    for (int i = 0; i < n; ++i) {
        bunits[std::size_t(i)]->setText(A[i]);
        aunits[std::size_t(i)]->setText(B[i]);
        // L is laid out in reverse: L[0] goes to lunits[10], at the lowest tick (top 474) of the
        // right axis, while A fills the bottom labels from left to right and B the left labels
        // from top to bottom.
        lunits[std::size_t(10 - i)]->setText(L[i]);
    }
}

// ---------------------------------------------------------------------------------------
// Adoption, undo and redo

void wndColourVariation::startFlight(const CompleteColor& colour, const QPoint& from, int steps, int tag)
{
    // Each flight ends at kLandX, kLandY; the tag tells theBubble_AnimationCompleted what to do on
    // landing: 0 adoption, -1 undo, 1 redo.
    theBubble->Start(colour.getRGBColor(), from.x(), from.y(), 10, 10, kLandX, kLandY, 60, 60, 0.75, steps, tag);
}

void wndColourVariation::setUndoRedo(bool undo, bool redo)
{
    doredo[0]->setiEnabled(undo);
    doredo[1]->setiEnabled(redo);
    Event_EnableMenuItems();
}

void wndColourVariation::vars_IWantToChange(int x, int y)
{
    // Canvas pixels become content pixels by adding the canvas position: a click at (100, 50) on
    // the canvas at (353, 31) gives (453, 81).
    const QPoint click(vars->x() + x, vars->y() + y);
    // The colour the panel holds before the click becomes the step's before colour.
    undoColor = *inputColor->getColor();
    // The adopted variation is the canvas's new centre, whether or not the mouse moved
    // over it before the press.
    overcolor.SetTo(QStringLiteral("L*a*b*"), vars->Labs(0), vars->Labs(1), vars->Labs(2), QString());
    redoColor = overcolor;
    // The step is recorded when the flight lands: a second click during the flight replaces
    // this adoption, and an undo or redo started meanwhile gives it up.
    pendingClick = click;
    // The undo start point comes from the click through VariationHistory, and the redo start point
    // is the click itself.
    const QPoint undoFrom = VariationHistory::UndoStart(click);
    undoX = undoFrom.x();
    undoY = undoFrom.y();
    redoX = click.x();
    redoY = click.y();
    startFlight(overcolor, click, kAdoptSteps, 0);
}

void wndColourVariation::UndoRedo(int i)
{
    if (i == 0) {
        // The guard covers calls from the menu too, whose items only mirror the buttons.
        if (!doredo[0]->iEnabled())
            return;
        const VariationHistory::Step* step = history.Undo();
        // With no step to take, the history's own state sets the buttons, so a stale enabled
        // button ends up disabled.
        if (!step) {
            setUndoRedo(false, history.CanRedo());
            return;
        }
        // Unlike an adoption, the history has already moved; the panel takes the before colour
        // only when the flight lands, through flightColour.
        undoColor = step->before;
        undoX = step->undoFrom.x();
        undoY = step->undoFrom.y();
        flightColour = step->before;
        startFlight(flightColour, step->undoFrom, kUndoSteps, -1);
        // A step was just undone, so redo is always possible afterwards.
        setUndoRedo(history.CanUndo(), true);
    } else {
        if (!doredo[1]->iEnabled())
            return;
        const VariationHistory::Step* step = history.Redo();
        if (!step) {
            setUndoRedo(history.CanUndo(), false);
            return;
        }
        redoColor = step->after;
        redoX = step->redoFrom.x();
        redoY = step->redoFrom.y();
        flightColour = step->after;
        startFlight(flightColour, step->redoFrom, kUndoSteps, 1);
        // A step was just redone, so undo is always possible afterwards.
        setUndoRedo(true, history.CanRedo());
    }
}

void wndColourVariation::theBubble_AnimationCompleted()
{
    // Every unit label on all three axes is repainted once the flight has landed.
    for (const auto* units : {&aunits, &bunits, &lunits})
        for (QLabel* l : *units)
            l->update();
    switch (theBubble->tag) {
    case 0:
        // The adoption is recorded only now, with the point of the click that started this flight.
        history.Adopt(undoColor, redoColor, pendingClick);
        inputColor->SetUserColor(QStringLiteral("L*a*b*"), vars->Labs(0), vars->Labs(1), vars->Labs(2), 0, true, true);
        setUndoRedo(history.CanUndo(), history.CanRedo());
        break;
    case -1:
    case 1:
        // The panel takes the colour the undo or redo flight brought; the canvas follows when the
        // panel announces the change through inputColor_ColorChanged.
        inputColor->SetUserColor(flightColour, true, true);
        break;
    default:
        break;
    }
}

void wndColourVariation::inputColor_ColorChanged(CompleteColor* colour, const QString& description)
{
    // A null colour is ignored.
    if (!colour)
        return;
    // Step -1 keeps the current widths; no events, so Updated is not sent.
    vars->Init(*colour, -1, false);
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->UpdateTo(description, colour->getRGBColor());
}

// ---------------------------------------------------------------------------------------
// Report

QImage wndColourVariation::ReportPicture()
{
    // The whole content is rendered into the image, and a null image (allocation failure) gives an
    // empty picture.
    QImage window(content->size(), QImage::Format_RGB32);
    if (window.isNull())
        return {};
    window.fill(Qt::white);
    content->render(&window);
    // The part right of the 240-pixel panel and below the 20-pixel bar: 1022 - 240 = 782 and 558 -
    // 20 = 538.
    QImage part = window.copy(240, 20, 782, 538);
    // A copy that reaches past a smaller content comes out smaller, and such a picture is refused.
    if (part.size() != QSize(782, 538))
        return {};
    QPainter p(&part);
    // The PDF button at (988, 523) in the content lies at (748, 503) in the crop, so this white
    // square covers it; the part past the picture's edge is clipped.
    p.fillRect(732, 488, 100, 100, Qt::white);
    return part;
}

void wndColourVariation::ExportPDF()
{
    const QImage picture = ReportPicture();
    // An empty picture produces no PDF.
    if (!picture.isNull())
        PDFTVR::ToPDF_ColourVariation(inputColor->getAllValuesString(), picture);
    content->update();
}
