#include "platform/text/InfoText.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoText, GermanSectionUnderBothRules)
{
    using InfoText::Rule;
    const struct {
        const char* text;
        const char* window;    // Rule::Window
        const char* library;   // Rule::Library
    } cases[] = {
        {"[English]\nHello\n[German]\nHallo\n", "Hallo", "Hallo"},
        {"[German]\nDe\n[English]\nEn", "De", "De\n[English]\nEn"},
        {"Vorweg\n[German]\nDeutsch\nzwei\n[English]\nEnglish\n", "Deutsch\nzwei", "Deutsch\nzwei\n[English]\nEnglish"},
        {"[German] eins [German] zwei", "eins", "eins"},
        {"[German]\r\nEins\r\n[German]\r\nZwei", "Eins", "Eins"},
        {"Vorwort\n[German]\n  ", "", "Vorwort\n[German]"},
        {"[German]\n\n", "", "[German]"},
        {"  Nur Deutsch\r\n", "Nur Deutsch", "Nur Deutsch"},
        {"[english]\nHello\n[german]\nHallo", "Hallo", "Hallo"},
        {"[GERMAN]Hallo[ENGLISH]Hello", "Hallo", "Hallo[ENGLISH]Hello"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(InfoText::GermanSection(text, Rule::Window), QString::fromUtf8(c.window)) << c.text;
        EXPECT_EQ(InfoText::GermanSection(text, Rule::Library), QString::fromUtf8(c.library)) << c.text;
    }
}

}
