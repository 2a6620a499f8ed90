// The smallest Qt Widgets program with a window: the reference for the time the
// program's first window (the splash) takes to appear.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(499, 360);
    w.show();
    return app.exec();
}
