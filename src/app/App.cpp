#include "app/App.h"
#include "app/AppHooks.h"
#include "app/InputPanelInstall.h"
#include "app/ToolsActions.h"
#include "app/mnuTools.h"
#include "app/wndAbout.h"
#include "app/wndInit.h"
#include "app/wndLoader.h"
#include "app/wndTools.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/SharedMenus.h"
#include "platform/dialogs/ShellGlobals.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/Globals.h"

#ifdef TAVORIN_HAVE_COLOUR
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#endif
#ifdef TAVORIN_HAVE_SYSTEMS
#include "systems/CSFiles.h"
#include "systems/FileTypes.h"
#if __has_include("systems/CSFilesReaders.h") && defined(TAVORIN_SYSTEMS_HAS_COLOUR)
#include "systems/CSFilesReaders.h"
#define TAVORIN_HAVE_TABLE_READERS 1
#endif
#endif
#ifdef TAVORIN_HAVE_SPACE3D
#include "space3d/Globals3D.h"
#endif
#ifdef TAVORIN_HAVE_PROFILE
#include "profile/iccTypes.h"
#include "profile/wndRGBSetup.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_VALUES
#include "tools/values/mnuColval.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_VARIATION
#include "tools/variation/mnuColVariation.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_BARRIERFREE
#include "tools/barrierfree/mnuDINColors.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_DIFFERENCE
#include "tools/difference/mnuDifference.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_NEAREST
#include "tools/nearest/mnuNext.h"
#endif
#ifdef TAVORIN_HAVE_MOOD
#include "mood/mnuDeviviViri.h"
#endif
#ifdef TAVORIN_HAVE_HARMONY_UI
#include "harmony/ui/mnuHarmonies.h"
#endif
#ifdef TAVORIN_HAVE_SPACE3D_UI
#include "space3d/ui/mnu3DSpace.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_RANGE
#include "tools/range/mnuColRange.h"
#endif
#ifdef TAVORIN_HAVE_MANAGER
#include "manager/mnuSysManager.h"
#endif
#ifdef TAVORIN_HAVE_MNU_XFILES
#include "reports/ui/mnuXFiles.h"
#endif
#ifdef TAVORIN_HAVE_DESIGNER
#include "designer/mnuColourDesigner.h"
#endif

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {
// One menu bar of a tool window: whether it takes the Tools menu (all but the manager's).
struct ToolBar {
    QMenuBar* bar;
    bool tools;
};

QList<ToolBar> toolMenuBars()
{
    QList<ToolBar> bars;
#ifdef TAVORIN_HAVE_TOOL_VALUES
    bars.append({mnuColval::Get(), true});
#endif
#ifdef TAVORIN_HAVE_TOOL_VARIATION
    bars.append({mnuColVariation::Get(), true});
#endif
#ifdef TAVORIN_HAVE_TOOL_BARRIERFREE
    bars.append({mnuDINColors::Get(), true});
#endif
#ifdef TAVORIN_HAVE_TOOL_DIFFERENCE
    bars.append({mnuDifference::Get(), true});
#endif
#ifdef TAVORIN_HAVE_TOOL_NEAREST
    bars.append({mnuNext::Get(), true});
#endif
#ifdef TAVORIN_HAVE_MOOD
    bars.append({mnuDeviviViri::Get(), true});
#endif
#ifdef TAVORIN_HAVE_HARMONY_UI
    bars.append({mnuHarmonies::Get(), true});
#endif
#ifdef TAVORIN_HAVE_SPACE3D_UI
    bars.append({mnu3DSpace::Get(), true});
#endif
#ifdef TAVORIN_HAVE_TOOL_RANGE
    bars.append({mnuColRange::Get(), true});
#endif
#ifdef TAVORIN_HAVE_MANAGER
    bars.append({mnuSysManager::Get(), false});
#endif
#ifdef TAVORIN_HAVE_MNU_XFILES
    bars.append({mnuXFiles::Get(), true});
#endif
#ifdef TAVORIN_HAVE_DESIGNER
    bars.append({mnuColourDesigner::Get(), true});
#endif
    return bars;
}

QString dataRoot()
{
#ifdef TAVORIN_HAVE_SYSTEMS
    return CSFiles::xparent;
#else
    return AppRelated::ProgramFolder();
#endif
}

void createFolder(const QString& path)
{
    if (ObjectExtends::canbeCreatedAsNew(path))
        QDir().mkdir(path);
}
}

