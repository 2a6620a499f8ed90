/*
 * Runs the colour harmony window: the input colour panel feeds session, which computes the harmony
 * series. UpdateList shows the series in the table lstHarmonies, on the flower canvas GLHarmonies
 * and as knob colours in the variation editor modifier. The type tabs harmoniesDisplay, the
 * display buttons valuesDisplay, the step slider, the lightness/chroma limits and the editor each
 * change session and rerun DoTheJob, which refills the series and rebuilds the views. Further
 * parts handle the gradient start/end choice, a timer that steps the hue, the hand-over to the 3D
 * tool, and saving and loading .har files. The window must be opened (windowIsOpened) before jobs
 * or list updates do anything.
 */
#include "harmony/ui/wndColourHarmony.h"

#include "harmony/ui/HarmonyTool.h"
#include "controls/barCanvas.h"
#include "controls/doubleSlider.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "colour/ColorEngineSetup.h"
#include "harmony/ColourHarmonies.h"
#include "harmony/HarmonyList.h"
#include "harmony/HarmonyReport.h"
#include "harmony/HarmonySettingsFile.h"
#include "harmony/ui/HCanvas.h"
#include "harmony/ui/mnuHarmonies.h"
#include "harmony/ui/modifierCanvas.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/ui/Space3DTool.h"
#include "colour/CSFilesTables.h"
#include "systems/ui/SystemsUi.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

// Indexed by harmony type 0 to 3; used for the help entry titles and the info tooltip.
const QString kTypeNames[4] = {QStringLiteral("Komplementärkontrast"), QStringLiteral("Helligkeitsvariation"),
                               QStringLiteral("Sättigungsvariation"), QStringLiteral("Farbentwicklung")};
// Caption colours: black for the chosen button, grey for the others.
const QColor kBlack(0, 0, 0);
const QColor kGrey(0x65, 0x65, 0x65);

// A function-local static shared by all harmony windows; while it is empty, the standard file
// dialogs are used.
wndColourHarmony::FileChooser& fileChooser()
{
    static wndColourHarmony::FileChooser chooser;
    return chooser;
}

// While it is empty, tell falls back to a warning box.
wndColourHarmony::Messenger& messenger()
{
    static wndColourHarmony::Messenger m;
    return m;
}

}

namespace {
// Brings a window to the front once another window has first been shown on the screen; then it
// removes itself. Also gone when either window goes.
class FrontWhenShown : public QObject {
public:
    // Parented to the shown window, so it is deleted with it; the QPointer becomes null if the
    // target window goes first.
    FrontWhenShown(QWindow* shown, ToolWindow* front)
        : QObject(shown), target(front)
    {
        shown->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* shown = static_cast<QWindow*>(o);
        // The first expose while the window is exposed marks its appearance on screen; returning
        // false lets the event go on to the window.
        if (e->type() == QEvent::Expose && shown->isExposed()) {
            shown->removeEventFilter(this);
            if (target)
                target->BringToFront();
            deleteLater();
        }
        return false;
    }

private:
    QPointer<ToolWindow> target;
};
}

void wndColourHarmony::SetFileChooser(FileChooser chooser) { fileChooser() = std::move(chooser); }
void wndColourHarmony::SetMessenger(Messenger m) { messenger() = std::move(m); }

void wndColourHarmony::tell(const QString& text)
{
    if (messenger())
        messenger()(text);
    else
        QMessageBox::warning(this, toolTitle(), text);
}

QString wndColourHarmony::HelpPage(int type)
{
    static const char* pages[4] = {"colourharmony_complementary.htm", "colourharmony_lightness.htm",
                                   "colourharmony_saturation.htm", "colourharmony_colourgradient.htm"};
    // Types outside 0..3 give an empty page, which callers skip.
    return type >= 0 && type <= 3 ? QLatin1String(pages[type]) : QString();
}

wndColourHarmony::wndColourHarmony()
    : SingleToolWindow(QStringLiteral("wndColourHarmony"), HarmonyTool::Row())
{
    // The window is destroyed when closed, and this-context connections to the menu bar end with
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    // The menu items belong to the kept bar; their connections end with this window.
    mnuHarmonies* bar = mnuHarmonies::Get();
    connect(bar->EndGradientMenu, &QAction::triggered, this, [this] { _EndGradientMenu_Action(); });
    connect(bar->StartGradientMenu, &QAction::triggered, this, [this] { _StartGradientMenu_Action(); });
    connect(bar->WindowClose, &QAction::triggered, this, &QWidget::close);
    connect(bar->HarmonieSave, &QAction::triggered, this, &wndColourHarmony::SaveHarmonie);
    connect(bar->HarmonieLoad, &QAction::triggered, this, &wndColourHarmony::LoadHarmonie);
    connect(bar->SaveToPDFMenu, &QAction::triggered, this, [this] { SavePDFs->Push(); });
    // When the menu bar sits inside the window, its height is added: a 24 px bar gives a minimum
    // of 1017 x 630.
    const QSize minimum(1017, 606 + (bar->isNativeMenuBar() ? 0 : bar->sizeHint().height()));
    setMinimumSize(minimum);
    resize(minimum);
}

