/*
 * Keeps at most one colour-mood window: Get builds it on demand, Existing only looks. The QPointer
 * clears itself when the window is destroyed, so Get then builds a fresh one.
 */
#include "mood/wndColourMood.h"
#include "mood/mnuDeviviViri.h"

#include <QPointer>

namespace {
QPointer<wndColourMood>& instance()
{
    static QPointer<wndColourMood> window;
    return window;
}
}

wndColourMood* wndColourMood::Get()
{
    if (!instance())
        instance() = new wndColourMood();
    return instance();
}

wndColourMood* wndColourMood::Existing() { return instance(); }

wndColourMood::wndColourMood()
    : PlaceholderToolWindow(QStringLiteral("wndColourMood"), QStringLiteral("Farbstimmung"), QSize(1024, 584),
                            mnuDeviviViri::Get(), QStringLiteral("tool62"), QStringLiteral("farbstimmung.htm"))
{
}
