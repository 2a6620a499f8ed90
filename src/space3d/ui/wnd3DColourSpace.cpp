/*
 * Runs the 3D colour space window and acts as the host of its Space3DScene, mapping the scene's
 * timer, list and fly-button requests onto widgets and forwarding the view's mouse and wheel
 * events to the scene. Choosing a system in the popup reads its file into the colour list and
 * loads it into the scene. A change of list row then selects that colour in the scene, and the
 * selected colour's values fill the label that the chip code later parses back. The show/hide
 * buttons, the shape buttons and the menu items all go through showhidePRESS, showhideUNPRESS or
 * changeShape, so pressed state and scene parts stay in step. Other tools reach the window through
 * ShowSystemColour, ShowSystemRange and FollowRange, which name systems by file.
 */
#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/Space3DTool.h"
#include "space3d/ui/mnu3DSpace.h"
#include "space3d/ui/wndSpaceOptions.h"
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "controls/EmptyListNote.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "controls/vSplitter.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/ProblemBox.h"
#include "platform/dialogs/wndSystemInfo.h"
#include "platform/pictures/ColourChip.h"
#include "platform/pictures/ImageSave.h"
#include "platform/pictures/Pictures.h"
#include "platform/scene3d/ui/Space3DView.h"
#include "harmony/ui/HarmonyTool.h"
#include "platform/shell/ToolRegistry.h"
#include "tools/range/ui/RangeTool.h"
#include "platform/text/NumberText.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/SystemInfoFiles.h"
#include "systems/SystemsLibrary.h"
#include "systems/ui/SystemsUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWheelEvent>

namespace {

// A single chooser is shared by all windows. When it is set, TakeScreenShot asks it for the path
// instead of opening the file dialog, and shows no warning box on failure.
std::function<QString(const QString&)>& snapshotChooser()
{
    static std::function<QString(const QString&)> chooser;
    return chooser;
}

QString fmt(double v, const char16_t* pattern) { return NumberText::Format(v, pattern); }

}

void wnd3DColourSpace::SetSnapshotChooser(std::function<QString(const QString&)> chooser)
{
    snapshotChooser() = std::move(chooser);
}

wnd3DColourSpace::wnd3DColourSpace()
    : SingleToolWindow(QStringLiteral("wnd3DColourSpace"), Space3DTool::Row())
{
    // Closing deletes the window object once closeEvent has run.
    setAttribute(Qt::WA_DeleteOnClose);
    content = MakeContent();
    content->setMinimumSize(800, 500);
    content->resize(DesignWidth, DesignHeight);
    // The window is made taller by the menu widget's height, when there is one, so the content
    // area keeps the design size.
    resize(DesignWidth, DesignHeight + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
    // CreateControls must run before connectMenus, because connectMenus reads btnFlyTo and
    // showhides[2] to set the menu items' enabled state.
    CreateControls();
    connectMenus();
    // Only the list of changed files is passed on; the kind of change is ignored.
    connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this,
            [this](SystemsLibrary::Change, const QStringList& files) { LibraryChanged(files); });
}

wnd3DColourSpace::~wnd3DColourSpace()
{
    // Each timer that exists is stopped; the null check allows for a timer that was never created.
    for (QTimer* t : {tmrGoToOrigin, tmrGoToObject, tmrAutoNavigate, tmrSelAnimation, tmrInit, tmrHideClipboardMessage, tmrCylinder})
        if (t)
            t->stop();
}

// The order matters: controls are opened and enabled first, then the scene and lists are set up,
// and only then is the window shown.
void wnd3DColourSpace::Opened()
{
    OpenControls();
    Event_Open();
    show();
}

