#pragma once
// The built-in variable table: at most 500 entries {name, getter, setter or none, can-set}, filled in
// registration order; an entry's position is the variable's id. The entries registered before the
// global group starts are the instance built-ins; their number is recorded when that group starts.
// A name map (text keyed, capacity 128) turns a name into its index; a lookup compares the texts,
// so a user variable whose name only shares the 31-bit hash of a built-in never becomes that built-in.

#include <cstdint>

struct RValue;
class CInstance;

constexpr int BUILTIN_VARIABLE_LIMIT = 500;

using BuiltInGetter = bool (*)(CInstance* self, int arrayIndex, RValue* out);
using BuiltInSetter = bool (*)(CInstance* self, int arrayIndex, RValue* value);

struct BuiltInVariable {
    char* name;
    BuiltInGetter getter;
    BuiltInSetter setter;
    bool canSet;
};

// Frees the names, empties the table and makes a new name map of capacity 128 (start-up and game end).
void Variable_BuiltIn_ClearTable();
// Appends an entry; a 501st is refused with the message "INTERNAL ERROR: Adding too many variables"
// (ObjectServices::showMessage).
void Variable_BuiltIn_Add(const char* name, BuiltInGetter getter, BuiltInSetter setter);
int Variable_BuiltIn_Find(const char* name);
// "<unknown built-in variable>" for an index outside the table.
const char* Variable_BuiltIn_GetName(int index);
// Out becomes unset, then the getter answers; false without a call for an index outside 0..9999 or
// outside the table, and for an instance variable without an instance.
bool Variable_BuiltIn_Get(CInstance* self, int index, int arrayIndex, RValue* out);
// The setter's answer; false without a call where the read makes none. Can-set is the caller's test.
bool Variable_BuiltIn_Set(CInstance* self, int index, int arrayIndex, RValue* value);
// The entry of a registered index, else null.
const BuiltInVariable* Variable_BuiltIn_Entry(int index);
int Variable_BuiltIn_Count();

// The instance group ends here: the current count becomes the instance built-in count.
void Variable_BuiltIn_RecordInstanceCount();

// The table itself, read by the inline fast paths below; only the functions above change it.
struct BuiltInTable {
    BuiltInVariable entries[BUILTIN_VARIABLE_LIMIT];
    int count;
    int instanceCount;
};
extern BuiltInTable g_BuiltInTable;

inline int Variable_BuiltIn_InstanceCount() { return g_BuiltInTable.instanceCount; }
// The entry of an instance variable, for a caller that has an instance and an id below the instance
// built-in count: the access to an instance's built-in properties takes no other step.
inline const BuiltInVariable& Variable_BuiltIn_InstanceEntry(int id) { return g_BuiltInTable.entries[id]; }
