#include "harmony/ui/wndColourHarmony.h"

#include "harmony/ui/HarmonyTool.h"
#include "controls/barCanvas.h"
#include "controls/doubleSlider.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "colour/ColorEngineSetup.h"
#include "colour/TransferString.h"
#include "harmony/ColourHarmonies.h"
#include "harmony/Harmony3DLink.h"
#include "harmony/HarmonyJob.h"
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
#include "platform/text/NumberText.h"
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

const QString kTypeNames[4] = {QStringLiteral("Komplementärkontrast"), QStringLiteral("Helligkeitsvariation"),
                               QStringLiteral("Sättigungsvariation"), QStringLiteral("Farbentwicklung")};
const QColor kBlack(0, 0, 0);
const QColor kGrey(0x65, 0x65, 0x65);

wndColourHarmony::FileChooser& fileChooser()
{
    static wndColourHarmony::FileChooser chooser;
    return chooser;
}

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
    FrontWhenShown(QWindow* shown, ToolWindow* front)
        : QObject(shown), target(front)
    {
        shown->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* shown = static_cast<QWindow*>(o);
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
    return type >= 0 && type <= 3 ? QLatin1String(pages[type]) : QString();
}

wndColourHarmony::wndColourHarmony()
    : SingleToolWindow(QStringLiteral("wndColourHarmony"), HarmonyTool::Row())
{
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
    const QSize minimum(1017, 606 + (bar->isNativeMenuBar() ? 0 : bar->sizeHint().height()));
    setMinimumSize(minimum);
    resize(minimum);
}

wndColourHarmony::~wndColourHarmony() = default;

void wndColourHarmony::Opened()
{
    OpenControls();
    Event_Open();
    show();
}

void wndColourHarmony::Event_Open()
{
    if (AppRelated::FullscreenOnAir)
        if (wndFullScreen* f = wndFullScreen::Existing())
            f->close();
    sentinelHAR = QDir(CSFiles::xparent).filePath(QStringLiteral("Harmonies"));
    const int rowHeight = 14;
    for (int d = 0; d < 5; ++d)
        ColumnWidths[static_cast<size_t>(d)] = HarmonyList::ColumnWidths(d, rowHeight);
    helpMe->setToolTip(QStringLiteral("Komplementärkontrast Info"));
    gradientSetted = false;
    // The bar outlives the window; its marks follow the new window's start-colour choice.
    SetGradientChecks();
    if (!initColor) {
        initColor = std::make_unique<CompleteColor>();
        gradientColor = std::make_unique<CompleteColor>();
    }
    ActiveHarmonie = 0;
    ActiveCMYKDisplay = 0;
    ActiveDisplay = 0;
    harmoniesDisplay[0]->PressSticky(false);
    windowIsOpened = true;
    inputColor->SetStartColor();
    gradientColor->CopyFrom(*initColor);
    lblGExplain->move(lblGExplain->x(), lblSteps->y() + 2);
    colorSample->move(colorSample->x(), lblSteps->y() + 4);
    for (Anchor& a : anchors)
        if (a.widget == lblGExplain || a.widget == colorSample)
            a.base.moveTop(a.widget->y() - (content->height() - 606));
    QApplication::restoreOverrideCursor();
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
    huesPlayer->stop();
    ColourHarmonies::_3DStarted = false;
}

void wndColourHarmony::Event_Activate()
{
    const int t = ActiveHarmonie;
    SharedMenus::SetActiveHelp(kTypeNames[std::clamp(t, 0, 3)] + QStringLiteral(" Hilfe"), [t] {
        const QString page = HelpPage(t);
        if (!page.isEmpty())
            AppRelated::ShowHelp(page);
    });
}

void wndColourHarmony::helpMe_Action()
{
    const QString page = HelpPage(ActiveHarmonie);
    if (!page.isEmpty())
        AppRelated::ShowHelp(page);
}

// ---- the job -------------------------------------------------------------------------

