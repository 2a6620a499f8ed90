#pragma once
#include "platform/shell/MenuBarSingleton.h"

class QAction;
class QMenu;

// The menu bar of the "Farbbereich" window: one instance for the whole run, created on first
// use. Start-up appends the application's shared Tools and Help menus to it; the window
// installs this same bar each time it opens and answers its commands. The items that press a
// button of the window are on while that button is.
class mnuColRange : public MenuBarSingleton<mnuColRange> {
    Q_OBJECT
public:
    QMenu* ColorRangeMenu() const { return m_menu; }
    QAction* RangeReverseH() const { return m_reverse[0]; }
    QAction* RangeReverseL() const { return m_reverse[1]; }
    QAction* RangeReverseC() const { return m_reverse[2]; }
    QAction* RangeToBCS() const { return m_toBCS; }
    QAction* RangeTo3D() const { return m_to3D; }
    QAction* RangeToPDF() const { return m_toPDF; }
    QAction* ColorRangeClose() const { return m_close; }

signals:
    // 0 hue, 1 lightness, 2 chroma.
    void Reverse(int range);
    void ToBCS();
    void To3D();
    void ToPDF();

private:
    friend class MenuBarSingleton<mnuColRange>;
    mnuColRange();
    QMenu* m_menu = nullptr;
    QAction* m_reverse[3] = {nullptr, nullptr, nullptr};
    QAction* m_toBCS = nullptr;
    QAction* m_to3D = nullptr;
    QAction* m_toPDF = nullptr;
    QAction* m_close = nullptr;
};
