#pragma once
// The harmony settings both the settings-file and the session tests start from.
#include "harmony/ColourHarmonies.h"
#include "harmony/HarmonySettingsFile.h"

#include <QString>

// A saturation series of 8 colours between 20 and 90, an HLC start and a L*a*b* end colour,
// curve points of the lightness type and a chroma modifier of the saturation type.
inline HarmonySettings sample()
{
    HarmonySettings s;
    s.type = 2;
    s.steps = 8;
    s.limits = QStringLiteral("20|90");
    s.color1 = QStringLiteral("2#HLC#123.45#60#30");
    s.color2 = QStringLiteral("1#L*a*b*#40#-12.5#33");
    s.points[1] = QStringLiteral("x.118.x|20.30|5");
    ColourHarmonies harmonies;
    harmonies.modCC[3] = -7;
    s.modifiers[2] = harmonies.StoreModifiers(2);
    harmonies.ResetAll();
    s.modifiers[3] = harmonies.StoreModifiers(3);
    return s;
}
