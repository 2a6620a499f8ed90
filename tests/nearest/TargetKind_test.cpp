/*
 * Tests NextTargets, which turns a system's type and name into a TargetKind and back into a type
 * text. It also tests what each kind decides: whether limits apply, whether it is a CMYK chart,
 * its chart code and its compare-all kind.
 */
#include "nearest/TargetKind.h"

#include <gtest/gtest.h>

namespace {

TEST(TargetKind, ClassifyByTypeAndName)
{
    // The type is read without letter case, and the name only refines CMYK: "KZQ BOOK" with a
    // space makes a KZQ book, and "Fogra" in the name outranks it.
    const struct {
        const char* type;
        const char* name;
        TargetKind kind;
        const char* text;
    } cases[] = {
        {"L*a*b*", "Alpha", TargetKind::ColourSystem, "Farbsystem"},
        {"l*A*b*", "KZQ BOOK Lab", TargetKind::ColourSystem, "Farbsystem"},   // names count only for CMYK
        {"RGB", "RGB Tavorin FOGRA", TargetKind::RGBChart, "RGB Tavorinen"},
        {"CMYK", "CMYK Tavorin", TargetKind::CMYKChart, "CMYK Tavorinen"},
        {"cmyk", "KZQ BOOK gestrichen", TargetKind::KZQBook, "KZQ BOOK CMYK"},
        {"CMYK", "kzq Book Natur", TargetKind::KZQBook, "KZQ BOOK CMYK"},
        {"CMYK", "KZQBOOK", TargetKind::CMYKChart, "CMYK Tavorinen"},
        {"CMYK", "FOGRA 39", TargetKind::FograStandard, "FOGRA-Standard"},
        {"CMYK", "KZQ BOOK nach Fogra", TargetKind::FograStandard, "FOGRA-Standard"},   // the last test wins
        {"internal", "Alpha", TargetKind::Other, ""},
        {"", "", TargetKind::Other, ""},
    };
    for (const auto& c : cases) {
        // Type and name joined for the failure messages.
        const QString what = QString::fromUtf8(c.type) + u'/' + QString::fromUtf8(c.name);
        const TargetKind kind = NextTargets::Classify(QString::fromUtf8(c.type), QString::fromUtf8(c.name));
        EXPECT_EQ(kind, c.kind) << what.toStdString();
        EXPECT_EQ(NextTargets::TypeText(kind), QString::fromUtf8(c.text)) << what.toStdString();
        // The list carries the text; reading it back gives the same kind.
        EXPECT_EQ(NextTargets::FromTypeText(NextTargets::TypeText(kind)), kind) << what.toStdString();
    }
}

// Letter case is ignored but spaces are not: a trailing blank, or a bare type such as "CMYK",
// gives Other.
TEST(TargetKind, TypeTextsAreReadWithoutLetterCase)
{
    EXPECT_EQ(NextTargets::FromTypeText("farbsystem"), TargetKind::ColourSystem);
    EXPECT_EQ(NextTargets::FromTypeText("RGB TAVORINEN"), TargetKind::RGBChart);
    EXPECT_EQ(NextTargets::FromTypeText("kzq book cmyk"), TargetKind::KZQBook);
    EXPECT_EQ(NextTargets::FromTypeText("Farbsystem "), TargetKind::Other);
    EXPECT_EQ(NextTargets::FromTypeText("CMYK"), TargetKind::Other);
}

// Other is ranged but is not a CMYK chart; colour systems and RGB charts are the two unranged
// kinds.
TEST(TargetKind, WhatEachKindDecides)
{
    const struct {
        TargetKind kind;
        bool ranged, cmyk;
        const char* chart;
        const char* compareAll;
    } cases[] = {
        {TargetKind::ColourSystem, false, false, "", "Sys"},
        {TargetKind::RGBChart, false, false, "RGB", "RGB"},
        {TargetKind::CMYKChart, true, true, "CMYK", "CMYK"},
        {TargetKind::KZQBook, true, true, "KZQ", "CMYK"},
        {TargetKind::FograStandard, true, true, "FOG", "CMYK"},
        {TargetKind::Other, true, false, "", "Sys"},
    };
    for (const auto& c : cases) {
        const std::string what = NextTargets::TypeText(c.kind).toStdString();
        EXPECT_EQ(NextTargets::IsRanged(c.kind), c.ranged) << what;
        EXPECT_EQ(NextTargets::IsCMYKChart(c.kind), c.cmyk) << what;
        EXPECT_EQ(NextTargets::ChartCode(c.kind), QString::fromUtf8(c.chart)) << what;
        EXPECT_EQ(NextTargets::CompareAllKind(c.kind), QString::fromUtf8(c.compareAll)) << what;
    }
}

}
