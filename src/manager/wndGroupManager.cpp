#include "manager/wndGroupManager.h"
#include "manager/mnuSysManager.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/SharedMenus.h"

#ifdef TAVORIN_HAVE_SYSTEMS
#include "systems/CSFiles.h"
#endif

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPointer>
#include <QTimer>

namespace {
QPointer<wndGroupManager>& instance()
{
    static QPointer<wndGroupManager> window;
    return window;
}
}

wndGroupManager* wndGroupManager::Get()
{
    if (!instance())
        instance() = new wndGroupManager();
    return instance();
}

wndGroupManager* wndGroupManager::Existing() { return instance(); }

wndGroupManager::wndGroupManager()
    : PlaceholderToolWindow(QStringLiteral("wndGroupManager"), QStringLiteral("Farbsystem-Manager"), QSize(880, 580),
                            mnuSysManager::Get(), QStringLiteral(""), QStringLiteral("manager.htm"))
{
#ifdef TAVORIN_HAVE_SYSTEMS
    CSFiles::rootpath = QDir(CSFiles::xparent).filePath(QStringLiteral("Colour Systems"));
#endif
    closeOtherWindows();
}

void wndGroupManager::closeOtherWindows()
{
    // Only the palette (titled with the application name) and the manager stay open.
    const QString appName = AppRelated::ApplicationName(false, false);
    bool closedOne = true;
    while (closedOne) {
        closedOne = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == this || !w->isVisible())
                continue;
            const QString t = w->windowTitle();
            if (t == appName || t == windowTitle())
                continue;
            if (w->close()) {
                closedOne = true;
                break;
            }
        }
    }
}

void wndGroupManager::closeEvent(QCloseEvent* e)
{
#ifdef TAVORIN_HAVE_SYSTEMS
    if (!CSFiles::CSystemsFolder.isEmpty())
        CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
#endif
    PlaceholderToolWindow::closeEvent(e);
    if (ShellHooks::ShowPalette)
        ShellHooks::ShowPalette();
}
