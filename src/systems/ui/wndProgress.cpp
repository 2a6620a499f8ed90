/*
 * Keeps one floating progress window, made on demand, holding a file-path label above a 0 to 100
 * bar. Get builds and shows it when none exists, Existing only looks, and CloseWindow closes it.
 * Because the window deletes itself on close, the guarded pointer empties and the next Get builds
 * a fresh one.
 */
#include "systems/ui/wndProgress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

namespace {
QPointer<wndProgress>& instance()
{
    // A QPointer goes null when the widget is destroyed, which is how Get and Existing see that a
    // closed window is gone.
    static QPointer<wndProgress> w;
    return w;
}
}

wndProgress::wndProgress()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("wndProgress"));
    setWindowTitle(QStringLiteral("Conversion"));
    setFixedSize(437, 55);
    // close() destroys the widget, so CloseWindow never deletes it and the pointer clears itself.
    setAttribute(Qt::WA_DeleteOnClose);
    lblFilePath = new QLabel(this);
    lblFilePath->setObjectName(QStringLiteral("lblFilePath"));
    lblFilePath->setGeometry(9, 7, 417, 20);
    QFont f = lblFilePath->font();
    f.setPixelSize(10);
    lblFilePath->setFont(f);
    lblFilePath->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    prgBar = new QProgressBar(this);
    prgBar->setObjectName(QStringLiteral("prgBar"));
    prgBar->setGeometry(9, 34, 416, 12);
    prgBar->setRange(0, 100);
    prgBar->setValue(0);
    prgBar->setTextVisible(false);
    // Centred on the primary screen's free area; with no primary screen the window keeps its
    // default position.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

wndProgress* wndProgress::Get()
{
    // Shown only when first created; a later Get returns the same window without showing it again.
    if (!instance()) {
        instance() = new wndProgress();
        instance()->show();
    }
    return instance();
}

// May return null: unlike Get, it never creates a window.
wndProgress* wndProgress::Existing() { return instance(); }

void wndProgress::CloseWindow()
{
    if (instance())
        instance()->close();
}
