/*
 * Turns the arguments of the variable built-ins into what the lookups need: a name becomes an id,
 * and a target argument becomes an object. Ids come from the built-in table first and from the
 * name table second, and the read and write versions keep the same order so that they meet in the
 * same slot. The existence test builds on the read version, and the result helper turns unset into
 * undefined before a script sees it.
 */
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Value/Error.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"
#include "Files/WorldFunction/Function_Variable.h"
#include "Files/WorldFunction/Function_VariableShared.h"

// ---- Names ----

int VariableName_IdForRead(const char* name)
{
    const int builtIn = Variable_BuiltIn_Find(name);
    return builtIn >= 0 ? builtIn : Variable_FindSlot(name);
}

int VariableName_IdForWrite(const char* name)
{
    const int builtIn = Variable_BuiltIn_Find(name);
    return builtIn >= 0 ? builtIn : Variable_FindOrAddSlot(nullptr, name);
}

bool VariableName_IsInstanceBuiltIn(int id) { return id >= 0 && id < Variable_BuiltIn_InstanceCount(); }

bool VariableName_MayWrite(const char* name)
{
    if (std::strncmp(name, "@@", 2) != 0)
        return true;
    Error_Raise("illegal to use internal names (names that start with @@)");
    return false;
}

// ---- Targets ----

WZObjectBase* VariableTarget_Resolve(RValue* args, int index, CInstance* self, CInstance* other)
{
    // An object value is handed back as it is, even when it is null or an instance that is not
    // live, so callers have to test the result.
    if (args[index].Kind() == VALUE_OBJECT)
        return args[index].pObj;
    CInstanceIterator instances(WZGI32(args, index), self, other, false);
    return Instance_AsObject(instances.Current());
}

bool VariableTarget_IsNotLive(WZObjectBase* object)
{
    // The kind is tested first because the cast is valid for instances alone; a struct therefore
    // never counts as not live.
    return object->objectKind == OBJECT_KIND_INSTANCE && !static_cast<CInstance*>(object)->IsLive();
}

// ---- Results ----

void VariableResult_Copy(RValue& result, const RValue& value)
{
    if (value.Kind() != VALUE_UNSET) {
        result = value;
        return;
    }
    // What the result owns is released before its fields are overwritten, since nothing would
    // refer to it afterwards.
    result.FreeOwned();
    result.v64 = 0;
    result.flags = 0;
    result.kind = VALUE_UNDEFINED;
}

// ---- Existence ----

bool Object_HasVariable(WZObjectBase* object, const char* name)
{
    const int id = VariableName_IdForRead(name);
    if (id < 0)
        return false;
    if (object->objectKind == OBJECT_KIND_INSTANCE) {
        RValue value;
        return Variable_GetOnObject(object, id, ARRAY_INDEX_NONE, &value, false, false) && value.Kind() != VALUE_UNSET;
    }
    for (WZObjectBase* link = object; link != nullptr; link = link->prototype) {
        if (link->denseSlots != nullptr || link->FindVariable(id) != nullptr)
            return true;
    }
    return false;
}