void wndColourHarmony::DoTheJob(bool resetModifiers, bool allTypes)
{
    waitWheel->show();
    if (!windowIsOpened)
        return;
    if (resetModifiers) {
        ColourHarmonies::ResetModifiers(ActiveHarmonie, storeMODIFIERX[static_cast<size_t>(ActiveHarmonie)]);
        InitModifiers();
    }
    HarmonyJobInputs in;
    in.type = ActiveHarmonie;
    in.display = ActiveDisplay;
    in.steps = sldSteps->Value();
    in.lower = NumberText::Val(minmaxLC[0]->text());
    in.upper = NumberText::Val(minmaxLC[1]->text());
    in.input = initColor.get();
    in.gradient = gradientColor.get();
    in.system = &inputColor->SysColors;
    in.reverse = huesDirection;
    in.allTypes = allTypes;
    HarmonyJob::Compute(in);
    UpdateList();
    waitWheel->hide();
}

std::vector<EasyColor>& wndColourHarmony::GetUpdateSystem()
{
    return ActiveDisplay == 4 ? ColourHarmonies::Reals(ActiveHarmonie) : ColourHarmonies::Ideals(ActiveHarmonie);
}

void wndColourHarmony::UpdateList()
{
    QVector<QColor> rowColours;
    if (windowIsOpened) {
        std::vector<EasyColor>& shown = GetUpdateSystem();
        const std::vector<HarmonyList::Row> rows =
            HarmonyList::BuildRows(shown, ActiveDisplay, ActiveCMYKDisplay, ColourHarmonies::deltaE(ActiveHarmonie));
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
        if (GLHarmonies->htype() != ActiveHarmonie)
            GLHarmonies->setHtype(ActiveHarmonie);
        int start = -1;
        switch (ActiveHarmonie) {
        case 0:
            start = ColourHarmonies::IdealsH.empty() ? 0 : static_cast<int>(ColourHarmonies::IdealsH.front().H());
            break;
        case 1: start = ColourHarmonies::lightsFirstPos; break;
        case 2: start = ColourHarmonies::chromasFirstPos; break;
        default: break;
        }
        GLHarmonies->Init(rowColours, start);
        GLHarmonies->setOverIndex(-1);
    }
    modifier->SetColors(rowColours);
}

bool wndColourHarmony::CanDoHarmonies(int type) const
{
    if (ActiveHarmonie != type)
        return false;
    const int sys = Harmony3DLink::ShownSystem ? Harmony3DLink::ShownSystem() : -1;
    const int col = Harmony3DLink::ShownColour ? Harmony3DLink::ShownColour() : -1;
    const auto* popup = inputColor->findChild<QComboBox*>(QStringLiteral("pmSystems"));
    const auto* list = inputColor->findChild<registeredListBox*>(QStringLiteral("lstColors"));
    if (!popup || popup->currentIndex() != sys)
        return false;
    const int row = list ? list->ListIndex() : -1;
    if (row != col || row == -1)
        return false;
    return windowIsOpened;
}

void wndColourHarmony::SetFirstGradient()
{
    if (!windowIsOpened)
        return;
    if (gradientSetted) {
        colorSample->Unlock(QString());
        colorSample->DrawMe();
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
    }
    gradientSetted = false;
    colorSample->setToolTip(QStringLiteral("Anfang des Farbübergangs wählen"));
    SetGradientChecks();
}

void wndColourHarmony::SetGradientChecks()
{
    mnuHarmonies* bar = mnuHarmonies::Get();
    bar->StartGradientMenu->setChecked(!gradientSetted);
    bar->EndGradientMenu->setChecked(gradientSetted);
}

// ---- modifiers ---------------------------------------------------------------------------

QString wndColourHarmony::StoreCurrentModifiers(int type) const
{
    return ColourHarmonies::StoreModifiers(type == -1 ? ActiveHarmonie : type);
}

void wndColourHarmony::ResetStoreModifiers()
{
    const auto t = static_cast<size_t>(ActiveHarmonie);
    if (resetModifiersIndex != 0) {
        storeMODIFIERS[t].clear();
        storeMODIFIERX[t].clear();
        return;
    }
    storeMODIFIERX[t] = ColourHarmonies::ResetStoredComponent(storeMODIFIERX[t], modifierType, QStringLiteral("0"));
    storeMODIFIERS[t] = ColourHarmonies::ResetStoredComponent(storeMODIFIERS[t], modifierType, QStringLiteral("x"));
}

