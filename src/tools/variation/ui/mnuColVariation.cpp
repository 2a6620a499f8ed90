/*
 * Builds the bar's one menu: save as PDF, undo, redo and close, split by two separators. Each item
 * gets an object name so the accessors and object lookups can find it. The PDF, undo and redo
 * items only re-emit as signals, which the window answers.
 */
#include "tools/variation/ui/mnuColVariation.h"

#include <QAction>
#include <QMenu>

mnuColVariation::mnuColVariation()
{
    setObjectName(QStringLiteral("mnuColVariation"));
    m_menu = addMenu(QStringLiteral("Farbvariation"));
    m_menu->setObjectName(QStringLiteral("VariationMenu"));
    auto item = [this](const QString& name, const QString& text, const char* keys) {
        QAction* a = m_menu->addAction(text);
        a->setObjectName(name);
        // Shortcuts are parsed from portable key text such as "Ctrl+Shift+Z".
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        return a;
    };
    m_pdf = item(QStringLiteral("VariationPDF"), QStringLiteral("Als PDF speichern..."), "Ctrl+S");
    connect(m_pdf, &QAction::triggered, this, &mnuColVariation::SavePdf);
    m_s[0] = m_menu->addSeparator();
    m_s[0]->setObjectName(QStringLiteral("s0"));
    m_undo = item(QStringLiteral("VariationUndo"), QStringLiteral("Rückgängig"), "Ctrl+Z");
    connect(m_undo, &QAction::triggered, this, &mnuColVariation::Undo);
    m_redo = item(QStringLiteral("VariationRedo"), QStringLiteral("Wiederholen"), "Ctrl+Shift+Z");
    connect(m_redo, &QAction::triggered, this, &mnuColVariation::Redo);
    m_s[1] = m_menu->addSeparator();
    m_s[1]->setObjectName(QStringLiteral("s1"));
    m_close = item(QStringLiteral("CloseWindow"), QStringLiteral("Fenster schließen"), "Ctrl+W");
    connect(m_close, &QAction::triggered, this, [this] {
        // A bar without a parent window is its own window(), so this check keeps the close from
        // acting on the shared bar itself.
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
}
