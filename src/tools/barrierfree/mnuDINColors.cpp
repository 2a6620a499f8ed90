/*
 * Keeps one menu bar for the barrier-free colours window, made on demand and tracked by a guarded
 * pointer that empties when the bar is destroyed. Its one menu holds named actions with shortcuts,
 * each wired to a slot of the bar. The close action closes whichever top-level window the bar sits
 * in.
 */
#include "tools/barrierfree/mnuDINColors.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {
QPointer<mnuDINColors>& instance()
{
    static QPointer<mnuDINColors> bar;
    return bar;
}
}

mnuDINColors* mnuDINColors::Get()
{
    // Created without a parent, so the bar's owner is whoever takes it; Existing may return null.
    if (!instance())
        instance() = new mnuDINColors();
    return instance();
}

mnuDINColors* mnuDINColors::Existing() { return instance(); }

mnuDINColors::mnuDINColors()
{
    setObjectName(QStringLiteral("mnuDINColors"));
    m_menu = addMenu(QStringLiteral("Barrierefreie Farben"));
    m_menu->setObjectName(QStringLiteral("DINMenu"));
    // A null shortcut leaves the action without one.
    auto item = [this](const QString& name, const QString& text, const char* shortcut) {
        QAction* a = m_menu->addAction(text);
        a->setObjectName(name);
        if (shortcut)
            a->setShortcut(QKeySequence(QLatin1String(shortcut)));
        return a;
    };
    m_clip = item(QStringLiteral("DINClipboard"),
                  QStringLiteral("Farbton in die Zwischenablage kopieren. Rechtsklick für weitere Optionen..."),
                  "Ctrl+Alt+C");
    connect(m_clip, &QAction::triggered, this, &mnuDINColors::CopyChip);
    m_sep0 = m_menu->addSeparator();
    m_sep0->setObjectName(QStringLiteral("UntitledSeparator0"));
    m_full = item(QStringLiteral("DINFullscreen"), QStringLiteral("Vollbild"), "Ctrl+F");
    connect(m_full, &QAction::triggered, this, &mnuDINColors::FullScreen);
    m_pdf = item(QStringLiteral("DINPDF"), QStringLiteral("Als PDF speichern..."), "Ctrl+S");
    connect(m_pdf, &QAction::triggered, this, &mnuDINColors::SavePdf);
    m_sep = m_menu->addSeparator();
    m_sep->setObjectName(QStringLiteral("UntitledSeparator"));
    m_close = item(QStringLiteral("CloseWindow"), QStringLiteral("Fenster schließen"), "Ctrl+W");
    // A bar with no parent is its own window(), and then nothing is closed.
    connect(m_close, &QAction::triggered, this, [this] {
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
}