void wndColourHarmony::InitModifiers()
{
    const int span = static_cast<int>(NumberText::Val(minmaxLC[1]->text()) - NumberText::Val(minmaxLC[0]->text()));
    if (!initColor)
        return;
    const int L = static_cast<int>(initColor->L());
    const int C = static_cast<int>(initColor->C);
    const int H = static_cast<int>(initColor->H);
    const int last = hueNumber - 1;
    const auto t = static_cast<size_t>(ActiveHarmonie);
    int component = 0;
    switch (ActiveHarmonie) {
    case 0: modifier->Init(0, L, C, 0, 100, 135, last, 0, storeMODIFIERS[t]); break;
    case 1:
        modifier->Init(1, H, C, 1, span, 135, last, ColourHarmonies::lightsFirstPos, storeMODIFIERS[t]);
        component = 1;
        break;
    case 2:
        modifier->Init(2, H, L, 2, 100, span, last, ColourHarmonies::chromasFirstPos, storeMODIFIERS[t]);
        component = 2;
        break;
    case 3: modifier->Init(3, H, C, 0, 100, 135, last, -1, storeMODIFIERS[t]); break;
    default: return;
    }
    for (int i = 0; i < 3; ++i)
        if (i != component)
            mHLC[static_cast<size_t>(i)]->Unpress(true);
    mHLC[static_cast<size_t>(component)]->PressSticky(false);
}

// ---- petal actions -----------------------------------------------------------------------

void wndColourHarmony::PetalClickAction()
{
    const int row = lstHarmonies->selectedItems().isEmpty() ? -1 : lstHarmonies->currentRow();
    if (!windowIsOpened || row == -1 || ActiveHarmonie < 0 || ActiveHarmonie > 3)
        return;
    std::vector<EasyColor>& colours =
        ActiveDisplay == 4 ? ColourHarmonies::Reals(ActiveHarmonie) : ColourHarmonies::Ideals(ActiveHarmonie);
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
    if (QTableWidgetItem* item = lstHarmonies->item(row, 10))
        QGuiApplication::clipboard()->setText(item->text());
}

void wndColourHarmony::ExportToPDF()
{
    const int t = ActiveHarmonie;
    if (t < 0 || t > 3)
        return;
    const auto* popup = inputColor->findChild<QComboBox*>(QStringLiteral("pmSystems"));
    const QString system = popup ? popup->currentText() : QString();
    const int kind = HarmonyReport::ColumnKind(ActiveDisplay, displayHarmonies[static_cast<size_t>(t)]);
    const QString subtitle = t == 3 ? QStringLiteral(" - ") + gradientColor->ColorLabel + QStringLiteral(" to ") +
                                          initColor->ColorLabel
                                    : nameAdd;
    HarmonyReport::Export(t, GLHarmonies->GetPDFPicture(), kind, subtitle, inputNames[0], inputNames[1],
                          ActiveCMYKDisplay, system);
}

// ---- list and flower ---------------------------------------------------------------------

void wndColourHarmony::SelectRow(int row)
{
    {
        const QSignalBlocker block(lstHarmonies);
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
        petalDelta->setText(QStringLiteral("\u2206E: ") + (lstHarmonies->item(idx, 4) ? lstHarmonies->item(idx, 4)->text() : QString()));
    }
    if (petalValues->isHidden())
        petalValues->show();
    if (petalDelta->isVisible() != (ActiveDisplay == 4))
        petalDelta->setVisible(ActiveDisplay == 4);
    GLHarmonies->setOverIndex(idx);
}

void wndColourHarmony::GLHarmonies_OverColorIndex(int index)
{
    SelectRow(index);
}

// ---- input colour and gradient --------------------------------------------------------------

