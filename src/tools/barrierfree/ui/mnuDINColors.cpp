/*
 * Builds the one menu of the barrier-free colours bar: copy to clipboard, full screen, save as PDF
 * and close, each with an object name and a shortcut, split into groups by named separators. The
 * first three items only raise the bar's signals, which the open window answers. The close item
 * acts on whatever top-level window holds the bar.
 */
#include "tools/barrierfree/ui/mnuDINColors.h"

#include <QAction>
#include <QMenu>

mnuDINColors::mnuDINColors()
{
    setObjectName(QStringLiteral("mnuDINColors"));
    m_menu = addMenu(QStringLiteral("Barrierefreie Farben"));
    m_menu->setObjectName(QStringLiteral("DINMenu"));
    m_clip = AddItem(m_menu, "DINClipboard",
                  QStringLiteral("Farbton in die Zwischenablage kopieren. Rechtsklick für weitere Optionen..."),
                  "Ctrl+Alt+C");
    connect(m_clip, &QAction::triggered, this, &mnuDINColors::CopyChip);
    m_sep0 = m_menu->addSeparator();
    m_sep0->setObjectName(QStringLiteral("UntitledSeparator0"));
    m_full = AddItem(m_menu, "DINFullscreen", QStringLiteral("Vollbild"), "Ctrl+F");
    connect(m_full, &QAction::triggered, this, &mnuDINColors::FullScreen);
    m_pdf = AddItem(m_menu, "DINPDF", QStringLiteral("Als PDF speichern..."), "Ctrl+S");
    connect(m_pdf, &QAction::triggered, this, &mnuDINColors::SavePdf);
    m_sep = m_menu->addSeparator();
    m_sep->setObjectName(QStringLiteral("UntitledSeparator"));
    m_close = AddItem(m_menu, "CloseWindow", QStringLiteral("Fenster schließen"), "Ctrl+W");
    connect(m_close, &QAction::triggered, this, [this] {
        // A bar not yet placed in a window is its own window(), and in that case nothing is
        // closed.
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
}
