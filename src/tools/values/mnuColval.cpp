/*
 * Builds the one menu bar of the "Farbwerte" window: a "Farbwerte" menu with PDF saving, a
 * "Vollbild" submenu of four full-screen variants, a separator and window closing. Commands leave
 * as the signals SavePdf and FullScreen(variant), so whichever window has connected to the bar
 * carries them out. Each item's object name is the name of its accessor in the header.
 */
#include "tools/values/mnuColval.h"

#include <QAction>
#include <QMenu>

mnuColval::mnuColval()
{
    setObjectName(QStringLiteral("mnuColval"));
    m_menu = addMenu(QStringLiteral("Farbwerte"));
    m_menu->setObjectName(QStringLiteral("ColorValuesMenu"));
    m_pdf = m_menu->addAction(QStringLiteral("Als PDF speichern..."));
    m_pdf->setObjectName(QStringLiteral("ColValPDF"));
    // Ctrl+S triggers the same action as the menu item, so it also emits SavePdf.
    m_pdf->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(m_pdf, &QAction::triggered, this, &mnuColval::SavePdf);
    m_full = m_menu->addMenu(QStringLiteral("Vollbild"));
    m_full->setObjectName(QStringLiteral("FullScreenMenu"));
    m_lab = m_full->addAction(QStringLiteral("L*a*b*/HLC/RGB"));
    m_lab->setObjectName(QStringLiteral("FullScreenLab"));
    m_k = m_full->addAction(QStringLiteral("CMYK Kunstdruck"));
    m_k->setObjectName(QStringLiteral("FullScreenK"));
    m_n = m_full->addAction(QStringLiteral("CMYK Naturpapier"));
    m_n->setObjectName(QStringLiteral("FullScreenN"));
    m_z = m_full->addAction(QStringLiteral("CMYK Zeitungsdruck"));
    m_z->setObjectName(QStringLiteral("FullScreenZ"));
    // The position in this array is the variant number sent with FullScreen: 0 for L*a*b*, 1
    // coated, 2 uncoated, 3 newsprint. The window uses that number to pick its full-screen button.
    QAction* variants[4] = {m_lab, m_k, m_n, m_z};
    for (int i = 0; i < 4; ++i)
        connect(variants[i], &QAction::triggered, this, [this, i] { emit FullScreen(i); });
    m_sep = m_menu->addSeparator();
    m_sep->setObjectName(QStringLiteral("UntitledSeparator0"));
    m_close = m_menu->addAction(QStringLiteral("Fenster schließen"));
    m_close->setObjectName(QStringLiteral("CloseWindow"));
    m_close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // Closes the top-level window that the bar sits in.
    connect(m_close, &QAction::triggered, this, [this] {
        // A bar with no window is its own top level, and window() then returns the bar itself; the
        // check keeps the shared bar from being closed.
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
}
