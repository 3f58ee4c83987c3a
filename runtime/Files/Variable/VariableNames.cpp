/*
 * Gives user variable names permanent slot ids from one process-wide map that grows on demand.
 */
#include "Files/Variable/VariableNames.h"

#include <string>
#include <unordered_map>

namespace {
std::unordered_map<std::string, int>& NameMap()
{
    static std::unordered_map<std::string, int> names;
    return names;
}
}

int Variable_FindSlot(const char* name)
{
    if (name == nullptr)
        return -1;
    auto found = NameMap().find(name);
    return found == NameMap().end() ? -1 : found->second;
}

int Variable_FindSlot(WZObjectBase*, const char* name) { return Variable_FindSlot(name); }

int Variable_FindOrAddSlot(WZObjectBase*, const char* name)
{
    if (name == nullptr)
        return -1;
    auto& names = NameMap();
    // The size is taken before the insertion, so the first name gets 100000 and the second 100001;
    // a known name keeps its id.
    auto [entry, added] = names.try_emplace(name, VARIABLE_USER_SLOT_BASE + static_cast<int>(names.size()));
    return entry->second;
}
