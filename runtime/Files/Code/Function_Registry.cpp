/*
 * Holds the built-ins in one growing block and finds them by name through a hash map from each
 * name to its first position. Lookups by any kind of name try scripts and extension functions
 * before this block. Call sites keep copies of an entry's function and name, and a generation
 * counter tells them when those copies are out of date. Adding entries leaves the counter alone;
 * replacing a function or freeing the registry advances it.
 */
#include "Files/Code/Function_Registry.h"

#include <string_view>
#include <unordered_map>

#include "Files/Base/MemoryManager.h"
#include "Files/Script/Script.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Value/String.h"

namespace {

// The map stores positions, not pointers, so it stays right when the block moves.
struct FunctionRegistry {
    RFunction* entries = nullptr;
    int count = 0;
    // The first entry of each name (the names are the entries' own copies): every name the program
    // links is looked up here.
    std::unordered_map<std::string_view, int> byName;
    int capacity = 0;
};

FunctionRegistry s_registry;

// A new generation makes every call site look its entry up again.
void EntriesChanged() { ++g_FunctionRegistryGeneration; }

// The name must not be null; the callers check. The pointer leads into the block, so it is good
// only until an added entry makes the block grow.
RFunction* FindEntry(const char* name)
{
    const auto found = s_registry.byName.find(name);
    return found != s_registry.byName.end() ? &s_registry.entries[found->second] : nullptr;
}

}  // namespace

uint32_t g_FunctionRegistryGeneration = 1;

void Function_Add(const char* name, BuiltinFunction function, int argumentCount, int /*flag*/)
{
    if (name == nullptr)
        return;
    // Capacity goes 0, 500, 1000: the first entry and the 501st each cause a growth.
    if (s_registry.count >= s_registry.capacity) {
        const int capacity = s_registry.capacity + FUNCTION_REGISTRY_GROWTH;
        s_registry.entries = static_cast<RFunction*>(
            MEM_REALLOC(s_registry.entries, sizeof(RFunction) * static_cast<size_t>(capacity)));
        s_registry.capacity = capacity;
    }
    RFunction& entry = s_registry.entries[s_registry.count];
    entry.name = String_Duplicate(name);
    // The key must view the entry's own copy, since the caller's text may be gone after the call.
    // emplace leaves an existing key alone, yet the count still advances: a name added at 1 and
    // again at 2 stays mapped to 1.
    s_registry.byName.emplace(entry.name, s_registry.count++);
    entry.function = function;
    entry.argumentCount = argumentCount;
    entry.reserved = -1;
}

bool Function_Find(const char* name, int* index)
{
    *index = -1;
    if (name == nullptr || name[0] == '\0')
        return false;

    // Script 1 gives 100001 and extension function 7 gives 500007; built-ins keep their plain
    // position.
    const int script = Script_FindByName(name);
    if (script >= 0) {
        *index = script + FUNCTION_INDEX_SCRIPT_BASE;
        return true;
    }
    int extension = -1;
    if (g_PlatformServices.findExtensionFunction(name, &extension)) {
        *index = extension + FUNCTION_INDEX_EXTENSION_BASE;
        return true;
    }
    *index = Function_FindBuiltin(name);
    return *index >= 0;
}

int Function_FindBuiltin(const char* name)
{
    const RFunction* entry = name != nullptr ? FindEntry(name) : nullptr;
    return entry != nullptr ? static_cast<int>(entry - s_registry.entries) : -1;
}

bool Function_GetInfo(int index, const char** name, BuiltinFunction* function, int* argumentCount)
{
    if (index < 0 || index >= s_registry.count)
        return false;
    const RFunction& entry = s_registry.entries[index];
    if (name != nullptr)
        *name = entry.name;
    if (function != nullptr)
        *function = entry.function;
    if (argumentCount != nullptr)
        *argumentCount = entry.argumentCount;
    return true;
}

void Function_Replace(const char* name, BuiltinFunction function)
{
    if (name == nullptr)
        return;
    RFunction* entry = FindEntry(name);
    if (entry == nullptr)
        return;
    entry->function = function;
    // Sites hold the old function pointer and would go on calling it without this.
    EntriesChanged();
}

void Function_FreeAll()
{
    for (int i = 0; i < s_registry.count; ++i)
        Mem_Free(s_registry.entries[i].name);
    MEM_FREE(s_registry.entries);
    // The map's keys view names that are already freed, so nothing may look a name up between the
    // loop and this reset.
    s_registry = FunctionRegistry{};
    EntriesChanged();
}

bool Function_ResolveSite(BuiltinSite* site, int index)
{
    // An entry registered with a null function is refused too, so a resolved site can be called
    // without a check.
    if (index < 0 || index >= s_registry.count || s_registry.entries[index].function == nullptr)
        return false;
    const RFunction& entry = s_registry.entries[index];
    *site = BuiltinSite{index, g_FunctionRegistryGeneration, entry.function, entry.name};
    return true;
}

int Function_Count() { return s_registry.count; }

int Function_Capacity() { return s_registry.capacity; }
