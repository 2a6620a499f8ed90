/*
 * Fixes how the German part of a sectioned info text is picked out under three rules, and how an
 * edited German part is written back. Markers are found whatever their letter case and anywhere in
 * a line, and the first German marker wins. A text with no marker is taken whole and trimmed. The
 * replacement test then checks that the Manager rule shows exactly the edited text again.
 */
#include "platform/text/InfoText.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoText, GermanSectionUnderEveryRule)
{
    using InfoText::Rule;
    // Window and Manager end the section at the next marker of any language, while Library ends it
    // only at the next German one. When the section is blank, Window gives an empty string, but
    // Library and Manager give the whole text trimmed.
    const struct {
        const char* text;
        const char* window;    // Rule::Window
        const char* library;   // Rule::Library
        const char* manager;   // Rule::Manager
    } cases[] = {
        {"[English]\nHello\n[German]\nHallo\n", "Hallo", "Hallo", "Hallo"},
        {"[German]\nDe\n[English]\nEn", "De", "De\n[English]\nEn", "De"},
        {"Vorweg\n[German]\nDeutsch\nzwei\n[English]\nEnglish\n", "Deutsch\nzwei", "Deutsch\nzwei\n[English]\nEnglish",
         "Deutsch\nzwei"},
        {"[German] eins [German] zwei", "eins", "eins", "eins"},
        {"[German]\r\nEins\r\n[German]\r\nZwei", "Eins", "Eins", "Eins"},
        {"Vorwort\n[German]\n  ", "", "Vorwort\n[German]", "Vorwort\n[German]"},
        {"[German]\n\n", "", "[German]", "[German]"},
        {"[German]\n\n[English]\nEn", "", "[English]\nEn", "[German]\n\n[English]\nEn"},
        {"  Nur Deutsch\r\n", "Nur Deutsch", "Nur Deutsch", "Nur Deutsch"},
        {"[english]\nHello\n[german]\nHallo", "Hallo", "Hallo", "Hallo"},
        {"[GERMAN]Hallo[ENGLISH]Hello", "Hallo", "Hallo[ENGLISH]Hello", "Hallo"},
        {"[German]\nEins\n[English]\nOne\n[German]\nZwei", "Eins", "Eins\n[English]\nOne", "Eins"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(InfoText::GermanSection(text, Rule::Window), QString::fromUtf8(c.window)) << c.text;
        EXPECT_EQ(InfoText::GermanSection(text, Rule::Library), QString::fromUtf8(c.library)) << c.text;
        EXPECT_EQ(InfoText::GermanSection(text, Rule::Manager), QString::fromUtf8(c.manager)) << c.text;
    }
}

// An edited German section goes back in its place: markers, the other sections and the
// text's own line ends stay.
TEST(InfoText, ReplacingTheGermanSectionKeepsTheRest)
{
    // The edit's \n line ends become the text's own, \r\n or \r, and a trailing line end of the
    // edit is dropped. Whatever blank follows the old section stays. With no German marker, or one
    // whose section is blank, the edit replaces the whole text.
    const struct {
        const char* text;
        const char* german;
        const char* result;
    } cases[] = {
        {"[English]\r\nHello\r\n\r\n[German]\r\nHallo\r\n", "Neu\nzwei",
         "[English]\r\nHello\r\n\r\n[German]\r\nNeu\r\nzwei\r\n"},
        {"[English]\rHello\r[German]\rHallo", "Neu\n", "[English]\rHello\r[German]\rNeu"},
        {"[German]\nEins\n[German]\nZwei\n", "Drei", "[German]\nDrei\n[German]\nZwei\n"},
        {"[german] Hallo [ENGLISH] Hello", "Servus", "[german] Servus [ENGLISH] Hello"},
        {"[German]\r\nDe\r\n\r\n[English]\r\nEn\r\n", "Neu\nzwei", "[German]\r\nNeu\r\nzwei\r\n\r\n[English]\r\nEn\r\n"},
        {"Nur Deutsch\n", "Anders", "Anders"},
        {"Vorwort\n[German]\n  ", "Alles neu", "Alles neu"},
        {"", "Neu", "Neu"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString result = InfoText::ReplaceGermanSection(text, QString::fromUtf8(c.german));
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.text;
        // What is shown of the result is what was edited.
        QString shown = InfoText::GermanSection(result, InfoText::Rule::Manager);
        // Manager keeps the text's own line ends, so they are turned back into \n before comparing
        // with the trimmed edit.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        EXPECT_EQ(shown, QString::fromUtf8(c.german).trimmed()) << c.text;
    }
}

}
