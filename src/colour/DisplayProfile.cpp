/*
 * Holds a working space's white and primaries as xy chromaticities, plus a gamma. It reads them
 * from fields 1 to 9 of a "|"-joined profile string and checks that they can describe a space. It
 * also writes white and primaries as the text that Matrix parses.
 */
#include "colour/DisplayProfile.h"
#include "platform/text/NumberText.h"

#include <QStringList>
#include <cmath>

QString DisplayProfile::Debug() const
{
    const QChar cr(13);
    // The order is white, red, green, blue, and Matrix::SetNewInputs reads its lines k = 0 to 3 in
    // that same order, so the two must change together.
    return NumberText::Str(xW) + u';' + NumberText::Str(yW) + cr + NumberText::Str(xR) + u';' + NumberText::Str(yR)
        + cr + NumberText::Str(xG) + u';' + NumberText::Str(yG) + cr + NumberText::Str(xB) + u';'
        + NumberText::Str(yB);
}

void DisplayProfile::GetXYZWhitePointModifiers(double& X, double& Y, double& Z) const
{
    Y = 1;
    // X = x/y and Z = (1 - x - y)/y. For the default white 0.3127, 0.329 this gives X ≈ 0.9505 and
    // Z ≈ 0.3583/0.329 ≈ 1.0891. A yW of 0 divides by zero, which IsUsable rules out.
    X = xW / yW;
    Z = ((1 - xW) - yW) / yW;
}

bool DisplayProfile::SetFromString(const QString& profile)
{
    if (profile.isEmpty())
        return true;
    const QStringList f = profile.split(u'|');
    // Field 0, the name, is never read, and any fields after 9 are ignored.
    if (f.size() < 10)
        return false;
    gamma = NumberText::Val(f[1]);
    xW = NumberText::Val(f[2]);
    yW = NumberText::Val(f[3]);
    xR = NumberText::Val(f[4]);
    yR = NumberText::Val(f[5]);
    xG = NumberText::Val(f[6]);
    yG = NumberText::Val(f[7]);
    xB = NumberText::Val(f[8]);
    yB = NumberText::Val(f[9]);
    return true;
}

bool DisplayProfile::IsUsable() const
{
    const double v[] = {xW, yW, xR, yR, xG, yG, xB, yB, gamma};
    for (double d : v)
        if (!std::isfinite(d))
            return false;
    // yW is the divisor for the white's X and Z here and in Matrix (Vw = 1/yW).
    return yW > 0 && yR > 0 && yG > 0 && yB > 0 && gamma != 0;
}