wndColourHarmony::~wndColourHarmony() = default;

void wndColourHarmony::Opened()
{
    // Controls are opened and the session state is set before the window shows.
    OpenControls();
    Event_Open();
    show();
}

void wndColourHarmony::Event_Open()
{
    if (AppRelated::FullscreenOnAir())
        if (wndFullScreen* f = wndFullScreen::Existing())
            f->close();
    // Settings files live in a Harmonies folder next to CSFiles::xparent; SaveHarmonie creates it
    // on demand.
    sentinelHAR = QDir(CSFiles::xparent).filePath(QStringLiteral("Harmonies"));
    const int rowHeight = 14;
    for (int d = 0; d < 5; ++d)
        ColumnWidths[static_cast<size_t>(d)] = HarmonyList::ColumnWidths(d, rowHeight);
    helpMe->setToolTip(QStringLiteral("Komplementärkontrast Info"));
    session.gradientSetted = false;
    // The bar outlives the window; its marks follow the new window's start-colour choice.
    SetGradientChecks();
    // The two colours are created only when missing, so a session that already has them keeps
    // their values.
    if (!session.initColor) {
        session.initColor = std::make_unique<CompleteColor>();
        session.gradientColor = std::make_unique<CompleteColor>();
    }
    // Every opening starts on type 0 with ideal values and display 0.
    session.ActiveHarmonie = 0;
    session.ActiveCMYKDisplay = 0;
    session.ActiveDisplay = 0;
    harmoniesDisplay[0]->PressSticky(false);
    windowIsOpened = true;
    inputColor->SetStartColor();
    // The gradient's end colour starts equal to the start colour.
    session.gradientColor->CopyFrom(*session.initColor);
    lblGExplain->move(lblGExplain->x(), lblSteps->y() + 2);
    colorSample->move(colorSample->x(), lblSteps->y() + 4);
    // Each anchor's base is kept relative to the 606 px design height: with a content height of
    // 630 and a widget at y 500, the base top is 476.
    for (Anchor& a : anchors)
        if (a.widget == lblGExplain || a.widget == colorSample)
            a.base.moveTop(a.widget->y() - (content->height() - 606));
    QApplication::restoreOverrideCursor();
    // Shows buttons 0 to 3; index 4 stays as it is.
    for (int i = 0; i < 4; ++i)
        valuesDisplay[static_cast<size_t>(i)]->show();
}

void wndColourHarmony::closeEvent(QCloseEvent* e)
{
    Event_Close();
    SingleToolWindow::closeEvent(e);
}

void wndColourHarmony::Event_Close()
{
    // Clearing the 3D flag stops later system-colour picks from following up in the 3D tool.
    huesPlayer->stop();
    session.harmonies._3DStarted = false;
}

void wndColourHarmony::Event_Activate()
{
    const int t = session.ActiveHarmonie;
    // The lambda keeps the type of this activation; ShowTypeControls calls Event_Activate again
    // after a type change while active.
    SharedMenus::SetActiveHelp(kTypeNames[std::clamp(t, 0, 3)] + QStringLiteral(" Hilfe"), [t] {
        const QString page = HelpPage(t);
        if (!page.isEmpty())
            AppRelated::ShowHelp(page);
    });
}

void wndColourHarmony::helpMe_Action()
{
    const QString page = HelpPage(session.ActiveHarmonie);
    if (!page.isEmpty())
        AppRelated::ShowHelp(page);
}

// ---- the job -------------------------------------------------------------------------

void wndColourHarmony::DoTheJob(bool resetModifiers, bool allTypes)
{
    waitWheel->show();
    if (!windowIsOpened)
        return;
    // Order matters: the modifiers are reset before the refill, and the editor is set up only
    // after the refill, so it is built from the new series.
    if (resetModifiers)
        session.ResetModifiers();
    // The system's colours are matched only for the real colours: all types (the 3D hand-over) or
    // the real-colour display; other runs leave them unread.
    const bool reals = allTypes || session.ActiveDisplay == 4;
    session.Refill(allTypes, reals ? &inputColor->SysColors() : nullptr);
    // The editor is set up from the series just computed: the knobs it fixes are those of this
    // series' base step, the one the flower marks.
    if (resetModifiers)
        InitModifiers();
    UpdateList();
    waitWheel->hide();
}

std::vector<EasyColor>& wndColourHarmony::GetUpdateSystem()
{
    // Display 4 shows the system-matched real colours; every other display shows the ideal ones.
    return session.ActiveDisplay == 4 ? session.harmonies.Reals(session.ActiveHarmonie) : session.harmonies.Ideals(session.ActiveHarmonie);
}

