#pragma once
class QWidget;

// Window transparency and a stay-on-top switch for any window.
namespace WindowExtensions {
// 0 invisible to 1 opaque; passed through unchecked. Needs a compositor to be seen on X11.
void Alpha(QWidget* window, float alpha);
// Kept for callers; windows that must float use a tool window flag instead.
void Topmost(QWidget* window, bool on);
}
