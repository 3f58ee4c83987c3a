/*
 * Maps variable names to ids and back. Ids below VARIABLE_USER_SLOT_BASE are left to the built-in
 * table; a user id is that base plus a position in a name table. One shared NameTables holds the
 * name map and the global, instance and compiled tables, and the newFormat flag picks the table
 * that Variable_FindOrAddSlot extends. Variable_Init empties everything but the compiled table and
 * the flag, so linked names keep their ids across a restart.
 */
#include "Files/VariableNames/VariableNames.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Files/Base/OpenHashMap.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {
using NameText = std::unique_ptr<char[]>;

constexpr int NAME_MAP_CAPACITY = 128;
constexpr const char* UNKNOWN_VARIABLE = "<unknown variable>";

NameText CopyName(const char* name)
{
    const size_t length = std::strlen(name) + 1;
    NameText copy(new char[length]);
    std::memcpy(copy.get(), name, length);
    return copy;
}

// Gaps in a table are null and match no name, which also keeps strcmp away from them.
bool SameName(const NameText& entry, const char* name) { return entry && std::strcmp(entry.get(), name) == 0; }

// A table of owned texts indexed by position; empty entries are null.
struct NameTable {
    std::vector<NameText> names;
    int count = 0;

    void Reset(int capacity)
    {
        names.clear();
        // The clear before it matters: resizing alone would keep the old texts at the front.
        names.resize(static_cast<size_t>(capacity > 0 ? capacity : 0));
        count = 0;
    }

    // Puts a copy at the position, growing the table (by half, at least to the position) when needed.
    void Store(int position, const char* name)
    {
        // With 8 places, storing at position 8 grows to max(9, 8 + 4 + 8) = 20, while storing at
        // 50 grows to 51.
        if (static_cast<size_t>(position) >= names.size())
            names.resize(std::max(static_cast<size_t>(position) + 1, names.size() + names.size() / 2 + 8));
        names[static_cast<size_t>(position)] = CopyName(name);
        // The count is the highest used position plus one, not the number of names: a first store
        // at position 5 makes it 6, with 0 to 4 empty.
        count = std::max(count, position + 1);
    }

    int FirstEmpty() const
    {
        for (int i = 0; i < count; ++i) {
            if (!names[static_cast<size_t>(i)])
                return i;
        }
        // Without a gap the answer is the position just past the end, so storing there appends.
        return count;
    }

    // Does no range check; callers compare the position with count first, and may still get null
    // for a gap.
    const char* At(int position) const { return names[static_cast<size_t>(position)].get(); }
};

struct NameTables {
    std::unique_ptr<StringHashMap<int>> map = std::make_unique<StringHashMap<int>>(NAME_MAP_CAPACITY);
    std::vector<NameText> mapKeys;  // the map's keys are not copied by the map itself
    NameTable globals;
    NameTable instances;
    NameTable compiled;
    bool newFormat = false;

    void MapName(const char* name, int id)
    {
        // The map keeps a pointer to this copy. When the vector grows it moves the owning pointers
        // but not the texts, so earlier keys stay valid.
        mapKeys.push_back(CopyName(name));
        map->Insert(mapKeys.back().get(), id);
    }

    int MapFind(const char* name) const
    {
        const auto* entry = map->Find(name);
        return entry != nullptr ? entry->value : VARIABLE_NOT_FOUND;
    }
};

NameTables& Tables()
{
    static NameTables tables;
    return tables;
}

int AppendInstanceName(NameTables& tables, int position, const char* name)
{
    // Both directions are filled together: the table answers id to name, the map answers name to
    // id.
    tables.instances.Store(position, name);
    const int id = VARIABLE_USER_SLOT_BASE + position;
    tables.MapName(name, id);
    return id;
}
}  // namespace

void Variable_Init(int globalCount, int instanceNameCapacity, int /*flags*/)
{
    NameTables& tables = Tables();
    tables.globals.Reset(globalCount);
    tables.instances.Reset(instanceNameCapacity);
    // Replaced before the keys are freed, because the old map points into them.
    tables.map = std::make_unique<StringHashMap<int>>(NAME_MAP_CAPACITY);
    tables.mapKeys.clear();
}

void Variable_SetNewFormat(bool newFormat) { Tables().newFormat = newFormat; }

int Variable_FindSlot(const char* name) { return name == nullptr ? VARIABLE_NOT_FOUND : Tables().MapFind(name); }

int Variable_FindSlot(WZObjectBase*, const char* name) { return Variable_FindSlot(name); }

int Variable_FindOrAddSlot(WZObjectBase*, const char* name)
{
    if (name == nullptr)
        return VARIABLE_NOT_FOUND;
    NameTables& tables = Tables();
    // The map is asked before the built-ins, so a name mapped to a user id wins over a built-in of
    // the same name. Variable_FindOrAddLinkName and Variable_FindSlotByKind ask the built-ins
    // first.
    const int id = tables.MapFind(name);
    if (id != VARIABLE_NOT_FOUND)
        return id;
    const int builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0)
        return builtIn;
    // Older data names user ids through the compiled-name list: a new name goes there too, so it
    // never takes an id the list already gave to another name, and it can be named back.
    if (!tables.newFormat)
        return Variable_FindOrAddLinkName(name);
    return AppendInstanceName(tables, tables.instances.FirstEmpty(), name);
}

// Fills only the map. Unless a table also holds the id, Variable_GetName can name it back only in
// the new format, where it searches the map.
void Variable_AddName(const char* name, int id)
{
    if (name != nullptr)
        Tables().MapName(name, id);
}

