#pragma once
#include <QColor>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

// What the harmony report reads of one colour of a harmony series. The harmony tool
// fills it from the engine's colours: L*a*b*, hue angle and chroma, the display RGB
// (already computed) and the CMYK slots, one per paper grade (0 to 4).
struct HarmonyColour {
    QString Name;
    double L = 0;
    double a = 0;
    double b = 0;
    double H = 0;
    double C = 0;
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    std::array<int, 5> Cyan{};
    std::array<int, 5> Magenta{};
    std::array<int, 5> Yellow{};
    std::array<int, 5> Black{};
    std::array<bool, 5> isCMYKed{};
};

// The eight result series of the harmony engine: ideal and real colours of the
// complementary contrast (H), lightness (L), saturation (C) and development (G).
struct ColourHarmonyArrays {
    QVector<HarmonyColour> IdealsH, IdealsL, IdealsC, IdealsG;
    QVector<HarmonyColour> RealsH, RealsL, RealsC, RealsG;
};

// The colour engine's CMYK services for the CMYK columns.
struct HarmonyCMYK {
    // Fills slot `paperGrade` of the colour's CMYK values from the handbook table of
    // that grade (0 and 1 coated, 2 uncoated, 3 newsprint) and marks it computed.
    std::function<void(HarmonyColour& colour, int paperGrade)> Lab2CMYK;
    // The display colour of CMYK percentages through the program's CMYK table.
    std::function<QColor(float c, float m, float y, float k)> CMYKColour;
};
