#include "Files/WorldFunction/Function_Variable.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableNames.h"
#include "Files/WorldFunction/Function_VariableShared.h"

namespace {

// A numeric target answers for the first of its live instances that has the variable.
bool TargetHasVariable(RValue* args, CInstance* self, CInstance* other, const char* name)
{
    if (args[0].Kind() == VALUE_OBJECT)
        return args[0].pObj != nullptr && Object_HasVariable(args[0].pObj, name);
    for (CInstanceIterator instances(WZGI32(args, 0), self, other, false); instances.Current() != nullptr;
         instances.Next()) {
        WZObjectBase* object = Instance_AsObject(instances.Current());
        if (!VariableTarget_IsNotLive(object) && Object_HasVariable(object, name))
            return true;
    }
    return false;
}

// The target of a write and the id of its name (registered when new); null after the reserved-name
// error or without a target, and then nothing is written.
WZObjectBase* WriteTarget(CInstance* self, CInstance* other, RValue* args, int* id)
{
    const char* name = WZGS(args, 1);
    if (!VariableName_MayWrite(name))
        return nullptr;
    WZObjectBase* target = VariableTarget_Resolve(args, 0, self, other);
    if (target != nullptr)
        *id = VariableName_IdForWrite(name);
    return target;
}

// The write of set_pre and set_post, keeping the value the variable had. A user variable of an object
// other than the global object is written into the object's own slot; built-in variables and the
// global object go through the variable access layer.
void WriteKeepingPrevious(WZObjectBase* target, int id, const RValue* value, RValue* previous)
{
    if (id < VARIABLE_USER_SLOT_BASE || target == GC_GetGlobalObject()) {
        Variable_GetOnObject(target, id, ARRAY_INDEX_NONE, previous, false, false);
        Variable_SetOnObject(target, id, ARRAY_INDEX_NONE, value);
        return;
    }
    GC_PushTempRoot(target);
    RValue* slot = target->GetOwnVarRef(id);
    *previous = *slot;
    Array_SetValue(slot, value, target, ARRAY_INDEX_NONE);
    GC_PopTempRoots(1);
}

enum class SetResult { NewValue, PreviousValue };

void SetKeepingResult(RValue& result, CInstance* self, CInstance* other, RValue* args, SetResult kept)
{
    int id = -1;
    WZObjectBase* target = WriteTarget(self, other, args, &id);
    if (target == nullptr)
        return;
    RValue previous;
    WriteKeepingPrevious(target, id, &args[2], &previous);
    VariableResult_Copy(result, kept == SetResult::NewValue ? args[2] : previous);
}

}  // namespace

void F_Variable_InstanceExists(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const char* name = WZGS(args, 1);
    result = TargetHasVariable(args, self, other, name);
}

void F_Variable_InstanceGet(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const char* name = WZGS(args, 1);
    WZObjectBase* target = VariableTarget_Resolve(args, 0, self, other);
    const int id = VariableName_IdForRead(name);
    if (target == nullptr || id < 0)
        return;
    RValue value;
    if (Variable_GetOnObject(target, id, ARRAY_INDEX_NONE, &value, false, false))
        VariableResult_Copy(result, value);
}

void F_Variable_InstanceSet(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    int id = -1;
    if (WZObjectBase* target = WriteTarget(self, other, args, &id))
        Variable_SetOnObject(target, id, ARRAY_INDEX_NONE, &args[2]);
}

void F_Variable_StructSetPre(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetKeepingResult(result, self, other, args, SetResult::NewValue);
}

void F_Variable_StructSetPost(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetKeepingResult(result, self, other, args, SetResult::PreviousValue);
}

void Variable_RegisterFunctions()
{
#define VARIABLE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    VARIABLE_BUILTINS(VARIABLE_REGISTER_BUILTIN)
#undef VARIABLE_REGISTER_BUILTIN
}
