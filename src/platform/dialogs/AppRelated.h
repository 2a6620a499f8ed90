#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// Small services nearly every window calls: the product name, help pages,
// safe file names and the full-screen flag.
namespace AppRelated {

// "TVR" or "TAVORIN"; with version " 5.0" appended.
QString ApplicationName(bool shortForm, bool withVersion);

// True while the full-screen colour display is open; tools then push their colours to it. The
// display itself keeps the state.
bool FullscreenOnAir();

// The program folder that help pages and data live in. The shell sets it at start-up
// from the data root; until then it is the folder of the executable.
void SetProgramFolder(const QString& folder);
QString ProgramFolder();

// Opens "Help/deutsch/<page>" of the program folder in the user's browser. A missing
// folder or page does nothing. Returns whether a page was handed to the system.
bool ShowHelp(const QString& page);

// Opens an address with the system (the browser). Tests replace the opener.
using UrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(UrlOpener opener);   // an empty opener restores the system's
bool OpenUrl(const QUrl& url);
// What the user is told when no program on this computer opens a page or a file (no browser,
// no PDF viewer). By default a message box; tests replace it.
using OpenFailureNotifier = std::function<void(const QString& text)>;
void SetOpenFailureNotifier(OpenFailureNotifier notifier);

// Makes a name safe as a file name (FileNames::Safe): no "/", "\", ":" or control characters
// (each becomes "_"), no leading dots, never "." or "..". An empty name stays empty.
QString goodFilename(const QString& name);

// Fonts of dialogs need no adjustment on this platform.
template <typename W> inline void SetWin32Fonts(W*) {}

// The maker's credit line shown on the tool palette, and the page a click on it opens.
QString MakerCredit();
QUrl MakerWebPage();

}