void wndColourHarmony::UpdateList()
{
    QVector<QColor> rowColours;
    if (windowIsOpened) {
        std::vector<EasyColor>& shown = GetUpdateSystem();
        const std::vector<HarmonyList::Row> rows =
            HarmonyList::BuildRows(shown, session.ActiveDisplay, session.ActiveCMYKDisplay, session.harmonies.deltaE(session.ActiveHarmonie));
        // Blocking signals keeps the rebuild from calling lstHarmonies_Change for each new item.
        const QSignalBlocker block(lstHarmonies);
        lstHarmonies->clearContents();
        lstHarmonies->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const HarmonyList::Row& row = rows[static_cast<size_t>(r)];
            for (int c = 0; c < HarmonyList::kColumns; ++c)
                lstHarmonies->setItem(r, c, new QTableWidgetItem(row.cells[static_cast<size_t>(c)]));
            rowColours.append(row.colour);
        }
        lstHarmonies->clearSelection();
        lstHarmonies->setCurrentCell(-1, -1);
        // The rows are new: nothing is selected, so nothing of an old row stays in the value
        // labels, the highlighted petal or the copy.
        petalValues->clear();
        petalDelta->clear();
        ApplyColumnWidths();
        if (GLHarmonies->htype() != session.ActiveHarmonie)
            GLHarmonies->setHtype(session.ActiveHarmonie);
        int start = -1;
        // The flower's start marker: the first ideal hue for type 0, the stored first positions
        // for types 1 and 2, and -1 (none) for type 3.
        switch (session.ActiveHarmonie) {
        case 0:
            start = session.harmonies.IdealsH.empty() ? 0 : static_cast<int>(session.harmonies.IdealsH.front().H());
            break;
        case 1: start = session.harmonies.lightsFirstPos; break;
        case 2: start = session.harmonies.chromasFirstPos; break;
        default: break;
        }
        GLHarmonies->Init(rowColours, start);
        GLHarmonies->setOverIndex(-1);
    }
    // Called even when the window is not open; the empty list then leaves the knob colours
    // unchanged.
    modifier->SetColors(rowColours);
}

// True only when the type is active, the 3D tool shows this panel's system file and colour row,
// that row is not -1, and the window is open.
bool wndColourHarmony::CanDoHarmonies(int type) const
{
    if (session.ActiveHarmonie != type)
        return false;
    // The 3D overlay follows while it shows the system colour of this window's panel.
    const Space3DTool::Port& space = Space3DTool::port();
    const QString system = space.HarmoniesSystem ? space.HarmoniesSystem() : QString();
    const int colour = space.HarmoniesColour ? space.HarmoniesColour() : -1;
    if (system.isEmpty() || inputColor->SystemFile() != system)
        return false;
    const int row = inputColor->ColourRow();
    if (row != colour || row == -1)
        return false;
    return windowIsOpened;
}

void wndColourHarmony::HarmonizeSystemColour(const QString& systemFile, int colour)
{
    SetFirstGradient();
    inputColor->ShowSystemColour(systemFile, colour);
    // Computes all types, so the real colours needed by the 3D tool are present.
    DoTheJob(true, true);
}

void wndColourHarmony::SetFirstGradient()
{
    if (!windowIsOpened)
        return;
    // Only a pending end-colour choice needs the sample unlocked and redrawn.
    if (session.gradientSetted) {
        colorSample->Unlock(QString());
        colorSample->DrawMe();
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
    }
    session.gradientSetted = false;
    colorSample->setToolTip(QStringLiteral("Anfang des Farbübergangs wählen"));
    SetGradientChecks();
}

void wndColourHarmony::SetGradientChecks()
{
    mnuHarmonies* bar = mnuHarmonies::Get();
    bar->StartGradientMenu->setChecked(!session.gradientSetted);
    bar->EndGradientMenu->setChecked(session.gradientSetted);
}

// ---- modifiers ---------------------------------------------------------------------------

void wndColourHarmony::InitModifiers()
{
    // The limit span feeds the editor's range for the varied component, e.g. limits 30 to 80 give
    // 50.
    const int span = static_cast<int>(session.upper - session.lower);
    if (!session.initColor)
        return;
    const int L = static_cast<int>(session.initColor->L());
    const int C = static_cast<int>(session.initColor->C);
    const int H = static_cast<int>(session.initColor->H);
    // The editor gets intervals, not colours: 7 colours give 6 intervals and 7 knobs.
    const int last = session.hueNumber - 1;
    const auto t = static_cast<size_t>(session.ActiveHarmonie);
    int component = 0;
    switch (session.ActiveHarmonie) {
    // Type 0 varies hue, locks knob 0 and passes L and C as the flat levels; type 3 shows hue with
    // no locked knob, so both end knobs are outlined.
    case 0: modifier->Init(0, L, C, 0, 100, 135, last, 0, session.storeMODIFIERS[t]); break;
    case 1:
        modifier->Init(1, H, C, 1, span, 135, last, session.harmonies.lightsFirstPos, session.storeMODIFIERS[t]);
        component = 1;
        break;
    case 2:
        modifier->Init(2, H, L, 2, 100, span, last, session.harmonies.chromasFirstPos, session.storeMODIFIERS[t]);
        component = 2;
        break;
    case 3: modifier->Init(3, H, C, 0, 100, 135, last, -1, session.storeMODIFIERS[t]); break;
    default: return;
    }
    // The component buttons follow the component the editor shows.
    for (int i = 0; i < 3; ++i)
        if (i != component)
            mHLC[static_cast<size_t>(i)]->Unpress(true);
    mHLC[static_cast<size_t>(component)]->PressSticky(false);
}

