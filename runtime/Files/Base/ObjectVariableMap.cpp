#include "Files/Base/ObjectVariableMap.h"

#include "Files/Base/OpenHashMap.h"

namespace {
constexpr int VARIABLE_MAP_CAPACITY = 8;
}

VariableMap* VariableMap_Create() { return new VariableMap(VARIABLE_MAP_CAPACITY); }

void VariableMap_Destroy(VariableMap* map) { delete map; }

RValue* VariableMap_Find(const VariableMap* map, int slot)
{
    auto* entry = map->Find(slot);
    return entry != nullptr ? entry->value : nullptr;
}

void VariableMap_Insert(VariableMap* map, int slot, RValue* value) { map->Insert(slot, value); }

int VariableMap_Capacity(const VariableMap* map) { return map->Capacity(); }

void VariableMap_Prefetch(const VariableMap* map) { map->Prefetch(); }

void VariableMap_Empty(VariableMap* map) { map->Clear(); }

void VariableMap_ForEach(const VariableMap* map, VariableVisitor visit, void* context)
{
    for (auto& entry : *map)
        visit(entry.value, context);
}