void wnd3DColourSpace::connectMenus()
{
    mnu3DSpace* bar = mnu3DSpace::Get();
    // A name with no action in the bar binds nothing, so a missing item is skipped quietly.
    const auto bind = [this, bar](const char* name, std::function<void()> f) {
        if (QAction* a = bar->Item(QLatin1String(name)))
            connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
    };
    bind("mnu3dBALL", [this] { changeShapeMenu(0); });
    bind("mnu3dCUBE", [this] { changeShapeMenu(1); });
    bind("mnu3dDIAMOND", [this] { changeShapeMenu(2); });
    // The fly item pushes the button instead of calling the scene, so it takes the same path as a
    // click and respects the button's state.
    bind("mnu3dFLY", [this] { btnFlyTo->Push(); });
    bind("mnu3dHOME", [this] { scene.GoHome(); });
    bind("mnu3dCOLORS", [this] { showhideMenuAction(0); });
    bind("mnu3dBOUNDS", [this] { showhideMenuAction(1); });
    bind("mnu3dHARMONIES", [this] { showhideMenuAction(2); });
    bind("mnu3dRANGE", [this] { showhideMenuAction(3); });
    bind("ScreenShot", [this] { TakeScreenShot(); });
    bind("Options3D", [this] { btnOptions->Push(); });
    bind("CloseWindow", [this] { close(); });
    // The flight and the harmonies follow their buttons as these change, so that a shortcut
    // does nothing while its button is off (not only once the menu has been opened).
    const auto follow = [this, bar](iButton* button, const char* item) {
        // Copies the button's enabled state onto the action now, and again at every change.
        const auto apply = [button, bar, item] {
            if (QAction* a = bar->Item(QLatin1String(item)))
                a->setEnabled(button->iEnabled());
        };
        connect(button, &iButton::EnabledStatusChanged, this, apply);
        apply();
    };
    follow(btnFlyTo, "mnu3dFLY");
    follow(showhides[2], "mnu3dHARMONIES");
}

void wnd3DColourSpace::OpenControls()
{
    // Every button is opened before any of them is enabled.
    for (iButton* b : {btnFlyTo, btnGoHome, btnChip, iSysInfo, btnOptions, btnSpaceColor})
        b->open();
    for (iButton* b : showhides)
        b->open();
    for (iButton* b : shapes)
        b->open();
    for (iButton* b : {btnFlyTo, btnGoHome, btnChip, iSysInfo, btnOptions, btnSpaceColor})
        b->setiEnabled(true);
    for (iButton* b : showhides)
        b->setiEnabled(true);
    for (iButton* b : shapes)
        b->setiEnabled(true);
    srcColors->open();
    theSample->open();
    cvSplitter->open();
    cvSplitter->Action = 1;
    // The 3D view's own opening: the view defaults.
    scene.spaceOpen();
    // The background button's face is drawn from the sky colour as it stands after spaceOpen.
    build3dbackface();
}

void wnd3DColourSpace::Event_Open()
{
    // The sample starts as hue 0, L 100, chroma 0 in white, with the value label empty, until a
    // colour is selected.
    theSample->SetColor(0, 100, 0, QColor(0xFF, 0xFF, 0xFF), false);
    lblValues->clear();
    scene.Open();
    // The cylinder may still be in the making on a worker: its problems are told with the
    // others when it is done.
    if (Globals3D::Models().BoundsCylinderPending())
        tmrCylinder->start();
    else
        tellModelErrors();
    // Flying stays off until a colour arrives; lstColors_SelectedColor enables it.
    btnFlyTo->Disable();
    CSFiles::PopulateCLFPopup(pmSystems);
    // The empty list's note tells apart two cases: no system exists at all, or the chosen system
    // has no colours.
    EmptyListNote::Set(lstColors, pmSystems->count() == 0 ? EmptyListNote::NoSystemsText()
                                                          : EmptyListNote::NoColoursText());
    // Colours start shown and the first shape button pressed.
    showhides[0]->PressSticky(false);
    shapes[0]->PressSticky(false);
    // All six SHOWFlags start true. Entries 2 to 4 act as the visibility of the three harmony
    // types (t + 2 in cm3DSpace_Action).
    for (int i = 0; i <= 5; ++i)
        SHOWFlags[size_t(i)] = true;
    // No system, or one without colours: no colour to harmonize.
    if (lstColors->ListIndex() < 0)
        showhides[2]->Disable();
}

void wnd3DColourSpace::Event_Activate()
{
    ToolWindow::Event_Activate();
}

void wnd3DColourSpace::closeEvent(QCloseEvent* e)
{
    // The options act on this window's scene only.
    if (auto* o = wndSpaceOptions::Existing())
        o->close();
    // A cylinder still in the making is taken, and its problems told, when the window opens again.
    for (QTimer* t : {tmrGoToOrigin, tmrGoToObject, tmrAutoNavigate, tmrSelAnimation, tmrCylinder})
        t->stop();
    scene.Close();
    // End3D is called only when the harmony tool has set it.
    if (HarmonyTool::port().End3D)
        HarmonyTool::port().End3D();
    // The base close runs last, after the scene has been reset.
    SingleToolWindow::closeEvent(e);
}

void wnd3DColourSpace::resizeEvent(QResizeEvent* e)
{
    SingleToolWindow::resizeEvent(e);
    // The controls are laid out again only after the base class has applied the new size.
    layoutControls();
}

// ---------------------------------------------------------------------------------------
// The scene's host

int wnd3DColourSpace::ListIndex() const { return lstColors->ListIndex(); }

