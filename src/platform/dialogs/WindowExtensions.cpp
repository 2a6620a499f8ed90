/*
 * Sets a window's opacity when a window is given; Topmost does nothing.
 */
#include "platform/dialogs/WindowExtensions.h"

#include <QWidget>

namespace WindowExtensions {
void Alpha(QWidget* window, float alpha)
{
    if (window)
        window->setWindowOpacity(alpha);
}
void Topmost(QWidget*, bool) {}
}