void wndColourHarmony::inputColor_ColorChanged(CompleteColor* colour, const QString& description)
{
    if (!windowIsOpened || !colour)
        return;
    if (AppRelated::FullscreenOnAir)
        if (wndFullScreen* f = wndFullScreen::Existing())
            f->UpdateTo(description, colour->getRGBColor());
    colorSample->SetColor(colour->H, colour->L(), colour->C, colour->getRGBColor(), false);
    if (gradientSetted) {
        gradientColor->CopyFrom(*colour);
        inputNames[1] = description;
        color2parameters = inputColor->GetHarmonieParameters();
    } else {
        initColor->CopyFrom(*colour);
        playHUE = static_cast<int>(initColor->H);
        playHUEExact = initColor->H;
        inputNames[0] = description;
        nameAdd = QStringLiteral(" - ") + initColor->ColorLabel;
        const double L = initColor->L();
        const double C = initColor->C;
        if (ActiveHarmonie == 1)
            limitsLC->SetValues(static_cast<int>(L / 2), static_cast<int>(L), static_cast<int>((L + 100) / 2));
        else if (ActiveHarmonie == 2)
            limitsLC->SetValues(static_cast<int>(C / 2), static_cast<int>(C), static_cast<int>((C + 135) / 2));
        limitsLC->setVisible(ActiveHarmonie == 1 || ActiveHarmonie == 2);
        color1Parameters = inputColor->GetHarmonieParameters();
    }
    for (QString& s : storeMODIFIERS)
        s.clear();
    for (QString& s : storeMODIFIERX)
        s.clear();
    DoTheJob(true, false);
    InitModifiers();
}

void wndColourHarmony::inputColor_NameChanged(const QString& description)
{
    if (!windowIsOpened)
        return;
    if (gradientSetted) {
        inputNames[1] = description;
    } else {
        inputNames[0] = description;
        nameAdd = QStringLiteral(" - ") + description;
    }
}

void wndColourHarmony::inputColor_ColorSystemChanged(const QString& systemName)
{
    systemname->setText(systemName);
    DoTheJob(false, true);
    InitModifiers();
}

void wndColourHarmony::inputColor_SystemcolorSelected(const QString&, int row, int systemIndex)
{
    if (go3D->isVisible() != (ActiveHarmonie < 3))
        go3D->setVisible(ActiveHarmonie < 3);
    if (!go3D->iEnabled())
        go3D->Enable();
    system3d = systemIndex;
    color3d = row;
    if (ColourHarmonies::_3DStarted && ActiveHarmonie < 3)
        FollowUp3D();
}

void wndColourHarmony::inputColor_NoSystemColor()
{
    if (go3D->isVisible() != (ActiveHarmonie < 3))
        go3D->setVisible(ActiveHarmonie < 3);
    if (go3D->iEnabled())
        go3D->Disable();
}

void wndColourHarmony::colorSample_MouseEnter()
{
    colorSample->setToolTip(gradientSetted ? QStringLiteral("Auswahl der Endfarbe")
                                           : QStringLiteral("Anfang des Farbübergangs wählen"));
}

bool wndColourHarmony::colorSample_MouseDown()
{
    if (gradientSetted) {
        colorSample->Unlock(QStringLiteral("Anfang des Farbübergangs wählen"));
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        gradientSetted = false;
        SetGradientChecks();
        inputColor->SetUserColor(*initColor, true, false);
    } else {
        colorSample->Lock(QStringLiteral("Auswahl der Endfarbe"));
        lblGExplain->setText(QStringLiteral("Auswahl: Endfarbe"));
        gradientSetted = true;
        SetGradientChecks();
        inputColor->SetUserColor(*gradientColor, true, false);
    }
    return false;
}

bool wndColourHarmony::_EndGradientMenu_Action()
{
    // The end colour belongs to the gradient: choosing it runs the whole switch to type 3
    // first, so the tab, its controls and the list agree with what the next colour computes.
    if (!gradientSetted) {
        if (ActiveHarmonie != 3) {
            harmoniesDisplay[3]->PressSticky(false);
            harmoniesDisplay_QuickPressed(3);
        }
        colorSample->Lock(QStringLiteral("Auswahl der Endfarbe"));
        lblGExplain->setText(QStringLiteral("Auswahl: Endfarbe"));
        gradientSetted = true;
    }
    SetGradientChecks();
    return false;
}

