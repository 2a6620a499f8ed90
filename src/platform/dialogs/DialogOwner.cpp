#include "platform/dialogs/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

void StandOverActiveWindow(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    QWidget* over = QApplication::activeWindow();
    if (!over || over == &dialog)
        return;
    // The window system keeps the dialog above the window (a transient parent that is gone by
    // the time the dialog closes is simply forgotten).
    dialog.winId();
    if (QWindow* own = dialog.windowHandle())
        own->setTransientParent(over->windowHandle());
    dialog.adjustSize();
    dialog.move(over->geometry().center() - dialog.rect().center());
}
