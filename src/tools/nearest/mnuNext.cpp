/*
 * Builds the one menu of the nearest-colours menu bar. It holds a PDF item on Ctrl+Shift+S, which
 * only emits SavePdf, then a separator, then a close item on Ctrl+W.
 */
#include "tools/nearest/mnuNext.h"

#include <QAction>
#include <QMenu>

mnuNext::mnuNext()
{
    setObjectName(QStringLiteral("mnuNext"));
    m_menu = addMenu(QStringLiteral("Nächste Farben"));
    m_menu->setObjectName(QStringLiteral("NextMenu"));
    m_save = m_menu->addAction(QStringLiteral("Als PDF speichern..."));
    m_save->setObjectName(QStringLiteral("NextPDFSaveMenu"));
    m_save->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    connect(m_save, &QAction::triggered, this, &mnuNext::SavePdf);
    m_separator = m_menu->addSeparator();
    m_separator->setObjectName(QStringLiteral("UntitledSeparator"));
    m_close = m_menu->addAction(QStringLiteral("Fenster schließen"));
    m_close->setObjectName(QStringLiteral("WindowCloseMenu"));
    m_close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // Closes the top-level window that holds this bar. When window() is the bar itself, because it
    // sits in no other window, nothing is closed.
    connect(m_close, &QAction::triggered, this, [this] {
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
}
