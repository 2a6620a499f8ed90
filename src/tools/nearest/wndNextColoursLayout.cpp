/*
 * Builds the window's controls and lays out its three states. CreateControls makes the permanent
 * controls at fixed places on the content widget and connects their signals to the handlers, and
 * OpenControls then runs each control's own opening. Two groups of controls are made only when
 * first needed, the group comparison list by groupList() and the ink buttons by
 * generationButtons(), and until then hideGroupListAt and groupListHidden work on the saved place
 * and visibility. SetWindowState picks the content height from StateHeights and shows or hides the
 * option controls, and SetContentHeight re-anchors the input panel and the two bottom buttons to
 * that height.
 */
#include "tools/nearest/wndNextColours.h"
#include "tools/nearest/wndNextColours_p.h"

#include "colour/CompareColor.h"
#include "controls/EmptyListNote.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "nearest/NextColors.h"
#include "nearest/ui/NextControl.h"
#include "platform/dialogs/ObjectExtends.h"
#include "controls/ControlPaint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <cmath>

using namespace NextColoursTexts;

namespace {

// Changes visibility only when the widget's own flag differs from the wanted one. A null widget is
// skipped, which the state code relies on for ink buttons that are not made yet.
void setShown(QWidget* w, bool shown)
{
    // isVisibleTo(parent) reads the widget's own shown flag rather than whether it is on screen,
    // which would be false for every control while the window itself is still hidden.
    if (w && w->isVisibleTo(w->parentWidget()) != shown)
        w->setVisible(shown);
}

}

int wndNextColours::ContentWidth() const { return content->width(); }

int wndNextColours::ContentHeight() const { return content->height(); }

// The width stays 564 for every state. For example, h = 636 puts both bottom buttons at y 604, the
// place CreateControls gives them.
void wndNextColours::SetContentHeight(int h)
{
    SetFixedContentSize(content, 564, h);
    // Anchored controls: the input panel to top and bottom, the two buttons to the bottom.
    if (inputColor)
        inputColor->setGeometry(0, 0, 240, h);
    if (allcompare)
        allcompare->move(503, h - 32);
    if (savepdf)
        savepdf->move(532, h - 32);
}

