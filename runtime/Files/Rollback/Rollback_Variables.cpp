/*
 * Collects an object's set variables by walking its variable map, reading from the dense slots
 * where they cover the key, and sorts them by slot.
 */
#include "Files/Rollback/Rollback_Variables.h"

#include <algorithm>

#include "Files/Base/Object.h"
#include "Files/Base/ObjectVariableMap.h"

void Rollback_SetVariables(const WZObjectBase* object, std::vector<RollbackVariable>* out)
{
    out->clear();
    if (object->variables == nullptr)
        return;
    for (const VariableMap::Entry entry : *object->variables) {
        // As unsigned, a key of -1 becomes 4294967295 and fails the capacity test.
        const bool dense = object->denseSlots != nullptr && static_cast<uint32_t>(entry.key) < object->denseCapacity;
        RValue* value = dense ? &object->denseSlots[entry.key] : entry.value;
        if (value->kind != VALUE_UNSET)
            out->push_back({entry.key, value});
    }
    std::sort(out->begin(), out->end(),
        [](const RollbackVariable& a, const RollbackVariable& b) { return a.slot < b.slot; });
}