void wnd3DColourSpace::SetListIndex(int row) { lstColors->setListIndex(row); }

void wnd3DColourSpace::FocusList() { lstColors->setFocus(); }

// Maps each scene timer to its QTimer. A value outside the enum gives null, which SetTimer and
// TimerActive treat as doing nothing or as inactive.
QTimer* wnd3DColourSpace::timer(Space3DTimer t) const
{
    switch (t) {
    case Space3DTimer::GoToOrigin: return tmrGoToOrigin;
    case Space3DTimer::GoToObject: return tmrGoToObject;
    case Space3DTimer::AutoNavigate: return tmrAutoNavigate;
    case Space3DTimer::SelAnimation: return tmrSelAnimation;
    }
    return nullptr;
}

void wnd3DColourSpace::SetTimer(Space3DTimer t, bool repeating)
{
    QTimer* q = timer(t);
    if (!q)
        return;
    // A false value stops the timer; it does not fire it once.
    if (repeating)
        q->start();
    else
        q->stop();
}

bool wnd3DColourSpace::TimerActive(Space3DTimer t) const
{
    const QTimer* q = timer(t);
    return q && q->isActive();
}

void wnd3DColourSpace::FlyButton(bool idle)
{
    btnFlyTo->setCaption(idle ? QStringLiteral("Flug zur Farbe") : QStringLiteral("Ausgangsdarstellung"));
    btnFlyTo->setiEnabled(idle);
}

void wnd3DColourSpace::LoadProgress(bool shown, double fraction)
{
    // The scene's load progress is drawn in the bar of the first description panel.
    descriptions[0]->ShowProgressBar(shown);
    descriptions[0]->setValue(fraction);
}

void wnd3DColourSpace::ShowContextualMenu()
{
    // The menu opens only for a valid selected row of the loaded system. The first three entries
    // are disabled labels, and only the last two act, matched by their caption in
    // cm3DSpace_Action.
    const auto& sys = scene.attributes._3D_System;
    const int row = sys ? sys->Index : -1;
    if (!sys || row < 0 || row >= int(sys->Colours.size()))
        return;
    const colorVector& v = sys->Colours[size_t(row)];
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cm3DSpace"));
    // popup does not block, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Info"))->setEnabled(false);
    menu->addAction(QStringLiteral("   ") + v.Name)->setEnabled(false);
    menu->addAction(QStringLiteral("   L*a*b* (") + fmt(v.L, u"###.00") + QStringLiteral(", ") + fmt(v.a, u"-###.00")
                    + QStringLiteral(", ") + fmt(v.b, u"-###.00") + QStringLiteral(") "))
        ->setEnabled(false);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Flug zur Farbe"));
    menu->addAction(QStringLiteral("Harmonie berechnen"));
    connect(menu, &QMenu::triggered, this, [this](QAction* a) { cm3DSpace_Action(a->text()); });
    menu->popup(QCursor::pos());
}

void wnd3DColourSpace::cm3DSpace_Action(const QString& text)
{
    // Entries are matched by their visible caption, so a caption changed in ShowContextualMenu
    // must be changed here as well.
    if (text == QLatin1String("Flug zur Farbe")) {
        btnFlyTo->Push();
    } else if (text == QLatin1String("Harmonie berechnen")) {
        Harmonize(true);
        // Once the harmonies are computed, each type's overlay that exists takes its visibility
        // from SHOWFlags 2 to 4, and the harmony button is then shown pressed.
        for (int t = 0; t < 3; ++t)
            if (scene.attributes.cHarmonies[size_t(t)])
                scene.attributes.cHarmonies[size_t(t)]->SetVisible(SHOWFlags[size_t(t + 2)]);
        scene.space.Update();
        showhides[2]->PressSticky(false);
    }
}

// ---------------------------------------------------------------------------------------
// System, list and values

