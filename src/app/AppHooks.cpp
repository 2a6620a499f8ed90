#include "app/AppHooks.h"

#include <QApplication>
#include <QMessageBox>

namespace AppHooks {

std::function<QString()> ApplicationFolder;
std::function<void(const QString&)> Alert;
std::function<void()> Quit;
std::function<void()> End;

void ResetToPlatform()
{
    ApplicationFolder = [] { return QCoreApplication::applicationDirPath(); };
    Alert = [](const QString& text) { QMessageBox::critical(nullptr, QStringLiteral("TAVORIN"), text); };
    // exit() rather than quit(): start-up runs inside the event loop, and the program ends
    // with a failure status when it cannot start.
    Quit = [] { QCoreApplication::exit(1); };
    End = [] { QCoreApplication::quit(); };
}

namespace {
const bool initialised = (ResetToPlatform(), true);
}

}
