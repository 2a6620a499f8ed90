#include "app/App.h"
#include "app/AppHooks.h"
#include "app/ReportHooks.h"

#include "systems/ui/SystemsUi.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    // The eyedropper reads the screen and windows place themselves, which Wayland forbids.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    App::_InitFileTypes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVORIN"));
    // The program speaks German: so do Qt's own dialogs and buttons.
    App::InstallQtTranslations();
    // The palette is the main window; hiding it while the manager is open must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // "--no-splash-wait" (or TAVORIN_NO_SPLASH_WAIT=1) hands over from the splash to the
    // palette as soon as the colour systems are scanned, for automated runs.
    bool noWait = qEnvironmentVariableIntValue("TAVORIN_NO_SPLASH_WAIT") == 1;
    for (int i = 1; i < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String("--no-splash-wait"))
            noWait = true;
    AppHooks::ResetToPlatform();
    // The library's prompts and the reports' save dialog and viewer are the real ones here;
    // tests install their own.
    SystemsUi::Install();
    ReportHooks::InstallDefaultHooks();
    App* application = App::Get();
    if (noWait)
        application->SplashWaitMs = 0;
    // The open event comes once the event loop runs, so that quitting from it ends the loop.
    QTimer::singleShot(0, application, [application] { application->Event_Open(); });
    return app.exec();
}
