#pragma once
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The harmony engine: the four series of one harmony window and the state they work on.
// Each harmony window's session owns one; the report and the 3D colour space read its
// series through that window.
//
// Harmony types: 0 complementary contrast (H), 1 lightness variation (L), 2 saturation
// variation (C), 3 colour gradient (G). Components: 0 hue, 1 lightness, 2 chroma.
// Every series replaces the Ideals, Reals and deltaE arrays of its own type and never
// touches another type's. Entry k of a Reals and deltaE array belongs to entry k of the
// Ideals array; deltaE holds squared differences (readers take the square root), or the
// type's start value where nothing was matched (100000, 10000, 10000, 1000).
//
// Hue steps are turned into a* and b* by CompleteColor::SetTo("HLC"), whose degree factor
// is 0.0174532925: the hue read back from a* and b* can lie a hair below the hue that
// went in, and a whole-number view of it (the flower's start mark) then shows one less.
class ColourHarmonies {
public:
    using Colours = std::vector<EasyColor>;

    static constexpr int kModifierCount = 51;
    using Modifiers = std::array<double, kModifierCount>;
    using WholeModifiers = std::array<int32_t, kModifierCount>;

    Colours IdealsH, IdealsL, IdealsC, IdealsG;
    Colours RealsH, RealsL, RealsC, RealsG;
    std::vector<double> deltaEH, deltaEL, deltaEC, deltaEG;

    // Entry t: the series of type t matches real colours from the system colours it gets.
    std::array<bool, 5> DoReals{};
    // The step of the last lightness (saturation) series moved onto the base value.
    int32_t lightsFirstPos = 0;
    int32_t chromasFirstPos = 0;
    // True while the harmony window's series are handed to the 3D colour space.
    bool _3DStarted = false;

    // Offsets per step: degrees, L* units, chroma units. The gradient's are whole numbers.
    Modifiers modHH{}, ModHL{}, modHC{};
    Modifiers modLH{}, modLL{}, modLC{};
    Modifiers modCH{}, modCL{}, modCC{};
    WholeModifiers modGH{}, modGL{}, modGC{};

    // The arrays of a type (0..3); other types answer with an empty dummy.
    Colours& Ideals(int type);
    Colours& Reals(int type);
    std::vector<double>& deltaE(int type);
    // Modifier of a type (0..3) and component (0..2) at a step, as a Double; 0 outside.
    double Modifier(int type, int component, int step) const;
    // Writes a whole-number offset; types and components outside the ranges are ignored.
    void SetModifier(int type, int component, int step, double value);

    // Brings a value back into range after an offset was added, with one correction only:
    //   hue        > 359 -> -360, < 0 -> +360   (so 359.5 gives -0.5; 800 gives 440)
    //   lightness  < 0 -> 0, > 101 -> 100       (100..101 pass unchanged)
    //   chroma     < 0 -> 0, > 135 -> 135
    // Any other kind returns the value unchanged.
    static double correctValue(double value, int kind);

    // Complementary contrast: n hues 360/n apart from the base hue with the base L and C
    // (a chroma of exactly 0 counts as 1). sysColors may be null (no matching).
    void GetHueHarmonies(const CompleteColor& base, int n, const Colours* sysColors);
    // Lightness (saturation) variation: n values evenly between the limits, shifted so the
    // nearest step lands on the base L (C); ties keep the earlier step.
    void GetLightHarmonies(const CompleteColor& base, double limit1, double limit2, int n, const Colours* sysColors);
    void GetChromaHarmonies(const CompleteColor& base, double limit1, double limit2, int n, const Colours* sysColors);
    // Colour gradient: n + 1 colours from start (index 0) to end (index n). reverse false turns
    // the hue downwards and subtracts the modifiers; true turns it upwards and adds them.
    void GetGradientHarmonies(const CompleteColor& endColour, const CompleteColor& startColour, int n,
                              const Colours* sysColors, bool reverse);

    // Gives each ideal the nearest system colour within 15 L* (strict), by the smallest squared
    // difference below the current entry; the earlier system colour wins a tie.
    static void MatchReals(const Colours& ideals, Colours& reals, std::vector<double>& deltas,
                           const Colours& sysColors);

    // The modifier string of a type: hue, lightness and chroma fields joined by "|", each the
    // 51 whole numbers of its array joined by ".". Empty for a type outside 0..3.
    QString StoreModifiers(int type) const;
    // Loads the type's arrays from a modifier string; an empty string zeroes the arrays of
    // every type.
    void ResetModifiers(int type, const QString& stored);
    // Parses a non-empty modifier string into the type's arrays. Values read as their leading
    // number ("x" and "" read 0); entries past the hue field's count keep their values; values
    // past 51 and missing lightness or chroma values are left alone.
    void RestoreModifiers(const QString& stored, int type);
    // A stored string with every value of one component replaced by filler ("0" for modifier
    // strings, "x" for point strings). Empty stays empty; a string without that field is kept.
    static QString ResetStoredComponent(const QString& stored, int component, const QString& filler);

    // Default limits of the all-types run: 0 L/2, 1 L+(100-L)/2, 2 C/2, 3 C+(135-C)/2, else 0.
    static double mMLC(const CompleteColor& colour, int kind);

    // Everything back to its start values (empty arrays, flags false, modifiers 0).
    void ResetAll();

private:
    const Modifiers* doubleArray(int type, int component) const;
    Modifiers* doubleArray(int type, int component)
    {
        return const_cast<Modifiers*>(static_cast<const ColourHarmonies&>(*this).doubleArray(type, component));
    }
    const WholeModifiers* wholeArray(int component) const;
    WholeModifiers* wholeArray(int component)
    {
        return const_cast<WholeModifiers*>(static_cast<const ColourHarmonies&>(*this).wholeArray(component));
    }
    void variationSeries(int type, const CompleteColor& base, double limit1, double limit2, int n,
                         const Colours* sysColors);

    // What Ideals, Reals and deltaE answer for a type outside 0..3.
    Colours noColours;
    std::vector<double> noDeltas;
};
