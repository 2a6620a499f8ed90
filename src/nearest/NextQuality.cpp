/*
 * Maps a colour difference onto seven quality bands and turns the band into German rating texts.
 * Band alone holds the thresholds; QualityText, NiceQuality and Approximation each index their
 * seven-entry tables with Band - 1, so every table must stay in band order.
 */
#include "nearest/NextQuality.h"

#include "platform/text/NumberText.h"

#include <cmath>

namespace NextQuality {

int Band(double d)
{
    // The bounds are tested upward and the first one not exceeded decides: 0.3 fails 0.1 and lands
    // in band 2.
    if (d <= 0.1) return 1;
    if (d <= 0.5) return 2;
    if (d <= 1.0) return 3;
    if (d <= 2.0) return 4;
    if (d <= 5.0) return 5;
    if (d <= 10.0) return 6;
    return 7;
}

QStringView QualityText(double d)
{
    static const char16_t* const texts[7] = {
        u"Qualität: ***+++", u"Qualität: ***++", u"Qualität: ***+", u"Qualität: ***",
        u"Qualität: **", u"Qualität: *", u"Qualität: -"};
    // Band gives 1 to 7, so the index stays inside the table, and the literals have static
    // storage, so the view outlives the call.
    return QStringView(texts[Band(d) - 1]);
}

QString Quality(double d) { return QualityText(d).toString(); }

QString NiceQuality(double d)
{
    // The grades of Quality, padded: the same difference gets the same grade on the result
    // cards and in the group list.
    static const char16_t* const texts[7] = {
        u"Qualität: ***+++       dE: ",
        u"Qualität: ***++         dE: ",
        u"Qualität: ***+            dE: ",
        u"Qualität: ***              dE: ",
        u"Qualität: **               dE: ",
        u"Qualität: *                 dE: ",
        u"Qualität: \u2014               dE: "};
    // The band-7 entry uses an em dash where Quality uses a hyphen.
    return QString::fromUtf16(texts[Band(d) - 1]) + NumberText::Format(d, u"##.00");
}

QString Approximation(const QString& component, double d)
{
    static const char16_t* const overall[7] = {
        u"Insgesamt: Farbe wird exakt getroffen.",
        u"Insgesamt: Fast exakte Farbübereinstimmung",
        u"Insgesamt: Sehr gute Übereinstimmung, soeben unterscheidbar.",
        u"Insgesamt: Farbe stimmt gut überein, ist aber unterscheidbar.",
        u"Insgesamt: Farbe ist ähnlich, mit deutlich erkennbaren Unterschied.",
        u"Insgesamt: Farbe ist verschieden, aber noch als ähnlich erkennbar.",
        u"Insgesamt: Farbe ist deutlich verschieden, keine Übereinstimmung."};
    static const char16_t* const part[7] = {
        u"Exakte Übereinstimmung (0 < \u2206 < 0.1)",
        u"Fast exakte Übereinstimmung (0 < \u2206 < 0.5)",
        u"Sehr gute Übereinstimmung (0.5 < \u2206 < 1)",
        u"Gute Übereinstimmung (1 < \u2206 < 2)",
        u"Bedingte Übereinstimmung (2 < \u2206 < 5)",
        u"Wenig Übereinstimmung (5 < \u2206 < 10)",
        u"Keine Übereinstimmung (\u2206 > 10)"};

    // Only here is the sign dropped, so -3 and 3 both give band 5.
    const int band = Band(std::fabs(d));
    if (component.compare(u"all", Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(overall[band - 1]);

    QString text = QString::fromUtf16(part[band - 1]);
    // Only the component texts carry the U+2206 sign, which becomes an abbreviation; the overall
    // sentences are returned before this.
    text.replace(QChar(0x2206), QStringLiteral("Abw."));
    if (component.compare(u"H", Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(u"Grundfarbton/Hue: ") + text;
    if (component.compare(u"L", Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(u"Lightness/Helligkeit: ") + text;
    if (component.compare(u"C", Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(u"Sättigung/Chroma: ") + text;
    // Any other component name gets the bare text without a prefix.
    return text;
}

}
