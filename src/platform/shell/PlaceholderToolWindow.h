#pragma once
#include "platform/shell/ToolWindow.h"

#include <QSize>

// Fills a tool window that is not yet built out: the tool's glyph and a line saying that the
// tool follows, at the tool's window size.
void BuildPlaceholderContent(QMainWindow* window, const QString& title, QSize size, const QString& glyph);

// A tool window that is not yet built out: it has the tool's title, size and menu bar, and
// says in its content area that the tool follows. Kept for the run (closing hides it).
template <class W>
class PlaceholderToolWindow : public SingleToolWindow<W> {
public:
    // glyph: the palette face whose glyph the window shows (e.g. "tool82"), may be empty.
    PlaceholderToolWindow(const QString& objectName, const QString& title, QSize size, QMenuBar* bar,
                          const QString& glyph, const QString& helpPage)
        : SingleToolWindow<W>(objectName, title, helpPage, bar)
    {
        BuildPlaceholderContent(this, title, size, glyph);
    }

    void Show() { this->BringToFront(); }
};