// ---- petal actions -----------------------------------------------------------------------

void wndColourHarmony::PetalClickAction()
{
    // A current row without a selection counts as none.
    const int row = lstHarmonies->selectedItems().isEmpty() ? -1 : lstHarmonies->currentRow();
    if (!windowIsOpened || row == -1 || session.ActiveHarmonie < 0 || session.ActiveHarmonie > 3)
        return;
    std::vector<EasyColor>& colours =
        session.ActiveDisplay == 4 ? session.harmonies.Reals(session.ActiveHarmonie) : session.harmonies.Ideals(session.ActiveHarmonie);
    // The list may be shorter than the selected row after a refill.
    if (row >= static_cast<int>(colours.size()))
        return;
    const EasyColor colour = colours[static_cast<size_t>(row)];
    inputColor->SetUserColor(colour, true, true);
}

void wndColourHarmony::CopyPetalInfo()
{
    const int row = lstHarmonies->selectedItems().isEmpty() ? -1 : lstHarmonies->currentRow();
    if (row == -1)
        return;
    // Column 10 holds the row's value text, the same text shown in petalValues.
    if (QTableWidgetItem* item = lstHarmonies->item(row, 10))
        QGuiApplication::clipboard()->setText(item->text());
}

void wndColourHarmony::ExportToPDF()
{
    const int t = session.ActiveHarmonie;
    if (t < 0 || t > 3)
        return;
    const QString system = inputColor->CLFName();
    const int kind = HarmonyReport::ColumnKind(session.ActiveDisplay, displayHarmonies[static_cast<size_t>(t)]);
    // For gradients the subtitle names the end colour first, then the start colour.
    const QString subtitle = t == 3 ? QStringLiteral(" - ") + session.gradientColor->ColorLabel + QStringLiteral(" to ") +
                                          session.initColor->ColorLabel
                                    : session.nameAdd;
    HarmonyReport::Export(session.harmonies, t, GLHarmonies->GetPDFPicture(), kind, subtitle, session.inputNames[0], session.inputNames[1],
                          session.ActiveCMYKDisplay, system);
}

// ---- list and flower ---------------------------------------------------------------------

void wndColourHarmony::SelectRow(int row)
{
    {
        // The blocker ends with this scope, so the explicit lstHarmonies_Change below runs exactly
        // once for the whole change.
        const QSignalBlocker block(lstHarmonies);
        // An out-of-range row, such as -1 from the flower, clears the selection.
        if (row < 0 || row >= lstHarmonies->rowCount()) {
            lstHarmonies->clearSelection();
            lstHarmonies->setCurrentCell(-1, -1);
        } else {
            lstHarmonies->setCurrentCell(row, 0);
            lstHarmonies->selectRow(row);
        }
    }
    lstHarmonies->viewport()->update();
    lstHarmonies_Change();
}

void wndColourHarmony::lstHarmonies_Change()
{
    const int idx = lstHarmonies->selectedItems().isEmpty() ? -1 : lstHarmonies->currentRow();
    petalValues->clear();
    petalDelta->clear();
    if (idx != -1) {
        petalValues->setText(lstHarmonies->item(idx, 10) ? lstHarmonies->item(idx, 10)->text() : QString());
        // Column 4 holds the colour difference, shown only in display 4.
        petalDelta->setText(QStringLiteral("\u2206E: ") + (lstHarmonies->item(idx, 4) ? lstHarmonies->item(idx, 4)->text() : QString()));
    }
    if (petalValues->isHidden())
        petalValues->show();
    if (petalDelta->isVisible() != (session.ActiveDisplay == 4))
        petalDelta->setVisible(session.ActiveDisplay == 4);
    GLHarmonies->setOverIndex(idx);
}

void wndColourHarmony::GLHarmonies_OverColorIndex(int index)
{
    // Hovering a petal selects its row; leaving the petals passes -1 and clears it.
    SelectRow(index);
}

// ---- input colour and gradient --------------------------------------------------------------

void wndColourHarmony::inputColor_ColorChanged(CompleteColor* colour, const QString& description)
{
    if (!windowIsOpened || !colour)
        return;
    if (AppRelated::FullscreenOnAir())
        if (wndFullScreen* f = wndFullScreen::Existing())
            f->UpdateTo(description, colour->getRGBColor());
    colorSample->SetColor(colour->H, colour->L(), colour->C, colour->getRGBColor(), false);
    // The end colour is updated while the end is chosen; otherwise the start colour and the
    // animation's base hue are.
    if (session.gradientSetted) {
        session.gradientColor->CopyFrom(*colour);
        session.inputNames[1] = description;
        session.color2parameters = inputColor->GetHarmonieParameters();
    } else {
        session.initColor->CopyFrom(*colour);
        playHUE = static_cast<int>(session.initColor->H);
        playHUEExact = session.initColor->H;
        session.inputNames[0] = description;
        session.nameAdd = QStringLiteral(" - ") + session.initColor->ColorLabel;
        const double L = session.initColor->L();
        const double C = session.initColor->C;
        // The limits start around the new colour: L = 60 gives 30, 60 and 80.
        if (session.ActiveHarmonie == 1)
            limitsLC->SetValues(static_cast<int>(L / 2), static_cast<int>(L), static_cast<int>((L + 100) / 2));
        else if (session.ActiveHarmonie == 2)
            limitsLC->SetValues(static_cast<int>(C / 2), static_cast<int>(C), static_cast<int>((C + 135) / 2));
        limitsLC->setVisible(session.ActiveHarmonie == 1 || session.ActiveHarmonie == 2);
        session.color1Parameters = inputColor->GetHarmonieParameters();
    }
    // A new colour makes every stored editor curve invalid, so they are cleared before the
    // recompute.
    for (QString& s : session.storeMODIFIERS)
        s.clear();
    for (QString& s : session.storeMODIFIERX)
        s.clear();
    DoTheJob(true, false);
    InitModifiers();
}

