#include "platform/text/Globals.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    // The eyedropper reads the screen and windows place themselves, which Wayland forbids.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    Globals::CaptureInternationalSeparator();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TAVORIN"));
    w.resize(160, 400);
    w.show();
    return app.exec();
}
