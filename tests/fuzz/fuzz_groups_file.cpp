// Any text read as groups.xml: parsing, writing and reading again never crashes, and a written
// file reads back well-formed with the same number of groups.
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<colorsystemsGroup> groups;
    GroupsManager::ParseGroups(text, groups);
    const QString written = GroupsManager::GroupsText(groups);
    std::vector<colorsystemsGroup> again;
    if (!GroupsManager::ParseGroups(written, again) || again.size() != groups.size())
        __builtin_trap();
    return 0;
}