void wndColourHarmony::inputColor_NameChanged(const QString& description)
{
    if (!windowIsOpened)
        return;
    if (session.gradientSetted) {
        session.inputNames[1] = description;
    } else {
        session.inputNames[0] = description;
        session.nameAdd = QStringLiteral(" - ") + description;
    }
}

void wndColourHarmony::inputColor_ColorSystemChanged(const QString& systemName)
{
    systemname->setText(systemName);
    // A new system changes the real colours of every type, so all types are refilled.
    DoTheJob(false, true);
    InitModifiers();
}

void wndColourHarmony::inputColor_SystemcolorSelected(const QString&, int row, int)
{
    // 3D is offered only for types 0 to 2.
    if (go3D->isVisible() != (session.ActiveHarmonie < 3))
        go3D->setVisible(session.ActiveHarmonie < 3);
    if (!go3D->iEnabled())
        go3D->Enable();
    system3dFile = inputColor->SystemFile();
    color3d = row;
    // Once 3D has been started, each new pick is sent on to it.
    if (session.harmonies._3DStarted && session.ActiveHarmonie < 3)
        FollowUp3D();
}

void wndColourHarmony::inputColor_NoSystemColor()
{
    if (go3D->isVisible() != (session.ActiveHarmonie < 3))
        go3D->setVisible(session.ActiveHarmonie < 3);
    if (go3D->iEnabled())
        go3D->Disable();
}

void wndColourHarmony::colorSample_MouseEnter()
{
    colorSample->setToolTip(session.gradientSetted ? QStringLiteral("Auswahl der Endfarbe")
                                           : QStringLiteral("Anfang des Farbübergangs wählen"));
}

// Toggles between choosing the start and the end colour, and loads the colour of the chosen end
// into the input panel.
bool wndColourHarmony::colorSample_MouseDown()
{
    if (session.gradientSetted) {
        colorSample->Unlock(QStringLiteral("Anfang des Farbübergangs wählen"));
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        session.gradientSetted = false;
        SetGradientChecks();
        inputColor->SetUserColor(*session.initColor, true, false);
    } else {
        colorSample->Lock(QStringLiteral("Auswahl der Endfarbe"));
        lblGExplain->setText(QStringLiteral("Auswahl: Endfarbe"));
        session.gradientSetted = true;
        SetGradientChecks();
        inputColor->SetUserColor(*session.gradientColor, true, false);
    }
    return false;
}

bool wndColourHarmony::_EndGradientMenu_Action()
{
    // The end colour belongs to the gradient: choosing it runs the whole switch to type 3
    // first, so the tab, its controls and the list agree with what the next colour computes.
    if (!session.gradientSetted) {
        if (session.ActiveHarmonie != 3) {
            harmoniesDisplay[3]->PressSticky(false);
            harmoniesDisplay_QuickPressed(3);
        }
        colorSample->Lock(QStringLiteral("Auswahl der Endfarbe"));
        lblGExplain->setText(QStringLiteral("Auswahl: Endfarbe"));
        session.gradientSetted = true;
    }
    SetGradientChecks();
    return false;
}

bool wndColourHarmony::_StartGradientMenu_Action()
{
    // Unlike the sample click, this leaves the input panel's colour as it is.
    if (session.gradientSetted) {
        colorSample->Unlock(QStringLiteral("Anfang des Farbübergangs wählen"));
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        session.gradientSetted = false;
    }
    SetGradientChecks();
    return false;
}

// ---- hue animation and 3D -----------------------------------------------------------------

void wndColourHarmony::StopHueAnimation(bool restoreHue)
{
    const bool running = huesPlayer->isActive();
    huesPlayer->stop();
    huesplay->setCaption(QStringLiteral(" "));
    huesplay->ResetFace(Pictures::GetFrames(QStringLiteral("harmonyplay")));
    // The hue goes back to the exact value of the last colour change only if the animation was
    // running, undoing its steps.
    if (running && restoreHue && session.initColor)
        session.initColor->H = playHUEExact;
}

