#pragma once
// The variable map of an object: slot id -> value slot of the value pool. Every use of the map by
// the object base and the collector goes through these few operations.

struct RValue;
template <typename Value>
class HashMap;
using VariableMap = HashMap<RValue*>;

VariableMap* VariableMap_Create();
void VariableMap_Destroy(VariableMap* map);
RValue* VariableMap_Find(const VariableMap* map, int slot);
void VariableMap_Insert(VariableMap* map, int slot, RValue* value);
int VariableMap_Capacity(const VariableMap* map);
// Starts fetching the map's header and entries into the cache ahead of a visit.
void VariableMap_Prefetch(const VariableMap* map);
// Removes every entry and keeps the table.
void VariableMap_Empty(VariableMap* map);

using VariableVisitor = void (*)(RValue* value, void* context);
void VariableMap_ForEach(const VariableMap* map, VariableVisitor visit, void* context);
