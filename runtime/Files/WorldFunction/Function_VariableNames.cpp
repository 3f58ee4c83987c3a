// The own variables of a target as its variable map holds them: their names in the map's slot order,
// their count, and the removal of one.

#include "Files/Base/ObjectVariableMap.h"
#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/VariableNames/VariableNames.h"
#include "Files/WorldFunction/Function_Variable.h"
#include "Files/WorldFunction/Function_VariableShared.h"

void F_Variable_InstanceGetNames(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    WZObjectBase* target = VariableTarget_Resolve(args, 0, self, other);
    Array_CreateResult(result);
    if (target == nullptr || target->variables == nullptr)
        return;
    const bool instance = target->objectKind == OBJECT_KIND_INSTANCE;
    for (const auto& entry : *target->variables) {
        if (instance && VariableName_IsInstanceBuiltIn(entry.key))
            continue;
        const char* name = Variable_GetName(entry.key);
        RValue text;
        RValue::InitString(&text, name != nullptr ? name : "");
        Array_Append(result, text);
    }
}

void F_Variable_InstanceNamesCount(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    WZObjectBase* target = VariableTarget_Resolve(args, 0, self, other);
    if (target == nullptr)
        result = -1.0;
    else
        result = target->variables != nullptr ? static_cast<double>(target->variables->Used()) : 0.0;
}

// The value is released and left undefined, and its slot is not given back to the value pool: code
// in the statement in progress may still hold the slot's address.
void F_Variable_StructRemove(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    const char* name = WZGS(args, 1);
    WZObjectBase* target = VariableTarget_Resolve(args, 0, self, other);
    const int id = VariableName_IdForRead(name);
    if (target == nullptr || target->variables == nullptr || id < 0)
        return;
    RValue* value = target->variables->Find(id);
    if (value == nullptr)
        return;
    value->FreeOwned();
    value->v64 = 0;
    value->kind = VALUE_UNDEFINED;
    target->variables->Remove(id);
}
