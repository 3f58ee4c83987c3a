/*
 * Holds the built-in variables in a fixed array and finds them by name through a map whose keys
 * are the array's own name copies. Registration runs in a set order: clear the table, add the
 * instance variables, record their count, then add the rest. Reads and writes pass one gate that
 * checks the index and whether an instance is needed before a getter or setter is called.
 */
#include "Files/VariableNames/VariableBuiltIn.h"

#include <cstring>
#include <memory>

#include "Files/Base/OpenHashMap.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/Value.h"

constinit BuiltInTable g_BuiltInTable{};

namespace {
constexpr int NAME_MAP_CAPACITY = 128;
// Indexes up to this one are accepted by the get and set entries; only registered ones have an entry.
constexpr int BUILTIN_INDEX_LIMIT = 9999;

// Returns the owning pointer by reference so that clearing can replace the whole map. The map is
// made on first use, whatever the order of static initialisation.
std::unique_ptr<StringHashMap<int>>& Names()
{
    static std::unique_ptr<StringHashMap<int>> names = std::make_unique<StringHashMap<int>>(NAME_MAP_CAPACITY);
    return names;
}

BuiltInTable& Table() { return g_BuiltInTable; }

bool Registered(int index) { return index >= 0 && index < Table().count; }
bool Callable(int index) { return index >= 0 && index <= BUILTIN_INDEX_LIMIT && Registered(index); }
// An instance variable has nothing to read or write without an instance.
bool Reachable(const CInstance* self, int index)
{
    // With an instanceCount of 3 and no instance, index 2 is refused and index 3 goes through.
    return Callable(index) && (self != nullptr || index >= Table().instanceCount);
}
}  // namespace

void Variable_BuiltIn_ClearTable()
{
    BuiltInTable& table = Table();
    for (int i = 0; i < table.count; ++i) {
        delete[] table.entries[i].name;
        table.entries[i] = BuiltInVariable{};
    }
    table.count = 0;
    table.instanceCount = 0;
    // The old map still has keys pointing at the names deleted above, so it must be replaced
    // before the next lookup.
    Names() = std::make_unique<StringHashMap<int>>(NAME_MAP_CAPACITY);
}

void Variable_BuiltIn_Add(const char* name, BuiltInGetter getter, BuiltInSetter setter)
{
    BuiltInTable& table = Table();
    if (table.count >= BUILTIN_VARIABLE_LIMIT) {
        g_ObjectServices.showMessage("INTERNAL ERROR: Adding too many variables");
        return;
    }
    BuiltInVariable& entry = table.entries[table.count];
    const size_t length = std::strlen(name) + 1;
    entry.name = new char[length];
    std::memcpy(entry.name, name, length);
    entry.getter = getter;
    entry.setter = setter;
    entry.canSet = setter != nullptr;
    // The key is the entry's copy, not the caller's text, so it lives as long as the entry. The
    // count is still the new entry's index here and is raised afterwards.
    Names()->Insert(entry.name, table.count);
    ++table.count;
}

int Variable_BuiltIn_Find(const char* name)
{
    if (name == nullptr)
        return -1;
    const auto* entry = Names()->Find(name);
    return entry != nullptr ? entry->value : -1;
}

const char* Variable_BuiltIn_GetName(int index)
{
    return Registered(index) ? Table().entries[index].name : "<unknown built-in variable>";
}

// Out is unset before any test, so a refused index never leaves the caller its old value.
bool Variable_BuiltIn_Get(CInstance* self, int index, int arrayIndex, RValue* out)
{
    // Owned data is released while the old kind is still in place; out must therefore hold a valid
    // value on entry.
    out->FreeOwned();
    out->v64 = 0;
    out->kind = VALUE_UNSET;
    // The getter is called without a null test, so each registered entry needs one; only the
    // setter is optional.
    return Reachable(self, index) && Table().entries[index].getter(self, arrayIndex, out);
}

bool Variable_BuiltIn_Set(CInstance* self, int index, int arrayIndex, RValue* value)
{
    if (!Reachable(self, index) || Table().entries[index].setter == nullptr)
        return false;
    return Table().entries[index].setter(self, arrayIndex, value);
}

const BuiltInVariable* Variable_BuiltIn_Entry(int index)
{
    return Registered(index) ? &Table().entries[index] : nullptr;
}

int Variable_BuiltIn_Count() { return Table().count; }

// Until this runs after a clear, the count is 0 and no entry is treated as needing an instance.
void Variable_BuiltIn_RecordInstanceCount() { Table().instanceCount = Table().count; }