// Qt stacks siblings in the order they are created, with later ones on top, so the order of the
// blocks below decides which controls overlap which. The control's opening is left to
// OpenControls.
void wndNextColours::CreateControls()
{
    QWidget* c = content;
    const QFont f9 = PixelFont(9);

    NextCenter = new NextControl(c);
    NextCenter->setObjectName(QStringLiteral("NextCenter"));
    NextCenter->setGeometry(240, 210, 324, 330);
    // The result panel starts with no optimum and hidden; chkOptimum and the results turn these on
    // later.
    NextCenter->setTryOptimum(false);
    NextCenter->setWithoutOOD(false);
    NextCenter->hide();
    connect(NextCenter, &NextControl::OptimumStatus, this, &wndNextColours::NextCenter_OptimumStatus);
    connect(NextCenter, &NextControl::SampleCopied, this, &wndNextColours::NextCenter_SampleCopied);
    connect(NextCenter, &NextControl::NoMatchResult, this, &wndNextColours::NextCenter_NoMatchResult);
    connect(NextCenter, &NextControl::NoResultsAtAll, this, &wndNextColours::NextCenter_NoResultsAtAll);
    connect(NextCenter, &NextControl::FindMatchFinished, this, &wndNextColours::NextCenter_FindMatchFinished);

    inputColor = new ColorInputPanel(c);
    inputColor->setObjectName(QStringLiteral("inputColor"));
    inputColor->setGeometry(0, 0, 240, 636);
    inputColor->drawBorder = true;
    inputColor->setIsSENDER(false);
    connect(inputColor, &ColorInputPanel::ColorChanged, this, &wndNextColours::inputColor_ColorChanged);
    connect(inputColor, &ColorInputPanel::IsColorSystem, this, &wndNextColours::inputColor_IsColorSystem);

    chkNoTwins = new QCheckBox(QStringLiteral("Optische Dubletten eliminieren"), c);
    chkNoTwins->setObjectName(QStringLiteral("chkNoTwins"));
    chkNoTwins->setGeometry(382, 571, 179, 20);
    chkNoTwins->setToolTip(QStringLiteral(
        "Optische Dubletten liegen vor allem in dunklen Tavorinbereichen vor. Falls markiert, werden die visuell "
        "gleichen Varianten mit C+M+Y denjenigen mit C+M+Y+K vorgezogen."));
    chkNoTwins->hide();
    connect(chkNoTwins, &QCheckBox::toggled, this, &wndNextColours::chkNoTwins_Action);

    // A shorthand for picture buttons, which all sit on the content widget.
    auto picButton = [c](const QString& name, const QString& face, int x, int y, int w, int h) {
        return iButton::Make(c, name, face, QRect(x, y, w, h));
    };
    allcompare = picButton(QStringLiteral("allcompare"), QStringLiteral("compareall24"), 503, 604, 24, 24);
    allcompare->setToolTip(kCompareAllText + u'.');
    connect(allcompare, &iButton::Action, this, &wndNextColours::allcompare_Action);
    savepdf = picButton(QStringLiteral("savepdf"), QStringLiteral("exportpdf24"), 532, 604, 24, 24);
    savepdf->setToolTip(QStringLiteral("Als PDF speichern..."));
    connect(savepdf, &iButton::Action, this, &wndNextColours::savepdf_Action);

    srcSystem = new SearchField(c);
    srcSystem->setObjectName(QStringLiteral("srcSystem"));
    srcSystem->setGeometry(249, 162, 305, 20);
    srcSystem->setToolTip(QStringLiteral("Farbsystem suchen"));
    connect(srcSystem, &SearchField::SearchFirst, this, &wndNextColours::srcSystem_SearchFirst);
    connect(srcSystem, &SearchField::SearchNext, this, &wndNextColours::srcSystem_SearchNext);

    targetList = new registeredListBox(c);
    targetList->setObjectName(QStringLiteral("targetList"));
    targetList->setGeometry(249, 54, 305, 100);
    targetList->setColumnCount(4);
    // Only the names are readable; path, type text and the empty fourth column stay hidden.
    targetList->setColumnWidths(QStringLiteral("100%, 0, 0, 0"));
    targetList->SetRowHeight(16);
    targetList->setToolTip(QStringLiteral("Farbsysteme der gewählten Gruppe"));
    // Rows outside the list return false. The selected row is filled dark grey, or light grey
    // while the list is disabled; every other row is white.
    targetList->CellBackgroundPaint = [this](QPainter& g, int row, int, const QSize& cell) {
        if (row < 0 || row >= targetList->rowCount())
            return false;
        QColor back(0xFF, 0xFF, 0xFF);
        if (row == targetList->ListIndex())
            back = targetList->isEnabled() ? QColor(0x55, 0x5A, 0x55) : QColor(0xD8, 0xD8, 0xD8);
        g.fillRect(QRect(QPoint(0, 0), cell), back);
        return true;
    };
    targetList->CellTextPaint = [this](QPainter& g, int row, int, int, int, const QSize& cell) {
        if (row < 0 || row >= targetList->rowCount())
            return false;
        const bool selected = row == targetList->ListIndex();
        QFont f = PixelFont(10, selected);
        g.setFont(f);
        g.setPen(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        const QFontMetrics fm(f);
        // The baseline sits a quarter of the ascent plus one pixel above the cell's bottom. For
        // example, a 16-pixel row with an ascent of 8 draws at y 13.
        const int base = int(cell.height() - fm.ascent() / 4.0 - 1);
        g.drawText(QPoint(3, base), targetList->Cell(row, 0));
        return true;
    };
    connect(targetList, &registeredListBox::Change, this, &wndNextColours::targetList_Change);

    const QString barCaptions[3] = {QStringLiteral("Vergleichs-Farbbestand"), QStringLiteral("Resultate"),
                                    QStringLiteral("Optionen")};
    // The loop makes only the first two bars; the third, "Optionen", is made after chkOptimum so
    // that it stacks above it, and it gets no tooltip because its tag is empty.
    const int barTops[3] = {0, 190, 541};
    const QString barTags[3] = {
        QStringLiteral("Wählen Sie den nach Vergleichsfarben zu durchsuchenden Farbbestand (Farbsystem oder "
                       "Farbsystemgruppe)"),
        kResultsTag, QString()};
    for (int i = 0; i < 2; ++i) {
        cvbars[i] = new barCanvas(c);
        cvbars[i]->setObjectName(QStringLiteral("cvbars%1").arg(i));
        cvbars[i]->setGeometry(240, barTops[i], 324, 20);
        cvbars[i]->setCaption(barCaptions[i]);
        cvbars[i]->setBold(true);
        cvbars[i]->setToolTip(barTags[i]);
    }

    // Created in the order 1, 2, 0, which fixes their stacking among the other controls; each
    // shows the same clipboard message near a different spot and stays hidden until a sample is
    // copied.
    lblClip[1] = new QLabel(c);
    lblClip[2] = new QLabel(c);
    lblClip[0] = new QLabel(c);
    const QRect clipRects[3] = {{394, 290, 170, 28}, {408, 406, 156, 34}, {304, 516, 258, 13}};
    for (int i = 0; i < 3; ++i) {
        lblClip[i]->setObjectName(QStringLiteral("lblClip%1").arg(i));
        lblClip[i]->setText(QStringLiteral("Farbton ist in der Zwischenablage."));
        lblClip[i]->setGeometry(clipRects[i]);
        lblClip[i]->setFont(f9);
        lblClip[i]->setAlignment(Qt::AlignCenter);
        lblClip[i]->setWordWrap(true);
        lblClip[i]->hide();
    }

    lblNoTargets = new QLabel(c);
    lblNoTargets->setObjectName(QStringLiteral("lblNoTargets"));
    lblNoTargets->setGeometry(250, 230, 304, 120);
    lblNoTargets->setFont(PixelFont(11));
    lblNoTargets->setAlignment(Qt::AlignCenter);
    lblNoTargets->setWordWrap(true);
    ControlPaint::SetTextColour(lblNoTargets, QColor(0x7A, 0x7A, 0x7A));
    lblNoTargets->hide();

    pmGroups = new QComboBox(c);
    pmGroups->setObjectName(QStringLiteral("pmGroups"));
    pmGroups->setGeometry(249, 28, 145, 17);
    pmGroups->setToolTip(
        QStringLiteral("Farbsystemgruppen können mit dem Farbsystemmanager (siehe Menü) zusammengestellt werden."));
    // The new index is dropped because pmGroups_Change takes no argument.
    connect(pmGroups, &QComboBox::currentIndexChanged, this, [this](int) { pmGroups_Change(); });

    chkOptimum = new QCheckBox(QStringLiteral("Optimum berechnen"), c);
    chkOptimum->setObjectName(QStringLiteral("chkOptimum"));
    chkOptimum->setGeometry(249, 571, 130, 20);
    chkOptimum->setToolTip(QStringLiteral(
        "Falls aktiviert, berechnet das Programm ein Optimum aus den besten Ergebnissen. Nur verfügbar, falls die "
        "Ausgangsfarbe im gewählten Zielfarbraum liegt. Weitere Informationen finden Sie im Hilfesystem."));
    connect(chkOptimum, &QCheckBox::toggled, this, &wndNextColours::chkOptimum_Action);

    cvbars[2] = new barCanvas(c);
    cvbars[2]->setObjectName(QStringLiteral("cvbars2"));
    cvbars[2]->setGeometry(240, 541, 324, 20);
    cvbars[2]->setCaption(barCaptions[2]);
    cvbars[2]->setBold(true);

    // kgen[0], the caption at y 646, lies below the slider row, so it only fits the tallest
    // layout, 696 pixels high; kgen[1] and kgen[2] label the two ends of the slider row.
    const QRect kgenRects[3] = {{253, 646, 303, 14}, {258, 602, 30, 18}, {520, 602, 30, 18}};
    const QString kgenTexts[3] = {QStringLiteral("...::: cmyk generation :::..."), QStringLiteral("min"),
                                  QStringLiteral("max")};
    for (int i = 0; i < 3; ++i) {
        kgen[i] = new QLabel(kgenTexts[i], c);
        kgen[i]->setObjectName(QStringLiteral("kgen%1").arg(i));
        kgen[i]->setGeometry(kgenRects[i]);
    }
    kgen[0]->setFont(f9);
    kgen[0]->setAlignment(Qt::AlignCenter);
    ControlPaint::SetTextColour(kgen[0], QColor(0x3F, 0x3F, 0x3F));
    kgen[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kgen[2]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kgen[2]->hide();
    const QRect mmRects[2] = {{258, 625, 30, 18}, {520, 625, 30, 18}};
    for (int i = 0; i < 2; ++i) {
        // The end labels start at the slider's full range, 0 and 100, matching the default cmykMin
        // and cmykMax.
        minmaxk[i] = new QLabel(i == 0 ? QStringLiteral("0") : QStringLiteral("100"), c);
        minmaxk[i]->setObjectName(QStringLiteral("minmaxk%1").arg(i));
        minmaxk[i]->setGeometry(mmRects[i]);
        minmaxk[i]->setAlignment((i == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    minmaxk[1]->hide();

    maxcmykslider = new hSlider(c);
    maxcmykslider->setObjectName(QStringLiteral("maxcmykslider"));
    maxcmykslider->setGeometry(266, 625, 249, 18);
    // The ink-sum slider runs from 200 to 400 in steps of 25, a range that holds the default
    // cmykSum of 320.
    maxcmykslider->Min = 200;
    maxcmykslider->Max = 400;
    maxcmykslider->PageStep = 25;
    maxcmykslider->setToolTip(QStringLiteral("Maximum C+M+Y+K"));
    maxcmykslider->hide();
    connect(maxcmykslider, &hSlider::ValueChanged, this, &wndNextColours::maxcmykslider_ValueChanged);
    connect(maxcmykslider, &hSlider::Action, this, &wndNextColours::maxcmykslider_Action);

    kSLider = new HLCDoubleSlider(c);
    kSLider->setObjectName(QStringLiteral("kSLider"));
    kSLider->setGeometry(576, 625, 223, 18);
    // A two-handle slider for one ink's minimum and maximum, from 0 to 100, with no middle handle.
    kSLider->HLCType = 3;
    kSLider->Minimum = 0;
    kSLider->Maximum = 100;
    kSLider->hasMiddle = false;
    kSLider->LiveUpdate = false;
    kSLider->setToolTip(QStringLiteral("Min - Max"));
    connect(kSLider, &HLCDoubleSlider::SoftChanged, this, &wndNextColours::kSLider_SoftChanged);
    connect(kSLider, &HLCDoubleSlider::ValuesChanged, this, &wndNextColours::kSLider_ValuesChanged);

    btnToGroup = picButton(QStringLiteral("btnToGroup"), QStringLiteral("emptyTab"), 401, 28, 153, 20);
    btnToGroup->setCaption(QStringLiteral("Gesamte Gruppe vergleichen"));
    btnToGroup->TextSize = 10;
    btnToGroup->borderLeft = btnToGroup->borderTop = btnToGroup->borderRight = btnToGroup->borderBottom = true;
    btnToGroup->setToolTip(
        QStringLiteral("Vergleichen Sie die Vorgabefarbe mit allen Farbsystemen der gewählten Gruppe."));
    connect(btnToGroup, &iButton::Action, this, &wndNextColours::btnToGroup_Action);

    btnShowMore = picButton(QStringLiteral("btnShowMore"), QStringLiteral("showMore"), 564, 190, 20, 20);
    btnShowMore->Sticky = true;
    btnShowMore->CanUnpress = true;
    btnShowMore->borderLeft = true;
    btnShowMore->setToolTip(kListTag);
    connect(btnShowMore, &iButton::QuickPressed, this, &wndNextColours::btnShowMore_QuickPressed);
    connect(btnShowMore, &iButton::Unpressed, this, &wndNextColours::btnShowMore_Unpressed);

    // A single shot that hides the clipboard message 2.4 seconds after each start.
    tmrHideClipboardMessage = new QTimer(this);
    tmrHideClipboardMessage->setObjectName(QStringLiteral("tmrHideClipboardMessage"));
    tmrHideClipboardMessage->setInterval(2400);
    tmrHideClipboardMessage->setSingleShot(true);
    connect(tmrHideClipboardMessage, &QTimer::timeout, this, &wndNextColours::tmrHideClipboardMessage_Action);
}

// The list of a whole-group comparison's best matches is made when a comparison first needs it.
// Until then its place and visibility are kept as the list would keep them, in the stacking
// order it has among the controls when it is made with them.
registeredListBox* wndNextColours::groupList()
{
    if (groupCompareList)
        return groupCompareList;
    // The list is placed at groupListAt, so any move made by hideGroupListAt before it existed
    // still applies.
    groupCompareList = new registeredListBox(content);
    groupCompareList->setObjectName(QStringLiteral("groupCompareList"));
    groupCompareList->setGeometry(QRect(groupListAt, QSize(324, 330)));
    groupCompareList->setColumnCount(7);
    // Only the first column is drawn; the other six cells hold row data without any width.
    groupCompareList->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0, 0, 0"));
    groupCompareList->SetRowHeight(85);
    groupCompareList->setFrameShape(QFrame::NoFrame);
    // Only the first column of a row within groupRows is painted. The upper h/2 − 5 pixels show
    // the row's RGB swatch; for an 85-pixel row that is int(42.5 − 5) = 37 pixels. A selected row
    // gets rounded top corners, then a square fill from y 10 of height int(42.5 − 15) = 27 that
    // squares off the lower corners at y 37, and a grey rounded frame. Other rows get a dark line
    // along their bottom.
    groupCompareList->CellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (column != 0 || row < 0 || row >= int(groupRows.size()))
            return false;
        const int w = cell.width(), h = cell.height();
        g.fillRect(QRect(0, 0, w, h), QColor(0xFF, 0xFF, 0xFF));
        const GroupRow& r = groupRows[std::size_t(row)];
        const QColor swatch(r.red, r.green, r.blue);
        if (row == groupCompareList->ListIndex()) {
            ObjectExtends::FillRoundRectangle(g, 0, 0, w, int(h / 2.0 - 5), 8, 8, swatch);
            g.fillRect(QRect(0, 10, w, int(h / 2.0 - 15)), swatch);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 2));
            g.setBrush(Qt::NoBrush);
            g.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 4, 4);
            g.setRenderHint(QPainter::Antialiasing, false);
            g.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 1));
        } else {
            g.fillRect(QRect(0, 0, w, int(h / 2.0 - 5)), swatch);
            g.setPen(QColor(0x55, 0x5A, 0x55));
            g.drawLine(0, h - 1, w, h - 1);
        }
        return true;
    };
    groupCompareList->CellTextPaint = [this](QPainter& g, int row, int column, int, int, const QSize& cell) {
        if (row < 0 || row >= int(groupRows.size()))
            return false;
        // The hidden columns report as drawn, so nothing is painted for them.
        if (column != 0)
            return true;
        const QFont f = PixelFont(10, row == groupCompareList->ListIndex());
        g.setFont(f);
        g.setPen(QColor(0, 0, 0));
        const QFontMetrics fm(f);
        // The lines start just below the swatch (which covers the upper h/2 - 5 pixels), the
        // rating last, so that four lines fit an 85-pixel row (NextGroupCompare::ShownText).
        const int step = fm.ascent() + 2;
        // With the 37-pixel swatch of an 85-pixel row, the first line's baseline is 37 + ascent +
        // 2, and each further line steps down by ascent + 2.
        int base = int(cell.height() / 2.0 - 5) + fm.ascent() + 2;
        for (const QString& line : groupCompareList->Cell(row, 0).split(u'\n')) {
            g.drawText(QPoint(5, base), line);
            base += step;
        }
        return true;
    };

    groupCompareList->stackUnder(kSLider);
    // Shown or hidden as groupListShown was last left by hideGroupListAt.
    groupCompareList->setVisible(groupListShown);
    return groupCompareList;
}

