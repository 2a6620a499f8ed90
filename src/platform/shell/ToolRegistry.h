#pragma once
#include <QString>

#include <array>
#include <functional>
#include <vector>

class ColorInputPanel;
class QMenuBar;
class QWidget;

// Everything the shell needs to know of one tool: the palette button, the Tools menu item,
// how it opens (directly, with the wait cursor, or behind the loader window), its menu bar,
// and whether the input panel's send-to buttons reach it. Each tool's folder fills its own
// row at start-up; the shell, the loader and the input panel read rows, never tool headers.
struct ToolRow {
    // Position on the palette and in the Tools menu, 0..12; -1 for windows that open from
    // elsewhere (the colour-system manager, the display profile setup).
    int index = -1;
    // Stable name for jumps between tools ("values", "space3d", ...).
    QString key;
    // The tool's own title: the palette caption, the menu item, and the text after " • "
    // in its window title.
    QString title;
    // The page of the help folder that the Help menu's first item opens while its window is active.
    QString helpPage;
    QString tooltip;
    // Button face strips for the palette's large, small and mini layouts.
    std::array<QString, 3> faces;
    // Tools menu shortcut in portable text ("Ctrl+1"); empty for none.
    QString shortcut;
    // Slow to build: the wait cursor shows from the click until its window is up.
    bool waitCursor = false;
    // Opened behind the loader window while not open yet: the loader's picture, how long the
    // loader stays (ms), and the loader's number for this tool.
    QString loaderPicture;
    double loaderDuration = 4900;
    int loaderTarget = -1;
    // The input panel's send-to slot (0 nearest colours, 1 harmony, 2 variation,
    // 3 barrier-free) and the panel that takes a sent colour (its window built on first use).
    int sendSlot = -1;
    std::function<ColorInputPanel*()> sendPanel;
    // Builds the window on first use, shows it and brings it to the front; returns it.
    std::function<QWidget*()> open;
    // Builds the window on first use and runs its opening (where most windows show
    // themselves); returns it.
    std::function<QWidget*()> get;
    // The window when it exists, without building it.
    std::function<QWidget*()> existing;
    // The window's menu bar, kept for the whole run; empty for a window without one.
    std::function<QMenuBar*()> menuBar;
    // Whether that menu bar shows the shared Tools menu (all but the manager's do).
    bool menuBarTakesTools = true;
    // The tool's part of the program's start-up (data it loads, state it resets), given the
    // program folder; run once, in row order, before any window opens.
    std::function<void(const QString& root)> startUp;
};

namespace ToolRegistry {

// Adds a row; a row with the same key is replaced.
void Add(ToolRow row);
void Clear();

// Rows in palette order (index ascending), windows without a palette place last.
const std::vector<ToolRow>& Rows();
const ToolRow* ByIndex(int index);
const ToolRow* ByKey(const QString& key);
const ToolRow* BySendSlot(int slot);
const ToolRow* ByLoaderTarget(int target);

// A jump from one tool into another: opens it and returns its window, or null when the
// tool is not part of this build.
QWidget* Open(const QString& key);
// The tool's window, built on first use but not shown: for a jump that first checks what
// the window offers. Null when the tool is not part of this build.
QWidget* Build(const QString& key);
// The tool's window when it is open, without building it.
QWidget* Existing(const QString& key);

}
