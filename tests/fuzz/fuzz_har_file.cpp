// Any byte string read as a harmony settings file. A file that is taken writes back to the
// same settings, and its modifier strings load into the engine without touching memory
// beyond the modifier arrays.
#include "harmony/ColourHarmonies.h"
#include "harmony/HarmonySettingsFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    HarmonySettings settings;
    QString why;
    if (!HarmonySettingsFile::Parse(bytes, settings, &why)) {
        if (why.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (settings.type < 0 || settings.type > 3)
        __builtin_trap();
    const QByteArray written = HarmonySettingsFile::Write(settings);
    HarmonySettings again;
    if (!HarmonySettingsFile::Parse(written, again) || HarmonySettingsFile::Write(again) != written)
        __builtin_trap();
    ColourHarmonies harmonies;
    for (int t = 0; t < 4; ++t)
        harmonies.ResetModifiers(t, settings.modifiers[static_cast<size_t>(t)]);
    double lower = 0, upper = 0;
    settings.Limits(lower, upper);
    return 0;
}
