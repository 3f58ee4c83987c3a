#pragma once
// Variable names and ids.
//
// An id is a signed 32-bit number: 0 .. built-in count - 1 a built-in variable (VariableBuiltIn.h);
// in a global scope 0 .. global count - 1 a global slot (the same numbers, told apart by the scope of
// the access); 100000 + n a user variable; -1 not found.
//
// Tables (every text is a copy owned by its table):
//   variable-name map    user name -> 100000 + n (text keyed, capacity 128 at start)
//   global-name table    global slot -> name, filled by the loader
//   instance-name table  n -> name (game data of bytecode 15 and later; empty entries allowed)
//   compiled-name list   n -> name (older game data and compiled references without an id)
// The format flag picks the instance-name table (set) or the compiled-name list (clear) for names
// of ids. Names are never removed while the game runs, so ids are stable for the whole run.

class WZObjectBase;

constexpr int VARIABLE_USER_SLOT_BASE = 100000;
constexpr int VARIABLE_NOT_FOUND = -1;

// Frees and remakes the global-name and instance-name tables and the variable-name map. The flags of
// the variable chunk are accepted and not used.
void Variable_Init(int globalCount, int instanceNameCapacity, int flags = 0);

// Set by the loader when the game data's bytecode version is 15 or later.
void Variable_SetNewFormat(bool newFormat);

// ---- Name to id ----
// Lookup in the variable-name map only; never registers. The object is not used.
int Variable_FindSlot(const char* name);
int Variable_FindSlot(WZObjectBase* object, const char* name);
// The map's id, else the built-in index, else a new user id. How native code names a member by text.
int Variable_FindOrAddSlot(WZObjectBase* object, const char* name);
// Maps a copy of the name to the id.
void Variable_AddName(const char* name, int id);
// Resolution of the game data's variable names: global slot, map id, built-in index, else appended.
int Variable_ResolveName(const char* name, int instanceKind);
// Resolution through the compiled-name list: built-in index, listed position, else appended.
int Variable_FindOrAddLinkName(const char* name);
// For the debugger: a built-in index, else (kinds 0, 1, 2 and 4) the map's id or -1.
int Variable_FindSlotByKind(const char* name, int kind);

// ---- Id to name ----
// Never null for an unknown id ("<unknown variable>"); null for an empty instance-name entry.
const char* Variable_GetName(int id);
inline const char* Variable_GetName(int /*scope*/, int id) { return Variable_GetName(id); }

// ---- Linking the compiled code's variable records (run by the loader) ----
// Appends the name to the global-name table at its first empty entry or at the end.
void Variable_AddGlobalName(const char* name);
// The user variables by position (id - 100000): the number of positions, and the name at one (null
// when it has none).
int Variable_UserNameCount();
const char* Variable_UserName(int position);
int Variable_GlobalNameCount();
const char* Variable_GlobalName(int slot);
// Makes the compiled-name list at least `count` entries long; names already listed keep their place,
// so ids handed out while the variable chunk was read stay valid when the compiled records are linked.
void Variable_SizeLinkNames(int count);
// A record that carries its id: the name takes position id - 100000 of the compiled-name list and of
// the instance-name table, and the map gets name -> id.
void Variable_PlaceLinkName(const char* name, int id);

// Frees every name table (game end).
void Variable_FreeNameTables();
