#pragma once
#include "colour/ColorMath.h"
#include "colour/DisplayProfile.h"
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

class CompleteColor;

// A named colour of a colour system: L*a*b* (D50) and a name. Hue, chroma and the
// display colour are computed on first use and then kept (also when L*a*b* or the
// working space change later). Handbook CMYK is kept per paper grade (PaperGrade
// indexes 0 to 3; index 4 is never written).
class EasyColor {
public:
    double L = 0;
    double a = 0;
    double b = 0;
    QString Name;

    // Display channels; valid once RGBColor has run.
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;

    std::array<int32_t, 5> Magenta{};
    std::array<int32_t, 5> Yellow{};
    std::array<int32_t, 5> Black{};
    // L*a*b* of the handbook patch that matched (not differences).
    std::array<double, 5> deltaL{};
    std::array<double, 5> deltaA{};
    std::array<double, 5> deltaB{};
    bool isCMYKedX = false;
    bool isCMYKedK = false;
    bool isCMYKedN = false;
    bool isCMYKedZ = false;
    std::array<int32_t, 5> Cyan{};
    // True for a grade whose percentages come from a matched handbook patch.
    std::array<bool, 5> hasCMYK{};

    // L*a*b* 0, 0, 0 and the name "K".
    EasyColor();
    EasyColor(double L_, double a_, double b_, const QString& name);
    explicit EasyColor(const CompleteColor& source);

    // Squared CIE 1994-type difference to (L, a, b), weighted by the argument's chroma.
    double DeltaEReverse(double L2, double a2, double b2) const
    {
        const double C1 = std::sqrt(a * a + b * b);
        const double C2 = std::sqrt(a2 * a2 + b2 * b2);
        return ColorMath::DeltaE94Squared(L, a, b, C1, L2, a2, b2, C2, C2);
    }

    // Display colour in the working space of the first call.
    QColor RGBColor();

    double H() const
    {
        if (mH == -1) {
            mH = ColorMath::ColourHue(a, b);
            if (mH < 0)
                mH += 360;
        }
        return mH;
    }
    double C() const
    {
        if (mC == -1)
            mC = std::sqrt(a * a + b * b);
        return mC;
    }

protected:
    DisplayProfile InputProfile;

private:
    bool isRendered = false;
    QColor myColor = QColor(0, 0, 0);
    mutable double mH = -1;
    mutable double mC = -1;
};