void wnd3DColourSpace::pmSystems_Change()
{
    // A system that cannot be read is not taken: the popup goes back to the one shown, so that
    // popup, list and scene never disagree.
    const QString file = CSFiles::ChosenSystemFile(pmSystems, loadedSystem);
    // An empty file means the choice was refused and the popup put back, so nothing else changes.
    if (file.isEmpty())
        return;
    // Any range is dropped and hidden first, because range positions index the old system's
    // colours.
    scene.ActiveRange.clear();
    scene.ShowRange(false);
    scene.RangeDisplayed = false;
    showhides[3]->Unpress(false);
    // Colours are forced on, bounds off and the harmony overlays hidden, so every system starts
    // with the same scene parts.
    showhides[0]->PressSticky(false);
    showhidePRESS(0);
    // The bounds button is released only if it is pressed, but HideBounds runs either way.
    if (showhides[1]->Value != 0)
        showhides[1]->Unpress(false);
    showhideUNPRESS(1);
    showhides[2]->Unpress(false);
    for (int t = 0; t < 3; ++t)
        if (scene.attributes.cHarmonies[size_t(t)])
            scene.attributes.cHarmonies[size_t(t)]->SetVisible(false);
    btnFlyTo->Disable();
    {
        // The list is filled from the file's records, while the scene loads by the popup's display
        // name; both must refer to the same system.
        std::vector<BcsFile::Record> records;
        BcsFile::ReadFile(file, records);
        lstColors->SetColourRows(registeredListBox::RowsOf(std::move(records)));
    }
    scene.LoadSystemIn3D(pmSystems->currentText());
    // loadedSystem is where ChosenSystemFile puts the popup back when a later choice cannot be
    // read.
    loadedSystem = pmSystems->currentIndex();
    // Selecting row 0 runs lstColors_Change, which selects that colour in the scene.
    if (lstColors->rowCount() > 0)
        lstColors->setListIndex(0);
    else
        showhides[2]->Disable(); // a system without colours: nothing to harmonize
    // The harmony target follows the new system and its first row, or -1 when the list is empty.
    scene.harmoniesFile = file;
    scene.harmoniesCol = lstColors->ListIndex();
    const SystemInfoFiles::Paths info = SystemInfoFiles::For(file);
    iPath = info.text;
    pPath = info.picture;
    // The info button is enabled only when the system has an info text.
    if (iPath != SystemInfoFiles::NoInfo)
        iSysInfo->Enable();
    else
        iSysInfo->Disable();
    srcColors->Reset();
}

void wnd3DColourSpace::lstColors_Change()
{
    const int row = lstColors->ListIndex();
    // A shown harmony overlay is turned off first, because it belongs to the previously selected
    // colour.
    if (showhides[2]->Value != 0) {
        showhides[2]->Unpress(false);
        showhideUNPRESS(2);
    }
    // The keys held now, and those of the click or key that changed the row (which a display
    // server that was not sent the key press does not report).
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers() | QGuiApplication::keyboardModifiers();
    // Ctrl or Meta extends the selection, so the new row is joined to the previous one by a line.
    const bool extend = held & (Qt::ControlModifier | Qt::MetaModifier);
    scene.SelectRow(row, extend);
    // With no row selected, flying and harmonies are disabled. They are enabled again in
    // lstColors_SelectedColor once a colour arrives.
    if (row < 0) {
        btnFlyTo->Disable();
        showhides[2]->Disable();
        scene.canShowInfo = false;
    }
    lstColors->viewport()->update();
}

void wnd3DColourSpace::lstColors_SelectedColor(const EasyColor* given)
{
    // A null colour changes nothing. Everything below works on a copy, whose CMYK fields are
    // filled before the text is built.
    if (!given)
        return;
    EasyColor colour = *given;
    scene.canShowInfo = true;
    // Fills the copy's CMYK values, which the fourth line of the label shows.
    ColorEngineSetup::Lab2CMYK(colour);
    const QColor rgb = colour.RGBColor();
    theSample->SetColor(colour.H(), colour.L, colour.C(), rgb, false);
    // The label has four lines in this order: L*a*b*, HLC, RGB, CMYK. BuildChip parses them back
    // by position, so the order and the two-space separators must stay as they are.
    const QString text = QStringLiteral("L*a*b*: ") + fmt(colour.L, u"###.00") + QStringLiteral("  ") + fmt(colour.a, u"-###.00")
                         + QStringLiteral("  ") + fmt(colour.b, u"-###.00") + u'\n' + QStringLiteral("HLC: ")
                         + fmt(colour.H(), u"###") + QStringLiteral("  ") + fmt(colour.L, u"###") + QStringLiteral("  ")
                         + fmt(colour.C(), u"###") + u'\n' + QStringLiteral("RGB: ") + fmt(colour.Red, u"###")
                         + QStringLiteral("  ") + fmt(colour.Green, u"###") + QStringLiteral("  ") + fmt(colour.Blue, u"###")
                         + u'\n' + QStringLiteral("CMYK: ") + fmt(colour.Cyan[0], u"###") + QStringLiteral("  ")
                         + fmt(colour.Magenta[0], u"###") + QStringLiteral("  ") + fmt(colour.Yellow[0], u"###")
                         + QStringLiteral("  ") + fmt(colour.Black[0], u"###");
    lblValues->setText(text);
    // The fly button is enabled only when no flight runs, because a flight keeps it disabled until
    // it ends.
    if (!scene.Flying())
        btnFlyTo->Enable();
    if (!showhides[2]->iEnabled())
        showhides[2]->Enable();
}