// The buttons that choose the ink whose limits the slider sets, or the ink sum, show only for
// CMYK charts: they are made when first needed. They take the place among the controls they
// have when made with them, and the state the window's opening gives them: enabled, the cyan
// one pressed, shown unless the window's layout hides them.
const std::array<iButton*, 5>& wndNextColours::generationButtons()
{
    if (cmykgen[0])
        return cmykgen;
    const QString genFaces[5] = {QStringLiteral("gencyan"), QStringLiteral("genmagenta"), QStringLiteral("genyellow"),
                                 QStringLiteral("genblack"), QStringLiteral("genmax")};
    const QString genTags[5] = {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow"),
                                QStringLiteral("Black"), QStringLiteral("Maximum C+M+Y+K")};
    // Before any layout (oldStatus −1) and in state 2 the buttons are shown; states 0 and 1 hide
    // them.
    const bool shown = oldStatus != 0 && oldStatus != 1;
    for (int i = 0; i < 5; ++i) {
        // Five 20-pixel buttons side by side from x 354, at 354, 374, 394, 414 and 434.
        iButton* b = iButton::Make(content, QStringLiteral("cmykgen%1").arg(i), genFaces[i],
                                   QRect(354 + 20 * i, 600, 20, 20));
        b->Sticky = true;
        b->CanUnpress = false;
        b->setToolTip(genTags[i]);
        connect(b, &iButton::QuickPressed, this, [this, i] { cmykgen_QuickPressed(i); });
        // Placed just under the ink-sum slider, the stacking position the header comment
        // describes.
        b->stackUnder(maxcmykslider);
        b->open();
        b->setiEnabled(true);
        b->setVisible(shown);
        cmykgen[std::size_t(i)] = b;
    }
    cmykgen[0]->PressSticky(false);
    return cmykgen;
}

