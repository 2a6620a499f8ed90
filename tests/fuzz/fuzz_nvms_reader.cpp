// Any byte string read as a colour mood set file. A file that is taken writes back to the
// same sets: reading what was written gives the same name and combinations.
#include "mood/DeviviViriSet.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString name;
    std::vector<MoodCombination> combinations;
    QString why;
    if (!DeviviViriSet::ParseData(bytes, name, combinations, &why)) {
        if (why.isEmpty() || !combinations.empty())
            __builtin_trap();
        return 0;
    }
    if (combinations.empty())
        __builtin_trap();
    DeviviViriSet set;
    set.Name = name;
    set.Combinations = combinations;
    const QByteArray written = set.SaveData();
    QString name2;
    std::vector<MoodCombination> again;
    if (!DeviviViriSet::ParseData(written, name2, again) || again.size() != combinations.size())
        __builtin_trap();
    DeviviViriSet set2;
    set2.Name = name2;
    set2.Combinations = again;
    if (set2.SaveData() != written)
        __builtin_trap();
    return 0;
}
