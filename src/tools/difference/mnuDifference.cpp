/*
 * Builds the single Farbvergleich menu with its PDF, full-screen and close commands. The first two
 * commands only raise the bar's signals, which the open comparison window connects to. The third
 * closes whichever window the bar sits in.
 */
#include "tools/difference/mnuDifference.h"

#include <QAction>
#include <QMenu>

mnuDifference::mnuDifference()
{
    setObjectName(QStringLiteral("mnuDifference"));
    m_menu = addMenu(QStringLiteral("Farbvergleich"));
    m_menu->setObjectName(QStringLiteral("DifferenceMenu"));
    m_pdf = m_menu->addAction(QStringLiteral("Als PDF speichern..."));
    m_pdf->setObjectName(QStringLiteral("ColDiffPDF"));
    m_pdf->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // The menu does not export anything itself; it passes the command on as SavePdf to whatever is
    // connected.
    connect(m_pdf, &QAction::triggered, this, &mnuDifference::SavePdf);
    m_full = m_menu->addAction(QStringLiteral("Vollbild"));
    m_full->setObjectName(QStringLiteral("ColDiffFullscreen"));
    m_full->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(m_full, &QAction::triggered, this, &mnuDifference::FullScreen);
    m_sep = m_menu->addSeparator();
    m_sep->setObjectName(QStringLiteral("UntitledSeparator"));
    m_close = m_menu->addAction(QStringLiteral("Fenster schließen"));
    m_close->setObjectName(QStringLiteral("CloseWindow"));
    m_close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    connect(m_close, &QAction::triggered, this, [this] {
        // window() is the bar itself while no window holds it, and in that case the command does
        // nothing.
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
}