void wndColourHarmony::huesplay_Action()
{
    // The caption marks the state: one space means stopped, two mean running.
    if (huesplay->Caption() == QLatin1String(" ")) {
        huesplay->setCaption(QStringLiteral("  "));
        huesplay->ResetFace(Pictures::GetFrames(QStringLiteral("harmonystop")));
        huesPlayer->start();
    } else {
        StopHueAnimation(true);
        DoTheJob(false, false);
    }
}

void wndColourHarmony::huesPlayer_Action()
{
    if (!session.initColor)
        return;
    // Steps by one whole degree and wraps at 360, dropping any fraction: 359.4 gives 0.
    const int h = (static_cast<int>(session.initColor->H) + 1) % 360;
    session.initColor->H = h;
    DoTheJob(false, false);
}

void wndColourHarmony::go3D_Action()
{
    // Set before the job, so it computes all types for the hand-over.
    session.harmonies._3DStarted = true;
    DoTheJob(false, true);
    if (Space3DTool::port().ShowHarmonies)
        Space3DTool::port().ShowHarmonies(system3dFile, color3d, true);
    BringToFront();
    // A 3D window opened just now is given the front by the window manager once it shows on
    // the screen, after this request: the harmony window asks again at that moment.
    QWidget* space = ToolRegistry::Existing(QStringLiteral("space3d"));
    QWindow* handle = space ? space->windowHandle() : nullptr;
    // Only a 3D window not yet on screen needs the later request.
    if (handle && !handle->isExposed())
        new FrontWhenShown(handle, this);
}

void wndColourHarmony::FollowUp3D()
{
    DoTheJob(false, true);
    if (Space3DTool::port().ShowHarmonies)
        Space3DTool::port().ShowHarmonies(system3dFile, color3d, false);
    BringToFront();
}

// ---- type and display switches ------------------------------------------------------------

void wndColourHarmony::ShowTypeControls(int t, double lightness, double chroma)
{
    // Every type-specific control is hidden first, then those of type t are shown; t must be 0 to
    // 3 for kTypeNames.
    for (QWidget* w : {static_cast<QWidget*>(lblLimits), static_cast<QWidget*>(limitsLC),
                       static_cast<QWidget*>(minmaxLC[0]), static_cast<QWidget*>(minmaxLC[1]),
                       static_cast<QWidget*>(lblGExplain), static_cast<QWidget*>(colorSample),
                       static_cast<QWidget*>(reverseGradient)})
        w->hide();
    huesplay->setVisible(t == 0);
    if (t == 1 || t == 2) {
        limitsLC->ChangeType(t == 1 ? 0 : 1);
        const double v = t == 1 ? lightness : chroma;
        const double full = t == 1 ? 100 : 135;
        // The limits default to halfway on either side: chroma 40 gives 20, 40 and 87.
        limitsLC->SetValues(static_cast<int>(v / 2), static_cast<int>(v), static_cast<int>((v + full) / 2));
        for (QWidget* w : {static_cast<QWidget*>(limitsLC), static_cast<QWidget*>(lblLimits),
                           static_cast<QWidget*>(minmaxLC[0]), static_cast<QWidget*>(minmaxLC[1])})
            w->show();
    } else if (t == 3) {
        lblGExplain->show();
        colorSample->show();
        reverseGradient->show();
        colorSample->firstColor = session.initColor->getRGBColor();
        colorSample->secondColor = session.gradientColor->getRGBColor();
        colorSample->DrawMe();
    }
    helpMe->setToolTip(kTypeNames[t] + QStringLiteral(" Info"));
    if (isActiveWindow())
        Event_Activate();
    if (go3D->isVisible() != (t < 3))
        go3D->setVisible(t < 3);
}

void wndColourHarmony::harmoniesDisplay_QuickPressed(int t)
{
    if (t < 0 || t > 3)
        return;
    for (int i = 0; i < 4; ++i) {
        iButton* b = harmoniesDisplay[static_cast<size_t>(i)];
        if (i == t) {
            b->setCaptionColor(kBlack);
        } else {
            b->setCaptionColor(kGrey);
            b->Unpress(false);
        }
    }
    // The editor's curves are passed to the session while ActiveHarmonie still names the old type.
    session.KeepModifiers(modifier->StoreVALUES());
    session.ActiveHarmonie = t;
    // Any type press ends a running animation, also a press on the complementary tab.
    StopHueAnimation(true);
    ShowTypeControls(t, inputColor->Light(), inputColor->Chroma());
    // Leaving the gradient while its end is being chosen returns to the start colour.
    if (session.gradientSetted && t < 3) {
        colorSample->Unlock(QString());
        colorSample->DrawMe();
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        session.gradientSetted = false;
        colorSample->setToolTip(QStringLiteral("Anfang des Farbübergangs wählen"));
        SetGradientChecks();
        inputColor->SetUserColor(*session.initColor, true, false);
    }
    // The new type always gets fresh modifiers and a rebuilt editor.
    DoTheJob(true, false);
}

