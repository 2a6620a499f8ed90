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
};

// The German section, trimmed; a text without "[German]" is German as a whole (trimmed).
QString GermanSection(const QString& text, Rule rule);

// The text with its German section (as Rule::Library finds it) replaced by german: the
// markers, the other sections, the blank lines around the section and the text's own line
// ends stay as they were. Where Rule::Library takes the whole text, german replaces it all.
QString ReplaceGermanSection(const QString& text, const QString& german);

}