App* App::Get()
{
    static App* app = new App();
    return app;
}

App::App()
{
    setObjectName(QStringLiteral("App"));
    InstallColourInputPanel();
    // Building the menus builds the Tools and Help menus.
    mnuTools* menus = mnuTools::Get();
    SharedMenus::Set(menus->ToolsMenu(), menus->GeneralHelpMenu(), menus->thisHelp());
    ShellHooks::ShowPalette = [] {
        wndTools* t = wndTools::Get();
        t->show();
        t->raise();
    };
    ShellHooks::ToolAction = &ToolsActions::ToolAction;
    _ApplicationAddMenuHandlers();
}

void App::_InitFileTypes()
{
#ifdef TAVORIN_HAVE_SYSTEMS
    FileTypes::_Initialize();
    TVRFileTypes::_Initialize();
#endif
#ifdef TAVORIN_HAVE_PROFILE
    iccTypes::_Initialize();
#endif
#ifdef TAVORIN_HAVE_SYSTEMS
    droptypes::_Initialize();
#endif
}

void App::_ApplicationAddMenuHandlers()
{
    if (m_handlersBound)
        return;
    m_handlersBound = true;
    mnuTools* m = mnuTools::Get();
    connect(m->ToolsAbout(), &QAction::triggered, this, [this] { _ToolsAbout_Action(); });
    connect(m->ToolsHelpMenu(), &QAction::triggered, this, [this] { _ToolsHelpMenu_Action(); });
    connect(m->ToolsCalibration(), &QAction::triggered, this, [this] { _ToolsCalibration_Action(); });
    connect(m->ToolsSysManager(), &QAction::triggered, this, [this] { _ToolsSysManager_Action(); });
    connect(m->FileQuit(), &QAction::triggered, this, [this] { _FileQuit_Action(); });
    connect(m, &mnuTools::CurrentToolsChosen, this, [this](int i) { _CurrentTools_Action(i); });
    // The platform asks for the enabling of the items when a menu opens.
    const auto enable = [] {
        QWidget* active = QApplication::activeWindow();
        if (active && active == wndTools::Existing())
            ToolsActions::EnableToolsMenu();
        else
            App::Get()->Event_EnableMenuItems();
    };
    connect(m->ToolsMenu(), &QMenu::aboutToShow, this, enable);
    connect(m->GeneralHelpMenu(), &QMenu::aboutToShow, this, enable);
}

QString App::GetFlashPath(const QString& path)
{
    QStringList parts = path.split(u':');
    parts.removeFirst();
    return QStringLiteral("/") + parts.join(u'/');
}

void App::Event_Open()
{
    m_trace.clear();
    const QString folder = AppHooks::ApplicationFolder ? AppHooks::ApplicationFolder() : QString();
    step("xparent");
#ifdef TAVORIN_HAVE_SYSTEMS
    CSFiles::xparent = folder;
#endif
    AppRelated::SetProgramFolder(folder);
    // A program folder that cannot be had is as broken as a missing one: say so and end
    // instead of running on without any window.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        step("missing data");
        AppHooks::Alert(QStringLiteral("This application is missing data! Installation is broken. Please reinstall"));
        AppHooks::Quit();
        return;
    }
    // No Flash Player trust file: there is no Flash on this platform, and writing into a
    // system-wide folder at every start is not ours to do.
    step("decimal separator");
    Globals::CaptureInternationalSeparator();
    StartApplication();
}