int Variable_ResolveName(const char* name, int /*instanceKind*/)
{
    if (name == nullptr)
        return VARIABLE_NOT_FOUND;
    NameTables& tables = Tables();
    // A global is answered with its bare slot number, without the user base, and comes before any
    // other meaning of the name.
    for (int slot = 0; slot < tables.globals.count; ++slot) {
        if (SameName(tables.globals.names[static_cast<size_t>(slot)], name))
            return slot;
    }
    const int id = tables.MapFind(name);
    if (id >= 0)
        return id;
    const int builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0)
        return builtIn;
    // Appends at the end and leaves gaps alone: with positions 0 and 2 taken the name gets 3,
    // where Variable_FindOrAddSlot in the new format would fill 1.
    return AppendInstanceName(tables, tables.instances.count, name);
}

int Variable_FindOrAddLinkName(const char* name)
{
    if (name == nullptr)
        return VARIABLE_NOT_FOUND;
    const int builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0)
        return builtIn;
    NameTables& tables = Tables();
    NameTable& compiled = tables.compiled;
    for (int position = 0; position < compiled.count; ++position) {
        if (!SameName(compiled.names[static_cast<size_t>(position)], name))
            continue;
        // The list outlives a load, the name map does not: a name linked again after a restart must
        // be found by name as it was before.
        const int id = VARIABLE_USER_SLOT_BASE + position;
        if (tables.MapFind(name) != id)
            tables.MapName(name, id);
        return id;
    }
    // Past the instance names too: the global names the loader resolved before the link placed them
    // in this list hold ids there already, and a new name must not take one of them.
    const int position = std::max(compiled.count, tables.instances.count);
    compiled.Store(position, name);
    tables.MapName(name, VARIABLE_USER_SLOT_BASE + position);
    return VARIABLE_USER_SLOT_BASE + position;
}

int Variable_FindSlotByKind(const char* name, int kind)
{
    if (name == nullptr)
        return VARIABLE_NOT_FOUND;
    const int builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0)
        return builtIn;
    // Other kinds can still find a built-in, but never a user name.
    const bool userKind = kind == 0 || kind == 1 || kind == 2 || kind == 4;
    return userKind ? Tables().MapFind(name) : VARIABLE_NOT_FOUND;
}

const char* Variable_GetName(int id)
{
    if (id < VARIABLE_USER_SLOT_BASE)
        return Variable_BuiltIn_GetName(id);
    const NameTables& tables = Tables();
    const int position = id - VARIABLE_USER_SLOT_BASE;
    // In the older format the compiled text takes priority, and a gap there falls through to the
    // instance table.
    if (!tables.newFormat && position < tables.compiled.count && tables.compiled.At(position) != nullptr)
        return tables.compiled.At(position);
    if (position < tables.instances.count && tables.instances.At(position) != nullptr)
        return tables.instances.At(position);
    if (!tables.newFormat)
        return UNKNOWN_VARIABLE;
    // A walk over the whole map, needed for ids that were mapped by name only. The returned text
    // belongs to mapKeys and lasts until the next Variable_Init.
    for (const auto& entry : *tables.map) {
        if (entry.value == id)
            return entry.key;
    }
    return UNKNOWN_VARIABLE;
}

void Variable_AddGlobalName(const char* name)
{
    if (name == nullptr)
        return;
    NameTable& globals = Tables().globals;
    // There is no test for duplicates: a name added twice takes two slots, and
    // Variable_ResolveName returns the lower one.
    globals.Store(globals.FirstEmpty(), name);
}

int Variable_GlobalNameCount() { return Tables().globals.count; }

const char* Variable_GlobalName(int slot)
{
    const NameTable& globals = Tables().globals;
    return slot >= 0 && slot < globals.count ? globals.At(slot) : nullptr;
}

void Variable_SizeLinkNames(int count)
{
    NameTable& compiled = Tables().compiled;
    // Only ever grows. The added positions count as used while still empty, so after sizing to 10
    // the next new link name gets position 10 or higher, leaving the lower ones to
    // Variable_PlaceLinkName.
    if (count <= compiled.count)
        return;
    if (compiled.names.size() < static_cast<size_t>(count))
        compiled.names.resize(static_cast<size_t>(count));
    compiled.count = count;
}

void Variable_PlaceLinkName(const char* name, int id)
{
    if (name == nullptr || id < VARIABLE_USER_SLOT_BASE)
        return;
    NameTables& tables = Tables();
    const int position = id - VARIABLE_USER_SLOT_BASE;
    // Stored in both tables so that the id can be named back in either format, and so that new
    // instance names do not take the position.
    tables.compiled.Store(position, name);
    tables.instances.Store(position, name);
    tables.MapName(name, id);
}

void Variable_FreeNameTables()
{
    Variable_Init(0, 0);
    // Variable_Init leaves the compiled table alone, so a full release has to empty it separately.
    Tables().compiled.Reset(0);
}

int Variable_UserNameCount()
{
    const NameTables& tables = Tables();
    return std::max(tables.instances.count, tables.compiled.count);
}

const char* Variable_UserName(int position)
{
    if (position < 0 || position >= Variable_UserNameCount())
        return nullptr;
    const char* name = Variable_GetName(VARIABLE_USER_SLOT_BASE + position);
    // Compares addresses, not texts: Variable_GetName returns this very constant for a gap, while
    // a stored name has its own copy. Gaps therefore come out as null.
    return name != UNKNOWN_VARIABLE ? name : nullptr;
}
