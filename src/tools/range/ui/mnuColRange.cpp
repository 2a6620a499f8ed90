/*
 * Builds the single Farbbereich menu: three reverse items, three export items and a close item,
 * each with an object name and a shortcut. The items only emit signals; the window connects to
 * them and decides what they do.
 */
#include "tools/range/ui/mnuColRange.h"

#include <QAction>
#include <QMenu>

mnuColRange::mnuColRange()
{
    setObjectName(QStringLiteral("mnuColRange"));
    m_menu = addMenu(QStringLiteral("Farbbereich"));
    m_menu->setObjectName(QStringLiteral("ColorRangeMenu"));
    // Makes one item in the menu. A null shortcut leaves the item without one.
    auto item = [this](const char* name, const QString& text, const char* shortcut) {
        QAction* a = m_menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (shortcut)
            a->setShortcut(QKeySequence(QLatin1String(shortcut)));
        return a;
    };
    m_reverse[0] = item("RangeReverseH", QStringLiteral("Ausgewählten Farbtonbereich (H) umkehren"), "Ctrl+Alt+H");
    m_reverse[1] = item("RangeReverseL", QStringLiteral("Ausgewählten Helligkeitsbereich (L) umkehren"), "Ctrl+Alt+L");
    m_reverse[2] = item("RangeReverseC", QStringLiteral("Ausgewählten Sättigungsbereich (C) umkehren"), "Ctrl+Alt+C");
    for (int i = 0; i < 3; ++i)
        connect(m_reverse[i], &QAction::triggered, this, [this, i] { emit Reverse(i); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator0"));
    m_toBCS = item("RangeToBCS", QStringLiteral("Liste als Farbsystem exportieren"), "Ctrl+Alt+S");
    m_to3D = item("RangeTo3D", QStringLiteral("Zeige den Bereich im 3D Farbraum"), "Ctrl+Shift+Alt+3");
    m_toPDF = item("RangeToPDF", QStringLiteral("Als PDF speichern..."), "Ctrl+S");
    connect(m_toBCS, &QAction::triggered, this, &mnuColRange::ToBCS);
    connect(m_to3D, &QAction::triggered, this, &mnuColRange::To3D);
    connect(m_toPDF, &QAction::triggered, this, &mnuColRange::ToPDF);
    m_menu->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    m_close = item("ColorRangeClose", QStringLiteral("Fenster schließen"), "Ctrl+W");
    connect(m_close, &QAction::triggered, this, [this] {
        // A bar that sits in no window is its own top-level window, and the check keeps the item
        // from closing the bar itself.
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
}