void wnd3DColourSpace::srcColors_SearchFirst(const QString& text) { lstColors->SearchName(text, true); }

void wnd3DColourSpace::srcColors_SearchNext(const QString& text) { lstColors->SearchName(text, false); }

void wnd3DColourSpace::iSysInfo_Action()
{
    // Without an info file nothing opens. Otherwise the shared info window is filled with this
    // system's text and picture and brought to the front.
    if (iPath == SystemInfoFiles::NoInfo)
        return;
    wndSystemInfo* info = wndSystemInfo::Get();
    info->Init(SystemInfoFiles::ReadText(iPath), SystemsLists::InfoArtwork(pPath), pmSystems->currentText());
    info->show();
    info->raise();
}

// ---------------------------------------------------------------------------------------
// Chip and clipboard

QImage wnd3DColourSpace::BuildChip() const
{
    // Reads the value label back line by line: 0 is L*a*b*, 1 HLC, 2 RGB, 3 CMYK. A missing line
    // reads as an empty string.
    const QStringList lines = lblValues->text().split(u'\n');
    const auto line = [&lines](int i) { return i < lines.size() ? lines[i] : QString(); };
    QColor swatch = theSample->firstColor;
    const int row = lstColors->ListIndex();
    const QString name = row >= 0 ? lstColors->Cell(row, 0) : QString();
    // CopyMark follows the order of the entries in btnChip's menu. Any value of 5 or more gives
    // the full chip with three value lines.
    switch (CopyMark) {
    case 0: return ColourChip::Build(swatch, std::nullopt);
    case 1: return ColourChip::Build(swatch, name);
    case 2: return ColourChip::Build(swatch, name, {line(0)});
    case 3: return ColourChip::Build(swatch, name, {line(2)});
    case 4: {
        // A missing CMYK line (no colour selected yet) keeps the sample colour.
        const QString cmyk = line(3);
        if (cmyk.startsWith(QLatin1String("CMYK: "))) {
            // For example, the line "CMYK: 10  20  30  0" becomes "10  20  30  0" after mid(6),
            // and splitting on two spaces gives 10, 20, 30 and 0. A missing field reads as 0.
            const QStringList f = cmyk.mid(6).split(QStringLiteral("  "));
            const auto v = [&f](int i) { return i < f.size() ? float(NumberText::Val(f[i])) : 0.f; };
            CompleteColor c;
            c.CMYKSetTo(v(0), v(1), v(2), v(3), false);
            // In this case the swatch is the CMYK values converted back to RGB, not the sample's
            // own colour.
            swatch = c.getRGBColor();
        }
        return ColourChip::Build(swatch, name, {cmyk});
    }
    default: return ColourChip::Build(swatch, name, {line(0), line(2), line(3)});
    }
}

void wnd3DColourSpace::CopySampleToClipboard() { QGuiApplication::clipboard()->setImage(BuildChip()); }

void wnd3DColourSpace::btnChip_ConstructContextualMenu()
{
    QMenu menu(this);
    const QString entries[6] = {QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"),
                                QStringLiteral("Farbprobe/Name/L*a*b*"), QStringLiteral("Farbprobe/Name/RGB"),
                                QStringLiteral("Farbprobe/Name/CMYK"), QStringLiteral("Farbprobe/L*a*b*/RGB/CMYK")};
    for (int i = 0; i < 6; ++i) {
        QAction* a = menu.addAction(entries[i]);
        a->setCheckable(true);
        a->setChecked(i == CopyMark);
        a->setData(i);
    }
    // A dismissed menu keeps the current CopyMark, and the chip is still copied.
    if (QAction* chosen = menu.exec(QCursor::pos()))
        CopyMark = chosen->data().toInt();
    CopySampleToClipboard();
}

// ---------------------------------------------------------------------------------------
// Scene parts, shapes and range

void wnd3DColourSpace::changeShape(int shape)
{
    // With no system loaded, or with the shape already shown, nothing changes, including the
    // buttons. Otherwise the other two shape buttons are released, and the caller presses the
    // chosen one.
    if (!scene.attributes._3D_System || shape == scene.attributes._3D_System->Shape)
        return;
    for (int i = 0; i < 3; ++i)
        if (i != shape)
            shapes[size_t(i)]->Unpress(false);
    scene.changeShape(shape);
}

