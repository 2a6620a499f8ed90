/*
 * Runs one table of names through FileNames::Safe and FileNames::IsSafe. Each name must map to its
 * listed safe form. IsSafe must hold exactly for non-empty names already in that form, and every
 * non-empty safe form must pass IsSafe itself.
 */
#include "platform/text/SafeFileName.h"

#include <gtest/gtest.h>

TEST(SafeFileName, OneRuleForEveryCaller)
{
    struct Case {
        QString name, safe;
    };
    // The expected values show that leading dots go before separators become underscores:
    // "../../etc/passwd" keeps "/../etc/passwd", which gives "_.._etc_passwd". A name of dots
    // only, or of a lone separator, gives "_".
    const Case cases[] = {
        {"Muster Farben", "Muster Farben"},
        {"Grün • Blau — ∆E", "Grün • Blau — ∆E"},
        {"", ""},                                   // nothing to name: the caller decides
        {".", "_"},
        {"..", "_"},
        {"...", "_"},
        {"..versteckt", "versteckt"},
        {".hidden.pdf", "hidden.pdf"},
        {"a/b\\c:d", "a_b_c_d"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"/", "_"},
        {"a..b", "a..b"},                           // dots inside a name are harmless
        {QString("a\nb\tc\rd"), "a_b_c_d"},
        {QString::fromUtf16(u"nul\u0000x", 5), "nul_x"},
        {QString::fromUtf16(u"a\u0085b\u2028c\u2029d"), "a_b_c_d"},  // NEL, line and paragraph separators
        {QString::fromUtf16(u"rechnung\u202Efdp.exe"), "rechnung_fdp.exe"}, // right-to-left override
        {QString::fromUtf16(u"x\u2066y\u2069"), "x_y_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNames::Safe(c.name), c.safe) << c.name.toStdString();
        // An empty name maps to empty but never counts as safe, so the expected result adds the
        // emptiness check to the equality.
        EXPECT_EQ(FileNames::IsSafe(c.name), !c.name.isEmpty() && c.name == c.safe) << c.name.toStdString();
        EXPECT_TRUE(c.safe.isEmpty() || FileNames::IsSafe(c.safe)) << "safe names stay safe: " << c.safe.toStdString();
    }
}