void wndColourHarmony::valuesDisplay_QuickPressed(int d)
{
    for (int i = 0; i < 5; ++i) {
        iButton* b = valuesDisplay[static_cast<size_t>(i)];
        if (i == d) {
            b->setCaptionColor(kBlack);
        } else {
            b->setCaptionColor(kGrey);
            b->Unpress(false);
        }
    }
    session.ActiveDisplay = d;
    // Display 4 swaps buttons 0 to 3 for the system name; there the animation is offered only for
    // type 0, and elsewhere its timer stops without the hue being put back.
    if (d == 4) {
        for (int i = 0; i < 4; ++i)
            valuesDisplay[static_cast<size_t>(i)]->hide();
        sysnamecanvas->move(content->width() - 218, sysnamecanvas->y());
        sysnamecanvas->show();
        if (session.ActiveHarmonie == 0) {
            huesplay->show();
        } else {
            huesPlayer->stop();
            huesplay->hide();
            huesplay->setCaption(QStringLiteral(" "));
            huesplay->ResetFace(Pictures::GetFrames(QStringLiteral("harmonyplay")));
        }
        showIdeals->setCaptionColor(kGrey);
        showIdeals->setBold(false);
        showIdeals->Unpress(true);
        DoTheJob(false, false);
    } else {
        if (session.ActiveHarmonie == 0 && huesplay->isHidden())
            huesplay->show();
        // Displays 0 to 3 are remembered per type and chosen as the PDF's column kind.
        displayHarmonies[static_cast<size_t>(session.ActiveHarmonie)] = d;
    }
    UpdateList();
}

void wndColourHarmony::valuesDisplay_MenuChanged(int index)
{
    if (index == -1)
        return;
    // Menu index 0 is CMYK display 1.
    session.ActiveCMYKDisplay = index + 1;
    UpdateList();
}

void wndColourHarmony::showIdeals_QuickPressed()
{
    session.ActiveDisplay = 0;
    sysnamecanvas->hide();
    // Parked just past the right edge while hidden; display 4 moves it back in.
    sysnamecanvas->move(content->width() + 10, sysnamecanvas->y());
    for (int i = 0; i < 5; ++i) {
        iButton* b = valuesDisplay[static_cast<size_t>(i)];
        if (i == 0) {
            b->setCaptionColor(kBlack);
            b->setBold(true);
        } else {
            b->setCaptionColor(kGrey);
            b->setBold(false);
            b->Unpress(false);
        }
    }
    valuesDisplay[4]->Unpress(true);
    valuesDisplay[4]->setCaptionColor(kGrey);
    valuesDisplay[4]->setBold(false);
    showIdeals->setBold(true);
    showIdeals->setCaptionColor(kBlack);
    valuesDisplay[0]->PressSticky(false);
    for (int i = 0; i < 4; ++i)
        valuesDisplay[static_cast<size_t>(i)]->show();
    displayHarmonies[static_cast<size_t>(session.ActiveHarmonie)] = session.ActiveDisplay;
    UpdateList();
    if (session.ActiveHarmonie == 0)
        huesplay->show();
}

// ---- steps and limits --------------------------------------------------------------------

void wndColourHarmony::sldSteps_Action(int value)
{
    // Repeated values from the slider are ignored, so the stored curves survive them.
    if (value == session.hueNumber)
        return;
    session.hueNumber = value;
    // A new step count changes the knob count, so the stored curves are dropped.
    session.ResetStoreModifiers();
    DoTheJob(true, false);
    InitModifiers();
    if (CanDoHarmonies(session.ActiveHarmonie) && Space3DTool::port().UpdateHarmonies)
        Space3DTool::port().UpdateHarmonies(session.ActiveHarmonie);
}

void wndColourHarmony::GLHarmonies_FewerHarmonies(int n)
{
    if (session.ActiveHarmonie >= 3)
        return;
    // Moves outside the slider's range are ignored, not clamped: with Min 3, value 4 and n = 2
    // nothing changes.
    const int v = sldSteps->Value() - n;
    if (v >= sldSteps->Min)
        sldSteps->setValue(v);
}

void wndColourHarmony::GLHarmonies_MoreHarmonies(int n)
{
    if (session.ActiveHarmonie >= 3)
        return;
    const int v = sldSteps->Value() + n;
    if (v <= sldSteps->Max)
        sldSteps->setValue(v);
}

void wndColourHarmony::limitsLC_SoftChanged(int minimum, int, int maximum)
{
    session.lower = minimum;
    session.upper = maximum;
    minmaxLC[1]->setText(QString::number(maximum));
    minmaxLC[0]->setText(QString::number(minimum));
    // Only the editor's scale follows the dragged limits; the series is recomputed in
    // limitsLC_ValuesChanged.
    modifier->ResetIntervals(maximum - minimum);
}

void wndColourHarmony::limitsLC_ValuesChanged()
{
    DoTheJob(false, false);
    if (CanDoHarmonies(session.ActiveHarmonie) && Space3DTool::port().UpdateHarmonies)
        Space3DTool::port().UpdateHarmonies(session.ActiveHarmonie);
}

// ---- variation editor ----------------------------------------------------------------------

