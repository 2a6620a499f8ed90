#include "manager/wndGroupManager.h"
#include "manager/mnuSysManager.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/SharedMenus.h"

#include "systems/CSFiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QTimer>

wndGroupManager::wndGroupManager()
    : PlaceholderToolWindow(QStringLiteral("wndGroupManager"), QStringLiteral("Farbsystem-Manager"), QSize(880, 580),
                            mnuSysManager::Get(), QStringLiteral(""), QStringLiteral("systemmanager.htm"))
{
    CSFiles::rootpath = QDir(CSFiles::xparent).filePath(QStringLiteral("Colour Systems"));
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
    if (!CSFiles::CSystemsFolder.isEmpty())
        CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
    PlaceholderToolWindow::closeEvent(e);
    if (ShellHooks::ShowPalette)
        ShellHooks::ShowPalette();
}