bool wndColourHarmony::_StartGradientMenu_Action()
{
    if (gradientSetted) {
        colorSample->Unlock(QStringLiteral("Anfang des Farbübergangs wählen"));
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        gradientSetted = false;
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
    huesplay->ResetFace(Pictures::Get(QStringLiteral("harmonyplay")));
    if (running && restoreHue && initColor)
        initColor->H = playHUEExact;
}

void wndColourHarmony::huesplay_Action()
{
    if (huesplay->Caption() == QLatin1String(" ")) {
        huesplay->setCaption(QStringLiteral("  "));
        huesplay->ResetFace(Pictures::Get(QStringLiteral("harmonystop")));
        huesPlayer->start();
    } else {
        StopHueAnimation(true);
        DoTheJob(false, false);
    }
}

void wndColourHarmony::huesPlayer_Action()
{
    if (!initColor)
        return;
    const int h = (static_cast<int>(initColor->H) + 1) % 360;
    initColor->H = h;
    DoTheJob(false, false);
}

void wndColourHarmony::go3D_Action()
{
    ColourHarmonies::_3DStarted = true;
    DoTheJob(false, true);
    if (Harmony3DLink::ShowHarmonies)
        Harmony3DLink::ShowHarmonies(system3d, color3d, true);
    BringToFront();
    // A 3D window opened just now is given the front by the window manager once it shows on
    // the screen, after this request: the harmony window asks again at that moment.
    QWidget* space = ToolRegistry::Existing(QStringLiteral("space3d"));
    QWindow* handle = space ? space->windowHandle() : nullptr;
    if (handle && !handle->isExposed())
        new FrontWhenShown(handle, this);
}

void wndColourHarmony::FollowUp3D()
{
    DoTheJob(false, true);
    if (Harmony3DLink::ShowHarmonies)
        Harmony3DLink::ShowHarmonies(system3d, color3d, false);
    BringToFront();
}

// ---- type and display switches ------------------------------------------------------------

void wndColourHarmony::ShowTypeControls(int t, double lightness, double chroma)
{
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
        limitsLC->SetValues(static_cast<int>(v / 2), static_cast<int>(v), static_cast<int>((v + full) / 2));
        for (QWidget* w : {static_cast<QWidget*>(limitsLC), static_cast<QWidget*>(lblLimits),
                           static_cast<QWidget*>(minmaxLC[0]), static_cast<QWidget*>(minmaxLC[1])})
            w->show();
    } else if (t == 3) {
        lblGExplain->show();
        colorSample->show();
        reverseGradient->show();
        colorSample->firstColor = initColor->getRGBColor();
        colorSample->secondColor = gradientColor->getRGBColor();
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
    const auto old = static_cast<size_t>(ActiveHarmonie);
    storeMODIFIERS[old] = modifier->StoreVALUES();
    storeMODIFIERX[old] = StoreCurrentModifiers(-1);
    ActiveHarmonie = t;
    // Any type press ends a running animation, also a press on the complementary tab.
    StopHueAnimation(true);
    ShowTypeControls(t, inputColor->Light(), inputColor->Chroma());
    if (gradientSetted && t < 3) {
        colorSample->Unlock(QString());
        colorSample->DrawMe();
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        gradientSetted = false;
        colorSample->setToolTip(QStringLiteral("Anfang des Farbübergangs wählen"));
        SetGradientChecks();
        inputColor->SetUserColor(*initColor, true, false);
    }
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
    ActiveDisplay = d;
    if (d == 4) {
        for (int i = 0; i < 4; ++i)
            valuesDisplay[static_cast<size_t>(i)]->hide();
        sysnamecanvas->move(content->width() - 218, sysnamecanvas->y());
        sysnamecanvas->show();
        if (ActiveHarmonie == 0) {
            huesplay->show();
        } else {
            huesPlayer->stop();
            huesplay->hide();
            huesplay->setCaption(QStringLiteral(" "));
            huesplay->ResetFace(Pictures::Get(QStringLiteral("harmonyplay")));
        }
        showIdeals->setCaptionColor(kGrey);
        showIdeals->setBold(false);
        showIdeals->Unpress(true);
        DoTheJob(false, false);
    } else {
        if (ActiveHarmonie == 0 && huesplay->isHidden())
            huesplay->show();
        displayHarmonies[static_cast<size_t>(ActiveHarmonie)] = d;
    }
    UpdateList();
}

void wndColourHarmony::valuesDisplay_MenuChanged(int index)
{
    if (index == -1)
        return;
    ActiveCMYKDisplay = index + 1;
    UpdateList();
}

void wndColourHarmony::showIdeals_QuickPressed()
{
    ActiveDisplay = 0;
    sysnamecanvas->hide();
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
    displayHarmonies[static_cast<size_t>(ActiveHarmonie)] = ActiveDisplay;
    UpdateList();
    if (ActiveHarmonie == 0)
        huesplay->show();
}

// ---- steps and limits --------------------------------------------------------------------

void wndColourHarmony::sldSteps_Action(int value)
{
    if (value == hueNumber)
        return;
    hueNumber = value;
    ResetStoreModifiers();
    DoTheJob(true, false);
    InitModifiers();
    if (CanDoHarmonies(ActiveHarmonie) && Harmony3DLink::UpdateHarmonies)
        Harmony3DLink::UpdateHarmonies(ActiveHarmonie);
}

void wndColourHarmony::GLHarmonies_FewerHarmonies(int n)
{
    if (ActiveHarmonie >= 3)
        return;
    const int v = sldSteps->Value() - n;
    if (v >= sldSteps->Min)
        sldSteps->setValue(v);
}

void wndColourHarmony::GLHarmonies_MoreHarmonies(int n)
{
    if (ActiveHarmonie >= 3)
        return;
    const int v = sldSteps->Value() + n;
    if (v <= sldSteps->Max)
        sldSteps->setValue(v);
}

void wndColourHarmony::limitsLC_SoftChanged(int minimum, int, int maximum)
{
    minmaxLC[1]->setText(QString::number(maximum));
    minmaxLC[0]->setText(QString::number(minimum));
    modifier->ResetIntervals(maximum - minimum);
}

void wndColourHarmony::limitsLC_ValuesChanged()
{
    DoTheJob(false, false);
    if (CanDoHarmonies(ActiveHarmonie) && Harmony3DLink::UpdateHarmonies)
        Harmony3DLink::UpdateHarmonies(ActiveHarmonie);
}

// ---- variation editor ----------------------------------------------------------------------

void wndColourHarmony::modifier_ModifierChanged(int index, int value, int component)
{
    if (component < 0 || component > 2)
        return;
    ColourHarmonies::SetModifier(ActiveHarmonie, component, index, value);
    DoTheJob(false, false);
    if (ActiveHarmonie < 4 && CanDoHarmonies(ActiveHarmonie) && Harmony3DLink::UpdateHarmonies)
        Harmony3DLink::UpdateHarmonies(ActiveHarmonie);
}

void wndColourHarmony::mHLC_QuickPressed(int i)
{
    for (int k = 0; k < 3; ++k)
        if (k != i)
            mHLC[static_cast<size_t>(k)]->Unpress(true);
    modifierType = i;
    modifier->ChangeModifierType(i);
}

void wndColourHarmony::resetmodifs_MenuChanged(int index)
{
    if (index == -1)
        return;
    resetModifiersIndex = index;
    resetmodifs_Action();
}

void wndColourHarmony::resetmodifs_Action()
{
    const auto t = static_cast<size_t>(ActiveHarmonie);
    storeMODIFIERS[t] = modifier->StoreVALUES();
    storeMODIFIERX[t] = StoreCurrentModifiers(-1);
    ResetStoreModifiers();
    DoTheJob(true, false);
    for (iButton* b : mHLC)
        b->Unpress(true);
    mHLC[static_cast<size_t>(std::clamp(modifierType, 0, 2))]->PressSticky(false);
    modifier->ChangeModifierType(modifierType);
}

void wndColourHarmony::reverseGradient_Toggled()
{
    huesDirection = !huesDirection;
    DoTheJob(false, false);
}

// ---- settings file ----------------------------------------------------------------------

void wndColourHarmony::SaveHarmonie()
{
    const auto t = static_cast<size_t>(ActiveHarmonie);
    storeMODIFIERS[t] = modifier->StoreVALUES();
    storeMODIFIERX[t] = StoreCurrentModifiers(-1);
    HarmonySettings s;
    s.type = ActiveHarmonie;
    s.steps = sldSteps->Value();
    s.limits = minmaxLC[0]->text() + QLatin1Char('|') + minmaxLC[1]->text();
    s.color1 = color1Parameters;
    s.color2 = color2parameters;
    for (size_t k = 0; k < 4; ++k) {
        s.points[k] = storeMODIFIERS[k];
        s.modifiers[k] = storeMODIFIERX[k];
    }
    QDir().mkpath(sentinelHAR);
    QString path = fileChooser() ? fileChooser()(true, sentinelHAR, QStringLiteral("Harmonie.har"))
                                       : CSFiles::GetSaveDestination(sentinelHAR, QStringLiteral("Harmonie.har"),
                                                                       QStringLiteral("Harmonie (*.har)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".har");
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
    if (!HarmonySettingsFile::Load(path, s, &why)) {
        tell(QStringLiteral("Die Harmonie-Datei „%1“ kann nicht geladen werden.\n\n%2").arg(QFileInfo(path).fileName(), why));
        return;
    }
    // Both colours are read before anything changes, so a file the colour reader refuses
    // leaves the window as it was.
    CompleteColor start, end;
    if (!start.SetFromHarmonie(s.color1) || !end.SetFromHarmonie(s.color2.isEmpty() ? s.color1 : s.color2)) {
        tell(QStringLiteral("Die Harmonie-Datei „%1“ kann nicht geladen werden.\n\nDie Farben der Datei sind nicht lesbar.")
                 .arg(QFileInfo(path).fileName()));
        return;
    }
    StopHueAnimation(false);
    for (size_t k = 0; k < 5; ++k) {
        storeMODIFIERS[k].clear();
        storeMODIFIERX[k].clear();
    }
    ActiveHarmonie = s.type;
    sldSteps->Value(s.steps);
    hueNumber = sldSteps->Value();
    *initColor = start;
    *gradientColor = end;
    // The window saves what it shows: the colours of the file are the ones it now holds.
    color1Parameters = s.color1;
    color2parameters = s.color2;
    playHUE = static_cast<int>(initColor->H);
    playHUEExact = initColor->H;
    for (size_t k = 0; k < 4; ++k) {
        storeMODIFIERS[k] = s.points[k];
        storeMODIFIERX[k] = s.modifiers[k];
    }
    for (int t = 0; t < 4; ++t)
        ColourHarmonies::ResetModifiers(t, storeMODIFIERX[static_cast<size_t>(t)]);
    for (int i = 0; i < 4; ++i) {
        iButton* b = harmoniesDisplay[static_cast<size_t>(i)];
        b->Unpress(true);
        b->setCaptionColor(i == ActiveHarmonie ? kBlack : kGrey);
    }
    harmoniesDisplay[static_cast<size_t>(ActiveHarmonie)]->PressSticky(false);
    // The controls of the loaded type, and its limits from line 3, so the harmony written
    // is the one computed again.
    ShowTypeControls(ActiveHarmonie, initColor->L(), initColor->C);
    double lower = 0, upper = 0;
    if ((ActiveHarmonie == 1 || ActiveHarmonie == 2) && s.Limits(lower, upper)) {
        const double base = ActiveHarmonie == 1 ? initColor->L() : initColor->C;
        limitsLC->SetValues(static_cast<int>(lower), static_cast<int>(base), static_cast<int>(upper));
    }
    if (gradientSetted && ActiveHarmonie < 3) {
        colorSample->Unlock(QStringLiteral("Anfang des Farbübergangs wählen"));
        lblGExplain->setText(QStringLiteral("Auswahl: Anfangsfarbe"));
        gradientSetted = false;
        SetGradientChecks();
    }
    inputColor->SetUserColor(*initColor, true, false);
    // The colours are named as they were stored (a system colour by its name, the others by
    // their values), so the report and its file name name what was loaded.
    initColor->ColorLabel = LoadedColourName(s.color1, *initColor);
    gradientColor->ColorLabel = LoadedColourName(s.color2.isEmpty() ? s.color1 : s.color2, *gradientColor);
    inputNames[0] = initColor->ColorLabel;
    inputNames[1] = gradientColor->ColorLabel;
    nameAdd = QStringLiteral(" - ") + initColor->ColorLabel;
    InitModifiers();
    DoTheJob(true, false);
}

QString wndColourHarmony::LoadedColourName(const QString& transfer, const CompleteColor& colour)
{
    const std::optional<TransferString::Transfer> t = TransferString::Parse(transfer);
    if (t && t->kind == TransferKind::SystemColor && t->hasNames && !t->colourName.isEmpty())
        return t->colourName;
    const QString space = t ? t->space : QString();
    if (space.compare(QLatin1String("HLC"), Qt::CaseInsensitive) == 0)
        return colour.HLCString();
    if (space.compare(QLatin1String("RGB"), Qt::CaseInsensitive) == 0)
        return colour.RGBString();
    if (t && t->kind == TransferKind::CMYK)
        return colour.CMYKString();
    return colour.LabString();
}