bool wndNextColours::groupListHidden() const
{
    // Before the list exists, the answer comes from the saved flag.
    return groupCompareList ? groupCompareList->isHidden() : !groupListShown;
}

void wndNextColours::hideGroupListAt(int x)
{
    // Only x moves; the list keeps its y.
    if (groupCompareList) {
        groupCompareList->hide();
        if (x >= 0)
            groupCompareList->move(x, groupCompareList->y());
    } else {
        groupListShown = false;
        if (x >= 0)
            groupListAt.setX(x);
    }
}

// The controls' own opening, after every control exists: the picture buttons enable
// themselves, the panels build their pictures, and the input panel starts from the
// program's start colour (its events reach a window that is not open yet).
void wndNextColours::OpenControls()
{
    for (barCanvas* b : cvbars)
        b->open();
    for (iButton* b : {btnToGroup, btnShowMore, allcompare, savepdf})
        b->open();
    allcompare->setiEnabled(false);
    for (iButton* b : {btnToGroup, btnShowMore, allcompare, savepdf})
        b->setiEnabled(true);
    srcSystem->open();
    maxcmykslider->open();
    kSLider->open();
    // Low, middle and high, with the ends matching the default ink limits of 0 and 100.
    kSLider->SetValues(0, 50, 100);
    NextCenter->open();
    // The result panel stays hidden after its own opening until there are results to show.
    NextCenter->hide();
    inputColor->open();
    // chkNoTwins takes the place of chkOptimum.
    chkNoTwins->move(249, chkNoTwins->y());
}

