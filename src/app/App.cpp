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
#include "platform/shell/SharedMenus.h"
#include "inputpanel/lclDiverse.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/Globals.h"

#include "colour/ColorEngineSetup.h"
#include "colour/StartColour.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/FileTypes.h"
#include "systems/GroupsManager.h"

#include <QAction>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {
QString dataRoot() { return CSFiles::xparent; }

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
    ToolsActions::RegisterTools();
    InstallColourInputPanel();
    // Building the menus builds the Tools and Help menus.
    mnuTools* menus = mnuTools::Get();
    SharedMenus::Set(menus->ToolsMenu(), menus->GeneralHelpMenu(), menus->thisHelp());
    ShellHooks::ShowPalette = [] {
        wndTools* t = wndTools::Get();
        t->show();
        t->raise();
        // In front means active too: a window manager gives the front back to the window that
        // held the focus (a closing question's parent) unless the palette takes it.
        t->activateWindow();
    };
    ShellHooks::RaisePalette = [] {
        if (wndTools* t = wndTools::Existing(); t && t->isVisible())
            t->raise();
    };
    ShellHooks::HidePalette = [] {
        if (wndTools* t = wndTools::Existing())
            t->hide();
    };
    ShellHooks::ToolAction = &ToolsActions::ToolAction;
    _ApplicationAddMenuHandlers();
}

bool App::InstallQtTranslations()
{
    static QTranslator* german = nullptr;
    if (german)
        return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QApplication::installTranslator(t);
    german = t;
    return true;
}

void App::_InitFileTypes()
{
    FileTypes::_Initialize();
    TVRFileTypes::_Initialize();
    droptypes::_Initialize();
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
    CSFiles::xparent = folder;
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
    // The splash comes up first; the palette, menus and tables are built behind it
    // once it has painted, so the program shows itself as early as a bare window. The
    // splash's own timing is unchanged: its scan waits for the rest (see wndInit).
    step("splash");
    m_startupPending = true;
    wndInit* splash = wndInit::Get();
    connect(splash, &wndInit::Painted, this, [this] { QTimer::singleShot(0, this, &App::CompleteStartup); },
            Qt::SingleShotConnection);
    // Without a paint (a window that is never exposed) the rest still comes in time.
    auto* fallback = new QTimer(this);
    fallback->setObjectName(QStringLiteral("tmrStartupFallback"));
    fallback->setSingleShot(true);
    connect(fallback, &QTimer::timeout, this, [this, fallback] {
        fallback->deleteLater();
        CompleteStartup();
    });
    fallback->start(100);
    splash->show();
}

void App::CompleteStartup()
{
    if (!m_startupPending)
        return;
    m_startupPending = false;
    StartApplication();
}

void App::StartApplication()
{
    const QString root = dataRoot();
    step("start colour");
    StartColour::Reset();
    step("CMYK steps");
    ColorEngineSetup::BuildCMYKSTEPS();
    step("CMYK tables");
    CSFiles::ReadCMYKTavorinValues();
    CSFiles::InstallColourEngine();
    step("about text");
    mnuTools::Get()->ToolsAbout()->setText(QStringLiteral("Über ") + AppRelated::ApplicationName(false, false));
    for (const ToolRow& row : ToolRegistry::Rows()) {
        if (!row.startUp)
            continue;
        step(QStringLiteral("start-up ") + row.key);
        row.startUp(root);
    }
    step("calibration");
    ColorEngineSetup::SetCalibrationCore();
    step("pipette average");
    lclDiverse::SetPipetteAverage(1);
    step("name encoding");
    CSFiles::sysEncoding = QStringLiteral("UTF-8");
    step("palette");
    wndTools::Get()->hide();
    step("tools menus");
    for (const ToolRow& row : ToolRegistry::Rows())
        if (row.menuBar && row.menuBarTakesTools)
            SharedMenus::AppendTo(row.menuBar(), true, false);
    step("help menus");
    for (const ToolRow& row : ToolRegistry::Rows())
        if (row.menuBar)
            SharedMenus::AppendTo(row.menuBar(), false, true);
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
        GroupsManager::RemoveInterruptedSaves(systems);
        GroupsManager::RepairLibraryAtStart();
    }
}

void App::Event_EnableMenuItems()
{
    mnuTools* m = mnuTools::Get();
    const QString root = dataRoot();
    const bool ok = !root.isEmpty() && QFileInfo(root).isDir();
    for (int i = 0; i < m->CurrentToolsCount(); ++i)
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
    ToolRegistry::Open(QStringLiteral("profile"));
    return false;
}

bool App::_ToolsSysManager_Action()
{
    if (const ToolRow* row = ToolRegistry::ByKey(QStringLiteral("manager")))
        new wndLoader(row->loaderTarget, Pictures::Make(row->loaderPicture), row->loaderDuration);
    return false;
}

bool App::_FileQuit_Action()
{
    // A tool window with unsaved work asks first; a cancel there keeps the program running.
    if (!ToolWindow::CloseAllForQuit())
        return false;
    AppHooks::End();
    return false;
}

bool App::_CurrentTools_Action(int index)
{
    ToolsActions::ToolAction(index);
    return true;
}
