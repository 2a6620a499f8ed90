/*
 * Storage for the shell's program-wide values; the eyedropper averages one pixel until set.
 */
#include "platform/shell/ShellGlobals.h"

namespace Globals {
QString macEOL;
QPointer<QWidget> currentLoader;
}

namespace lclDiverse {
int pipetteAverage = 1;
}
