/*
 * Holds the single rollback record, created on first use, and the helpers that change it together
 * with the runtime: the event parameter with its collector root, and managed mode with its
 * collision handling. Going through these helpers keeps each pair in step.
 */
#include "Files/Rollback/Rollback_State.h"

#include "Files/Base/GC.h"
#include "Files/Base/Object.h"
#include "Files/Collision/Collision_Queries.h"
#include "Files/Variable/VariableAccess.h"

RollbackState& Rollback_State()
{
    static RollbackState state;
    return state;
}

void Rollback_SetEventParam(WZObjectBase* param)
{
    RollbackState& state = Rollback_State();
    if (state.eventParam != nullptr)
        GC_RemoveRoot(state.eventParam);
    state.eventParam = param;
    if (param != nullptr)
        GC_AddRoot(param);
}

WZObjectBase* Rollback_NewStruct()
{
    RValue value;
    RValue::SetObject(&value, WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
    Struct_Init(&value);
    return value.pObj;
}

void Rollback_SetManagedMode(bool on)
{
    g_ManagedObjectChecks.enabled = on;
    if (on)
        Collision_ExcludeManagedInstances();
    else
        Collision_IncludeManagedInstances();
}