void App::StartApplication()
{
    const QString root = dataRoot();
    step("start colour");
#ifdef TAVORIN_HAVE_COLOUR
    ColorEngineSetup::StartWindowColor = QLatin1String(ColorEngineSetup::DefaultStartWindowColor);
#endif
    step("3D models");
#ifdef TAVORIN_HAVE_SPACE3D
    Globals3D::Load3DModels(root);
#endif
    step("CMYK steps");
#ifdef TAVORIN_HAVE_COLOUR
    ColorEngineSetup::BuildCMYKSTEPS();
#endif
    step("CMYK tables");
#ifdef TAVORIN_HAVE_TABLE_READERS
    CSFiles::ReadCMYKTavorinValues();
    CSFiles::InstallColourEngine();
#endif
    step("cylinder flag");
#ifdef TAVORIN_HAVE_SPACE3D
    Globals3D::CylinderIsBuilded = false;
#endif
    step("macEOL");
    Globals::macEOL = QStringLiteral("\r");
    step("about text");
    mnuTools::Get()->ToolsAbout()->setText(QStringLiteral("Über ") + AppRelated::ApplicationName(false, false));
    step("working space");
#ifdef TAVORIN_HAVE_COLOUR
    RGBSpaceConstants::BuildDefaultProfile(false);
    step("calibration");
    ColorEngineSetup::SetCalibrationCore();
#else
    step("calibration");
#endif
    step("pipette average");
    lclDiverse::pipetteAverage = 1;
    step("name encoding");
#ifdef TAVORIN_HAVE_SYSTEMS
    CSFiles::sysEncoding = QStringLiteral("UTF-8");
#endif
    step("palette");
    wndTools::Get()->hide();
    step("tools menus");
    const QList<ToolBar> bars = toolMenuBars();
    for (const ToolBar& b : bars)
        if (b.tools)
            SharedMenus::AppendTo(b.bar, true, false);
    step("help menus");
    for (const ToolBar& b : bars)
        SharedMenus::AppendTo(b.bar, false, true);
    step("harmony ties");
#ifdef TAVORIN_HAVE_SPACE3D
    Globals3D::harmoniesStarted = false;
    Globals3D::harmoniesSys = -1;
    Globals3D::harmoniesCol = -1;
#endif
    step("data folders");
    const QDir app(root);
    createFolder(app.filePath(QStringLiteral("Harmonies")));
    createFolder(app.filePath(QStringLiteral("System Compares")));
    createFolder(app.filePath(QStringLiteral("System Compares/To CMYKTavorin")));
    createFolder(app.filePath(QStringLiteral("System Compares/To RGBTavorin")));
    // Inside "Colour Systems" only when it exists; the splash reports a missing one.
    const QString systems = app.filePath(QStringLiteral("Colour Systems"));
    if (QFileInfo(systems).isDir()) {
        createFolder(QDir(systems).filePath(QStringLiteral("Info")));
        createFolder(QDir(systems).filePath(QStringLiteral("Disabled")));
    }
    step("splash");
    wndInit::Get()->show();
}

void App::Event_EnableMenuItems()
{
    mnuTools* m = mnuTools::Get();
    const QString root = dataRoot();
    const bool ok = !root.isEmpty() && QFileInfo(root).isDir();
    for (int i = 0; i <= 12; ++i)
        if (QAction* a = m->CurrentTools(i))
            a->setEnabled(ok);
    for (QAction* a : {m->ToolsAbout(), m->ToolsCalibration(), m->ToolsSysManager(), m->ToolsHelpMenu(), m->thisHelp()})
        a->setEnabled(ok);
}

bool App::_ToolsAbout_Action()
{
    wndAbout* a = wndAbout::Get();
    a->show();
    a->raise();
    a->activateWindow();
    return false;
}

bool App::_ToolsHelpMenu_Action()
{
    AppRelated::ShowHelp(QStringLiteral("index.htm"));
    return false;
}

bool App::_ToolsCalibration_Action()
{
#ifdef TAVORIN_HAVE_PROFILE
    wndRGBSetup* w = wndRGBSetup::Get();
    w->show();
    w->raise();
    w->activateWindow();
#endif
    return false;
}

bool App::_ToolsSysManager_Action()
{
    new wndLoader(3, Pictures::Get(QStringLiteral("Iw_Sysmanager_D")), 4900);
    return false;
}

bool App::_FileQuit_Action()
{
    AppHooks::End();
    return false;
}

bool App::_CurrentTools_Action(int index)
{
    ToolsActions::ToolAction(index);
    return true;
}
