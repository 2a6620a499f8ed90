#pragma once
#include <QString>

// Colour-system info texts: free text, by convention an English section after the
// marker "[English]" and a German section after "[German]". The program shows the
// German section. Markers are matched without regard to letter case.
namespace InfoText {

enum class Rule {
    // The info windows (system info, the values window's info panel): the section runs
    // from the first "[German]" to the next "[German]" and ends at an "[English]" in it;
    // a marker with nothing after it gives an empty text.
    Window,
    // The library entry and the test-files window that shows it: only a second
    // "[German]" ends the section, so an English section after the German one is
    // shown with it; an empty section gives the whole text.
    Library,
    // The colour-system manager's panel and editor: the section of Rule::Library, ended at an
    // "[English]" in it, so that a German-first file shows its German section alone; an empty
    // section gives the whole text.
    Manager,
};

// The German section, trimmed; a text without "[German]" is German as a whole (trimmed).
QString GermanSection(const QString& text, Rule rule);

// The text with its German section (as Rule::Manager finds it) replaced by german: the
// markers, the other sections (an English one before or after it), the blank lines around the
// section and the text's own line ends stay as they were. Where Rule::Manager takes the whole
// text, german replaces it all.
QString ReplaceGermanSection(const QString& text, const QString& german);

}
