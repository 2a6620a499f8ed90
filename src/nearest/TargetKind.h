#pragma once
#include <QString>

// What a target colour system of the nearest colours tool is: a colour system with
// L*a*b* values, or a colour chart (RGB, or CMYK with one of its variants). The kind
// decides the search's CMYK restriction, how result names are decoded, the chips' copy
// formats and the report lines.
//
// The tool lists and the result panel carry the kind as its German type text ("Farbsystem",
// "RGB Tavorinen", ...); these are the only functions that turn one into the other.
enum class TargetKind {
    Other,          // no type text: a system of any other kind
    ColourSystem,   // "Farbsystem"
    RGBChart,       // "RGB Tavorinen"
    CMYKChart,      // "CMYK Tavorinen"
    KZQBook,        // "KZQ BOOK CMYK": a CMYK chart whose name contains "KZQ BOOK"
    FograStandard,  // "FOGRA-Standard": a CMYK chart whose name contains "FOGRA"
};

namespace NextTargets {

// The kind of a library system from its data type ("L*a*b*", "RGB", "CMYK") and its
// display name. Letter case is ignored; "FOGRA" wins over "KZQ BOOK" when a CMYK
// chart's name holds both.
TargetKind Classify(const QString& type, const QString& name);

// The type text of a kind (empty for Other), and the kind of a type text (letter case
// ignored; any other text is Other).
QString TypeText(TargetKind kind);
TargetKind FromTypeText(const QString& typeText);

// CMYK charts of every variant.
bool IsCMYKChart(TargetKind kind);
// Whether the search keeps to the CMYK limits: everything but colour systems and RGB charts.
bool IsRanged(TargetKind kind);
// The chart kind that decodes result names ("CMYK", "KZQ", "FOG", "RGB"); empty for
// colour systems and Other.
QString ChartCode(TargetKind kind);
// The kind of a compare-all run: "CMYK" for CMYK charts, "RGB" for RGB charts, "Sys" otherwise.
QString CompareAllKind(TargetKind kind);

// Whether a name (or path) names a KZQ book, whose duplicate-free " ooD" sibling the
// optical-duplicates switch reads. Letter case ignored.
bool IsKZQBook(const QString& nameOrPath);

}
