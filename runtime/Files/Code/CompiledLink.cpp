#include "Files/Code/CompiledLink.h"

#include <cstring>

#include "Files/Code/Function_Registry.h"

CompiledLink* g_CompiledLink = nullptr;

CompiledFunctionEntry* CompiledLink_FunctionAt(int32_t index)
{
    if (g_CompiledLink == nullptr || g_CompiledLink->functions == nullptr || index < 0
        || index >= g_CompiledLink->compiledFunctionCount)
        return nullptr;
    return &g_CompiledLink->functions[index];
}

bool CompiledLink_IsScriptName(const char* name)
{
    return name != nullptr && (strncmp(name, "krl_Script", 10) == 0 || strncmp(name, "krl_GlobalScript", 16) == 0);
}

void CompiledLink_ResolveFunctions(CompiledLink* link)
{
    for (NameRecord** record = link->functionNames; record != nullptr && *record != nullptr; ++record)
        Function_Find((*record)->name, &(*record)->id);
    for (int32_t i = 0; i < link->compiledFunctionCount; ++i) {
        CompiledFunctionEntry& entry = link->functions[i];
        int index = -1;
        if (entry.nameRecord != nullptr && Function_Find(entry.name, &index) && index > 0)
            entry.nameRecord->id = index;
    }
}
