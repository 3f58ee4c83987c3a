/*
 * Registers variables that are served by getter and setter functions and dispatches reads and
 * writes to them by index. Adding fills the next entry of one process-wide table and maps the name
 * to that position, so a name is looked up once and its index used from then on. Clearing frees
 * the copied names and restarts the numbering at 0, so indexes and entry pointers taken earlier no
 * longer stand for the same variables.
 */
#include "Files/Variable/VariableBuiltIn.h"

#include <cstring>
#include <memory>

#include "Files/Base/OpenHashMap.h"
#include "Files/Code/Value.h"
#include "Files/Services/ObjectServices.h"

namespace {
constexpr int NAME_MAP_CAPACITY = 128;
// Indexes up to this one are accepted by the get and set entries; only registered ones have an entry.
constexpr int BUILTIN_INDEX_LIMIT = 9999;

struct BuiltInTable {
    BuiltInVariable entries[BUILTIN_VARIABLE_LIMIT] = {};
    int count = 0;
    int instanceCount = 0;
    std::unique_ptr<StringHashMap<int>> names = std::make_unique<StringHashMap<int>>(NAME_MAP_CAPACITY);
};

BuiltInTable& Table()
{
    static BuiltInTable table;
    return table;
}

bool Registered(int index) { return index >= 0 && index < Table().count; }
bool Callable(int index) { return index >= 0 && index <= BUILTIN_INDEX_LIMIT && Registered(index); }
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
    table.names = std::make_unique<StringHashMap<int>>(NAME_MAP_CAPACITY);
}

// The name must not be null; it is copied, so the caller keeps its own buffer. A full table shows
// a message and drops the variable.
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
    table.names->Insert(entry.name, table.count);
    ++table.count;
}

int Variable_BuiltIn_Find(const char* name)
{
    if (name == nullptr)
        return -1;
    const auto* entry = Table().names->Find(name);
    return entry != nullptr ? entry->value : -1;
}

const char* Variable_BuiltIn_GetName(int index)
{
    return Registered(index) ? Table().entries[index].name : "<unknown built-in variable>";
}

bool Variable_BuiltIn_Get(CInstance* self, int index, int arrayIndex, RValue* out)
{
    if (index < 0 || index > BUILTIN_INDEX_LIMIT)
        return false;
    // An index up to 9999 without an entry still leaves out freed and unset before the answer is
    // false; 10000 or -1 has returned above with out untouched.
    out->FreeOwned();
    out->v64 = 0;
    out->kind = VALUE_UNSET;
    return Callable(index) && Table().entries[index].getter(self, arrayIndex, out);
}

bool Variable_BuiltIn_Set(CInstance* self, int index, int arrayIndex, RValue* value)
{
    if (!Callable(index) || Table().entries[index].setter == nullptr)
        return false;
    return Table().entries[index].setter(self, arrayIndex, value);
}

const BuiltInVariable* Variable_BuiltIn_Entry(int index)
{
    return Registered(index) ? &Table().entries[index] : nullptr;
}

int Variable_BuiltIn_Count() { return Table().count; }

// A snapshot: with 5 variables added now and 3 more later, the instance count stays 5 until it is
// recorded again or the table is cleared.
void Variable_BuiltIn_RecordInstanceCount() { Table().instanceCount = Table().count; }

int Variable_BuiltIn_InstanceCount() { return Table().instanceCount; }