void wnd3DColourSpace::changeShapeMenu(int shape)
{
    changeShape(shape);
    // The menu path presses the button itself, since no click did it.
    shapes[size_t(shape)]->PressSticky(false);
}

void wnd3DColourSpace::showhidePRESS(int part)
{
    // part indexes the show/hide buttons: 0 colours, 1 bounds, 2 harmonies, 3 range.
    switch (part) {
    case 0:
        scene.ShowColours(true);
        // A range can only be shown over shown colours, so its button is enabled here and disabled
        // again in showhideUNPRESS.
        showhides[3]->Enable();
        break;
    case 1: Globals3D::BuildBoundsCylinder(scene); break;
    case 2: DisplayHarmonies3D(true); break;
    case 3:
        // The start and the system file are recorded before ShowRange, so a later FollowRange for
        // this system shows the new range.
        scene.rangeStarted = true;
        scene.rangeFile = SystemFile();
        ShowRange(true);
        scene.RangeDisplayed = true;
        lstColors->viewport()->update();
        break;
    default: break;
    }
}

void wnd3DColourSpace::showhideUNPRESS(int part)
{
    switch (part) {
    case 0:
        scene.ShowColours(false);
        // Hiding the colours also hides a shown range and releases its button.
        if (scene.RangeDisplayed) {
            scene.ShowRange(false);
            showhides[3]->Unpress(false);
        }
        showhides[3]->Disable();
        break;
    case 1: scene.HideBounds(); break;
    case 2: HideHarmonies(); break;
    case 3:
        scene.rangeStarted = false;
        scene.RangeDisplayed = false;
        scene.ShowRange(false);
        lstColors->viewport()->update();
        break;
    default: break;
    }
}

void wnd3DColourSpace::showhideMenuAction(int part)
{
    // Parts outside 0 to 3 are ignored.
    if (part < 0 || part > 3)
        return;
    // A menu item toggles like a click: a pressed button is released after its part is hidden, and
    // an unpressed one is pressed after its part is shown.
    if (showhides[size_t(part)]->Value != 0) {
        showhideUNPRESS(part);
        showhides[size_t(part)]->Unpress(false);
    } else {
        showhidePRESS(part);
        showhides[size_t(part)]->PressSticky(false);
    }
}

void wnd3DColourSpace::ShowRange(bool show)
{
    if (scene.ActiveRange.isEmpty()) {
        // Nothing ranged yet: the range window picks this system and filters it; its filter
        // calls back here when it finds colours.
        if (show && RangeTool::port().RangeSystem)
            RangeTool::port().RangeSystem(SystemFile());
        return;
    }
    // Once a range is known, the scene shows or hides it and the list is repainted.
    scene.ShowRange(show);
    lstColors->viewport()->update();
}

// The range tool sends its range here: the toggle shows it pressed, and the range follows the
// tool's later filtering of this system as if the user had pressed the toggle.
void wnd3DColourSpace::setRangeDisplayed(bool on)
{
    // Turning it off only clears RangeDisplayed; the recorded start and system file stay.
    scene.RangeDisplayed = on;
    if (on) {
        showhides[3]->PressSticky(false);
        scene.rangeStarted = true;
        scene.rangeFile = SystemFile();
    }
    lstColors->viewport()->update();
}

// ---------------------------------------------------------------------------------------
// View: mouse, splitter, background, snapshot

void wnd3DColourSpace::theSpace_MouseDown(QMouseEvent* e)
{
    Space3DKeys keys;
    keys.shift = e->modifiers() & Qt::ShiftModifier;
    keys.alt = e->modifiers() & Qt::AltModifier;
    // The right button makes the click contextual whatever keys are held.
    keys.contextual = e->button() == Qt::RightButton;
    const QPoint p = e->position().toPoint();
    // The scene decides whether the press starts a drag; later moves and the release are passed on
    // only in that case.
    dragWanted = scene.MouseDown(p.x(), p.y(), keys);
}

void wnd3DColourSpace::theSpace_MouseDrag(QMouseEvent* e)
{
    if (!dragWanted)
        return;
    const QPoint p = e->position().toPoint();
    scene.MouseDrag(p.x(), p.y());
}

void wnd3DColourSpace::theSpace_MouseUp(QMouseEvent* e)
{
    if (!dragWanted)
        return;
    // Cleared before MouseUp, so a release without a press that wanted a drag is ignored.
    dragWanted = false;
    const QPoint p = e->position().toPoint();
    scene.MouseUp(p.x(), p.y());
}