void wndColourHarmony::modifier_ModifierChanged(int index, int value, int component)
{
    if (component < 0 || component > 2)
        return;
    // The editor's offset goes into the active type's series before the recompute.
    session.harmonies.SetModifier(session.ActiveHarmonie, component, index, value);
    DoTheJob(false, false);
    if (session.ActiveHarmonie < 4 && CanDoHarmonies(session.ActiveHarmonie) && Space3DTool::port().UpdateHarmonies)
        Space3DTool::port().UpdateHarmonies(session.ActiveHarmonie);
}

void wndColourHarmony::mHLC_QuickPressed(int i)
{
    for (int k = 0; k < 3; ++k)
        if (k != i)
            mHLC[static_cast<size_t>(k)]->Unpress(true);
    session.modifierType = i;
    // The editor saves the outgoing component's curve and shows the chosen one.
    modifier->ChangeModifierType(i);
}

void wndColourHarmony::resetmodifs_MenuChanged(int index)
{
    if (index == -1)
        return;
    // The menu choice is kept in the session before the reset runs with it.
    session.resetModifiersIndex = index;
    resetmodifs_Action();
}

void wndColourHarmony::resetmodifs_Action()
{
    // The current curves are handed over first, then the stored ones are reset.
    session.KeepModifiers(modifier->StoreVALUES());
    session.ResetStoreModifiers();
    DoTheJob(true, false);
    for (iButton* b : mHLC)
        b->Unpress(true);
    // session.modifierType is clamped for the button, but the editor receives it as is.
    mHLC[static_cast<size_t>(std::clamp(session.modifierType, 0, 2))]->PressSticky(false);
    modifier->ChangeModifierType(session.modifierType);
}

void wndColourHarmony::reverseGradient_Toggled()
{
    session.huesDirection = !session.huesDirection;
    DoTheJob(false, false);
}

// ---- settings file ----------------------------------------------------------------------

void wndColourHarmony::SaveHarmonie()
{
    session.KeepModifiers(modifier->StoreVALUES());
    // Settings are taken after the editor's curves reach the session, so the file holds them.
    const HarmonySettings s = session.Settings();
    QDir().mkpath(sentinelHAR);
    const QString path = fileChooser() ? fileChooser()(true, sentinelHAR, QStringLiteral("Harmonie.har"))
                                             : CSFiles::GetSaveDestination(sentinelHAR, QStringLiteral("Harmonie.har"),
                                                                             QStringLiteral("Harmonie (*.har)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!HarmonySettingsFile::Save(path, s, &error))
        tell(QStringLiteral("Die Harmonie konnte nicht gespeichert werden:\n%1\n\n%2").arg(QFileInfo(path).fileName(), error));
}

void wndColourHarmony::LoadHarmonie()
{
    const QString path = fileChooser() ? fileChooser()(false, sentinelHAR, QString())
                                       : CSFiles::GetFile(sentinelHAR, QStringLiteral("Harmonie (*.har)"));
    if (path.isEmpty())
        return;
    HarmonySettings s;
    QString why;
    // Reading the file and applying it can each fail; both report the reason and leave the window
    // unchanged.
    if (!HarmonySettingsFile::Load(path, s, &why)) {
        tell(QStringLiteral("Die Harmonie-Datei „%1“ kann nicht geladen werden.\n\n%2").arg(QFileInfo(path).fileName(), why));
        return;
    }
    if (!session.Load(s, &why)) {
        tell(QStringLiteral("Die Harmonie-Datei „%1“ kann nicht geladen werden.\n\n%2").arg(QFileInfo(path).fileName(), why));
        return;
    }
    // The loaded hue stands, so the animation stops without restoring the old one.
    StopHueAnimation(false);
    sldSteps->Value(session.hueNumber);
    playHUE = static_cast<int>(session.initColor->H);
    playHUEExact = session.initColor->H;
    for (int i = 0; i < 4; ++i) {
        iButton* b = harmoniesDisplay[static_cast<size_t>(i)];
        b->Unpress(true);
        b->setCaptionColor(i == session.ActiveHarmonie ? kBlack : kGrey);
    }
    harmoniesDisplay[static_cast<size_t>(session.ActiveHarmonie)]->PressSticky(false);
    // The controls of the loaded type, and its limits from line 3, so the harmony written
    // is the one computed again.
    ShowTypeControls(session.ActiveHarmonie, session.initColor->L(), session.initColor->C);
    double lower = 0, upper = 0;
    if ((session.ActiveHarmonie == 1 || session.ActiveHarmonie == 2) && s.Limits(lower, upper)) {
        const double base = session.ActiveHarmonie == 1 ? session.initColor->L() : session.initColor->C;
        limitsLC->SetValues(static_cast<int>(lower), static_cast<int>(base), static_cast<int>(upper));
    }
    // A loaded type 0 to 2 cannot keep an end-colour choice.
    if (session.gradientSetted && session.ActiveHarmonie < 3) {
        colorSample->Unlock(QStringLiteral("Anfang des Farbübergangs wählen"));
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        session.gradientSetted = false;
        SetGradientChecks();
    }
    inputColor->SetUserColor(*session.initColor, true, false);
    session.NameLoadedColours(s);
    // The editor is built from the loaded curves before the job recomputes the series.
    InitModifiers();
    DoTheJob(true, false);
}