void wndNextColours::PaintContent(QPainter& g)
{
    const int h = content->height();
    // Clears a 38-pixel strip along the bottom, right of the input panel, behind the two buttons
    // at h − 32.
    g.fillRect(QRect(241, h - 38, content->width() - 241, 38), QColor(0xFF, 0xFF, 0xFF));
    // The separator at y 540 is drawn only when neither the options bar at y 541 nor the group
    // list is shown.
    if (cvbars[2]->isHidden() && groupListHidden()) {
        g.setPen(QColor(0xA8, 0xA8, 0xA8));
        g.drawLine(240, 540, 600, 540);
    }
}

void wndNextColours::SetWindowState(int state)
{
    // Sum mode means the ink-sum button is pressed. It is read without making the buttons, so it
    // is false while they do not exist yet.
    const bool sumMode = cmykgen[4] && cmykgen[4]->Value == 1;
    // Repeating the current state does nothing, so the handlers can call this freely.
    if (state == oldStatus)
        return;
    oldStatus = state;
    // States outside 0–2 only record the number and repaint. For example, state 1 sets the height
    // to 636.
    if (state >= 0 && state <= 2 && content->height() != StateHeights[state])
        SetContentHeight(StateHeights[state]);
    if (state == 0 || state == 1) {
        // In state 1 the optimum box and the options bar are shown; in state 0 both are hidden,
        // and in both states every CMYK control is hidden.
        setShown(chkOptimum, state == 1);
        setShown(cvbars[2], state == 1);
        for (QLabel* l : kgen)
            setShown(l, false);
        for (QLabel* l : minmaxk)
            setShown(l, false);
        for (iButton* b : cmykgen)
            setShown(b, false);
        setShown(kSLider, false);
        setShown(maxcmykslider, false);
    } else if (state == 2) {
        // In state 2, sum mode swaps the per-ink slider and its minimum labels for the ink-sum
        // slider. This is the only place the ink buttons get built during layout.
        setShown(cvbars[2], true);
        setShown(chkOptimum, false);
        setShown(kgen[0], true);
        setShown(kgen[2], true);
        setShown(kgen[1], !sumMode);
        setShown(minmaxk[0], !sumMode);
        setShown(minmaxk[1], true);
        setShown(kSLider, !sumMode);
        for (iButton* b : generationButtons())
            setShown(b, true);
        setShown(maxcmykslider, sumMode);
    }
    content->update();
}