// One notch of the wheel (120 eighths of a degree) moves the camera 8 scene units; turning
// the wheel away from the user brings the camera nearer.
void wnd3DColourSpace::theSpace_MouseWheel(QWheelEvent* e)
{
    const QPoint d = e->angleDelta();
    // For example, one notch away from the user (angleDelta y +120) gives -8. Integer division
    // drops small steps: a delta below 15 gives 0.
    scene.MouseWheel(-d.x() * 8 / 120, -d.y() * 8 / 120, e->modifiers() & Qt::ShiftModifier);
}

void wnd3DColourSpace::cvSplitter_ActionShrink()
{
    panelFolded = true;
    // Folding hides every direct child of the content except the view and the splitter. Growing
    // shows them all again, then shows the clipboard note only while its timer runs.
    for (QWidget* w : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != theSpace && w != cvSplitter)
            w->hide();
    layoutControls();
}

void wnd3DColourSpace::cvSplitter_ActionGrow()
{
    panelFolded = false;
    for (QWidget* w : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    lblClip->setVisible(tmrHideClipboardMessage->isActive());
    layoutControls();
}

void wnd3DColourSpace::btnSpaceColor_Action()
{
    const QColor c = QColorDialog::getColor(scene.space.SkyColor, this, QStringLiteral("3D-Hintergrundfarbe ändern..."));
    // A cancelled dialog gives an invalid colour and leaves everything as it was.
    if (!c.isValid())
        return;
    scene.space.SkyColor = c;
    // The coordinates are recoloured to match the new sky, then the scene is redrawn and the
    // button face rebuilt from the new colour.
    Globals3D::RecolorCoordinates(scene, c);
    scene.space.Update();
    build3dbackface();
}

// The face strip of the background button: over the empty tab, in each of the first four
// bands a rounded square in the sky colour with a light 2-pixel frame, laid on through a grey
// mask (normal 80 %, mouse over 53 %, pressed 93 %, disabled 33 % opaque); the fifth band is
// the tab's own.
void wnd3DColourSpace::build3dbackface()
{
    const QImage tab = Pictures::Get(QStringLiteral("emptyTab"));
    // The strip is 20 wide and 100 high, made of five bands of 20 pixels each.
    backface3d = QImage(20, 100, QImage::Format_RGB32);
    backface3d.fill(Qt::white);
    QPainter p(&backface3d);
    p.drawImage(0, 0, tab);
    QImage face(20, 20, QImage::Format_ARGB32_Premultiplied);
    face.fill(scene.space.SkyColor);
    {
        QPainter f(&face);
        f.setPen(QPen(QColor(0xE2, 0xE2, 0xE2), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        f.setBrush(Qt::NoBrush);
        f.drawRect(QRectF(4, 4, 12, 12));
    }
    const int greys[4] = {0x33, 0x77, 0x11, 0xAA};
    for (int band = 0; band < 4; ++band) {
        // The mask's grey is the square's opacity: black opaque, white clear.
        QImage masked(20, 20, QImage::Format_ARGB32_Premultiplied);
        masked.fill(Qt::transparent);
        QPainter m(&masked);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::black);
        // The black rounded square leaves a 3-pixel margin. SourceIn then keeps the face's pixels
        // only where that square was drawn.
        m.drawRoundedRect(QRectF(3, 3, 14, 14), 2, 2);
        m.setCompositionMode(QPainter::CompositionMode_SourceIn);
        m.drawImage(0, 0, face);
        m.end();
        // For example, the first band's grey 0x33 is 51, so its opacity is 1 - 51/255 = 0.8.
        p.setOpacity(1 - greys[band] / 255.0);
        p.drawImage(0, 20 * band, masked);
    }
    p.end();
    btnSpaceColor->ResetFace(backface3d);
}

void wnd3DColourSpace::tmrCylinder_Action()
{
    // While the worker is still building, each tick only shows its progress. Once the cylinder is
    // made, or nothing is pending, the timer stops and the cylinder is taken.
    if (!Globals3D::Models().BoundsCylinderMade() && Globals3D::Models().BoundsCylinderPending()) {
        Globals3D::Models().ShowPendingProgress();
        return;
    }
    tmrCylinder->stop();
    Globals3D::Models().BuildBoundsCylinder();
    tellModelErrors();
}

void wnd3DColourSpace::tellModelErrors()
{
    // Damaged model files are told once a run: the scene then lacks axes or parts of the cylinder.
    static bool modelErrorsTold = false;
    if (!Globals3D::Models().ModelErrors().isEmpty() && !modelErrorsTold) {
        modelErrorsTold = true;
        ProblemBox::Show(this, QStringLiteral("3D Farbraum"),
                         QStringLiteral("Die Modelldateien im Ordner „3DModels“ sind beschädigt. Achsen oder Teile des "
                                        "Farbraumzylinders fehlen in der Darstellung."),
                         Globals3D::Models().ModelErrors());
    }
}

void wnd3DColourSpace::tmrInit_Action()
{
    // The start check: a view whose OpenGL surface the platform could not make is drawn without
    // it. A surface that exists sets itself up when it is first shown, which on a busy machine
    // may take longer than this timer; if that set-up fails, the view falls back by itself.
    if (theSpace->isVisible() && theSpace->UsesOpenGL() && !theSpace->Ready() && theSpace->SurfaceMissing())
        theSpace->FallBack();
    scene.attributes.cHarmoniesShow = -1;
}

bool wnd3DColourSpace::TakeScreenShot()
{
    // Returns true only when a path was chosen and the image was saved. A cancelled choice returns
    // false with snapshotError left empty.
    snapshotError.clear();
    const QString systemName = scene.attributes._3D_System ? scene.attributes._3D_System->Name : QString();
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The home folder is used when the desktop path is unknown or does not exist.
    if (desktop.isEmpty() || !QDir(desktop).exists())
        desktop = QDir::homePath();
    const QString name = AppRelated::goodFilename(systemName + QStringLiteral("_3D.jpg"));
    QString path;
    if (snapshotChooser()) {
        path = snapshotChooser()(QDir(desktop).filePath(name));
    } else {
        FileChoice c;
        c.kind = FileChoice::SaveFile;
        c.caption = QStringLiteral("Screenshot abspeichern");
        c.folder = desktop;
        c.suggestedName = name;
        c.filters = {QStringLiteral("JPEG (*.jpg *.jpeg)")};
        c.owner = this;
        path = ChooseFile(c);
    }
    if (path.isEmpty())
        return false;
    const QImage shot = theSpace->Snapshot();
    // A null snapshot counts as a failure with its own message. Otherwise the image is written as
    // JPEG at quality 90, and snapshotError is filled if that fails.
    if (shot.isNull())
        snapshotError = QStringLiteral("Die 3D-Ansicht hat kein Bild.");
    else
        ImageSave::Save(shot, path, "jpeg", 90, &snapshotError);
    if (!snapshotError.isEmpty()) {
        if (!snapshotChooser())
            QMessageBox::warning(this, QStringLiteral("Screenshot abspeichern"),
                                 QStringLiteral("Der Screenshot konnte nicht gespeichert werden.\n") + snapshotError);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// What other tools ask of the window

QString wnd3DColourSpace::SystemFile() const { return CSFiles::SystemFileOf(pmSystems, pmSystems->currentIndex()); }

bool wnd3DColourSpace::ShowSystemColour(const QString& systemFile, int colour)
{
    // The row is -1 when the popup cannot show the system file, and the window then stays as it
    // is.
    const int row = CSFiles::TakeSystemFile(pmSystems, systemFile, [this] { LibraryChanged(); }, windowTitle());
    if (row < 0)
        return false;
    show();
    raise();
    // A different row loads that system through the popup's change handling; the same row keeps
    // the system already loaded.
    if (pmSystems->currentIndex() != row)
        pmSystems->setCurrentIndex(row);
    // The colour is selected before the flight, so the flight starts from it; -1 leaves no row
    // selected.
    lstColors->setListIndex(colour);
    // No colour chosen: the window shows the system, and there is nowhere to fly.
    if (colour >= 0)
        btnFlyTo->Push();
    return true;
}

bool wnd3DColourSpace::ShowSystemRange(const QString& systemFile, const QVector<int>& range)
{
    const int row = CSFiles::TakeSystemFile(pmSystems, systemFile, [this] { LibraryChanged(); }, windowTitle());
    if (row < 0)
        return false;
    show();
    raise();
    activateWindow();
    if (pmSystems->currentIndex() != row)
        pmSystems->setCurrentIndex(row);
    // Choosing the system ended any earlier range.
    scene.ActiveRange = range;
    // An empty range here makes ShowRange ask the range tool to pick this system instead.
    ShowRange(true);
    setRangeDisplayed(true);
    lstColors->viewport()->update();
    return true;
}

void wnd3DColourSpace::FollowRange(const QString& systemFile, const QVector<int>& range)
{
    // A range of another system is not this window's: its rows mean other colours here.
    if (systemFile.isEmpty() || systemFile != SystemFile())
        return;
    // The range is stored even when it is not shown, so that pressing the toggle later shows it.
    scene.ActiveRange = range;
    // The range is redrawn only while the range display was started for this same system.
    if (scene.rangeStarted && systemFile == scene.rangeFile)
        ShowRange(true);
}
