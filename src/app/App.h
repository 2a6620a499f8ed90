#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// The application object: start-up (data root, decimal separator, the splash; then behind
// it tables, working space, palette, menus, data folders) and the handlers of the
// application menus.
class App : public QObject {
    Q_OBJECT
public:
    static App* Get();

    // The application's open event: shows the splash first and builds the rest behind it
    // once the splash has painted (at the latest before the splash's scan starts).
    void Event_Open();
    void StartApplication();
    // Runs the rest of the start-up if it is still due; later calls do nothing.
    void CompleteStartup();
    void Event_EnableMenuItems();
    void Event_Close() {}

    bool _ToolsAbout_Action();
    bool _ToolsHelpMenu_Action();
    bool _ToolsCalibration_Action();
    bool _ToolsSysManager_Action();
    bool _FileQuit_Action();
    bool _CurrentTools_Action(int index);

    // Turns a colon-separated path into a slash path without its volume name.
    static QString GetFlashPath(const QString& path);

    // The splash's wait after its scan, in ms (5000); 0, set before the open event (the
    // --no-splash-wait option, tests), hands over to the palette at once.
    int SplashWaitMs = 5000;

    // The steps of the last start-up, in the order they ran.
    const QStringList& StartupTrace() const { return m_trace; }

    // The program's file-type sets, made once before the application object.
    static void _InitFileTypes();
    // Installs Qt's German texts for its own dialogs and buttons; false when they are not
    // installed on this computer.
    static bool InstallQtTranslations();
    // Binds the application menu items to the handlers above.
    void _ApplicationAddMenuHandlers();

private:
    App();
    void step(const char* name) { m_trace << QLatin1String(name); }
    void step(const QString& name) { m_trace << name; }
    QStringList m_trace;
    bool m_handlersBound = false;
    bool m_startupPending = false;
};
