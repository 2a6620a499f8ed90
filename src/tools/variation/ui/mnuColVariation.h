#pragma once
#include "platform/shell/MenuBarSingleton.h"

#include <array>

class QAction;
class QMenu;

// The menu bar of the "Farbvariation" window: one instance for the whole run, created on
// first use. Start-up appends the application's shared Tools and Help menus to it; the
// window installs this same bar each time it opens and answers its commands.
class mnuColVariation : public MenuBarSingleton<mnuColVariation> {
    Q_OBJECT
public:
    QMenu* VariationMenu() const { return m_menu; }
    QAction* VariationPDF() const { return m_pdf; }
    QAction* VariationUndo() const { return m_undo; }
    QAction* VariationRedo() const { return m_redo; }
    QAction* CloseWindow() const { return m_close; }
    // The two separators.
    QAction* s(int index) const { return index == 0 || index == 1 ? m_s[std::size_t(index)] : nullptr; }

signals:
    void SavePdf();
    void Undo();
    void Redo();

private:
    friend class MenuBarSingleton<mnuColVariation>;
    mnuColVariation();
    QMenu* m_menu = nullptr;
    QAction* m_pdf = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_close = nullptr;
    std::array<QAction*, 2> m_s{};
};
