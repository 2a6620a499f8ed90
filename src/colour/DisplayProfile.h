#pragma once
#include <QString>

// The parsed working-space profile: white and primaries as xy chromaticities, and
// the gamma (negative selects the sRGB tone curve). The built-in primaries are not
// those of the default profile string; they serve when the string is empty.
class DisplayProfile {
public:
    double xW = 0.3127;
    double yW = 0.329;
    double xR = 0.64845;
    double yR = 0.33085;
    double xG = 0.3212;
    double yG = 0.59784;
    double xB = 0.15588;
    double yB = 0.06604;
    double gamma = -1;

    DisplayProfile() = default;

    // Text form of white, red, green, blue: "x;y" lines joined by CR, no final CR.
    // The conversion matrix is built from this text.
    QString Debug() const;

    // White XYZ with Y = 1.
    void GetXYZWhitePointModifiers(double& X, double& Y, double& Z) const;

    // Reads gamma and the eight chromaticities from fields 1 to 9 of a "|"-joined
    // profile string. An empty string changes nothing and counts as read. A string
    // with fewer than ten fields changes nothing and returns false.
    bool SetFromString(const QString& profile);

    // True when the values can describe a working space: everything finite, every
    // y above 0 and a gamma that is not 0.
    bool IsUsable() const;
};
