#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

// Program-wide values the shell sets at start-up, beside Globals::InternationalSeparator
// (platform/text/Globals.h).
namespace Globals {
// Line separator of stored mood combinations: one carriage return.
extern QString macEOL;
// The open loader window, or null.
extern QPointer<QWidget> currentLoader;
}

namespace lclDiverse {
// Side in pixels of the square of screen pixels the eyedropper averages.
extern int pipetteAverage;
}
