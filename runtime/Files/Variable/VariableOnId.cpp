/*
 * Resolves a target number or value to instances and reads or writes one variable on them. Reads
 * settle on a single object, while writes by room or object index visit a series of instances.
 * Failures travel through two shared records, the pending array-index error and the not-found
 * flag, which lower calls set and the report functions turn into a message and clear. The checked
 * reads therefore clear both before they start, read, and report afterwards.
 */
#include "Files/Variable/VariableOnId.h"

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/Variable/VariableTarget.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
bool IsObjectIndex(int target) { return target >= 0 && target < INSTANCE_OBJECT_LIMIT; }

// Releasing what out holds has to come first, because zeroing v64 would lose the pointer to it.
void SetKind(RValue* out, uint32_t kind)
{
    out->FreeOwned();
    out->v64 = 0;
    out->flags = 0;
    out->kind = kind;
}

// The instance with that id unless it is deleted or destroy-pending (a deactivated one still counts).
CInstance* UsableById(int id)
{
    CInstance* instance = Instance_FindById(id);
    return instance != nullptr && !instance->IsGone() ? instance : nullptr;
}

bool ReadInstance(CInstance* instance, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    return Variable_GetOnObject(Instance_AsObject(instance), id, arrayIndex, out, forWrite, grow);
}

// Into the variable slot itself: no built-in setter, no managed check.
void StoreDirect(CInstance* instance, int id, int arrayIndex, const RValue* value)
{
    WZObjectBase* object = Instance_AsObject(instance);
    // The object stays rooted while the store runs, so a collection during it can't take the
    // object away; the single push is matched by the pop of 1.
    GC_PushTempRoot(object);
    Array_SetValue(object->OwnVariable(id), value, object, arrayIndex);
    GC_PopTempRoots(1);
}

template <typename Visit>
void ForEachLiveInRoom(Visit visit)
{
    if (g_RunRoom == nullptr)
        return;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        // A store may run script code (built-in setters, accessors): take the link first.
        CInstance* next = instance->roomNext;
        if (instance->IsLive())
            visit(instance);
        instance = next;
    }
}

template <typename Visit>
void ForEachLiveInFamily(int objectIndex, Visit visit)
{
    // An index without a definition visits nothing, which lets the checked write go on to its own
    // missing-instance message.
    const CObject* object = Object_GetDefinition(objectIndex);
    if (object == nullptr)
        return;
    for (auto* node = object->familyInstances.First(); node != nullptr; node = node->next) {
        if (node->item != nullptr && node->item->IsLive())
            visit(node->item);
    }
}

// Every entry of the array whose object is the index or a descendant of it, live or not.
template <typename Visit>
void ForEachMatching(const InstanceArray& array, int objectIndex, Visit visit)
{
    for (int position = 0; position < array.Count(); ++position) {
        if (Instance_IsOfObject(array[position], objectIndex))
            visit(array[position]);
    }
}

// Only a checked read's own failure may be reported, never one left over from an earlier access.
void ForgetEarlierFailures()
{
    ArrayIndexError_Clear();
    g_InstanceNotFound = false;
}

template <typename Read>
bool ReadChecked(int target, int id, int arrayIndex, Read read)
{
    // The order matters: a flag cleared after the read would hide its reason, and one not cleared
    // before it could blame an old lookup. The read passed in must not report by itself, or a
    // failure would be raised twice.
    ForgetEarlierFailures();
    if (read())
        return true;
    Variable_ReportGetFailure(target, id, arrayIndex);
    return false;
}

// Used by the fallback message alone; the index and missing-instance messages print the target as
// it was passed. With a self of id 100007, target -1 appears there as 100007, and without an
// instance as self it stays -1.
int ShownTarget(int target)
{
    const WZObjectBase* self = g_VariableInterpreter.self;
    if (target != TARGET_SELF || self == nullptr || self->objectKind != OBJECT_KIND_INSTANCE)
        return target;
    return static_cast<const CInstance*>(self)->id;
}

// The number that stands for an object in messages: an instance's id, else self.
int TargetOfObject(const WZObjectBase* object)
{
    if (object == nullptr || object->objectKind != OBJECT_KIND_INSTANCE)
        return TARGET_SELF;
    return static_cast<const CInstance*>(object)->id;
}

bool ReadObjectIndex(int objectIndex, int id, int arrayIndex, RValue* out, bool forWrite, bool grow, bool quiet)
{
    CInstance* instance = Instance_FirstLiveOfObject(objectIndex);
    if (instance != nullptr)
        return ReadInstance(instance, id, arrayIndex, out, forWrite, grow);
    // No live instance counts as a successful read of nothing for the plain callers, so
    // Variable_GetOnId raises no message. The quiet callers need it as a failure, and the flag
    // tells them why.
    SetKind(out, VALUE_UNSET);
    if (!quiet)
        return true;
    g_InstanceNotFound = true;
    return false;
}
}  // namespace

// ---- Reads ----

bool Variable_GetOnObjectIndex(int objectIndex, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    return ReadObjectIndex(objectIndex, id, arrayIndex, out, forWrite, grow, false);
}

bool Variable_GetOnObjectIndexQuiet(int objectIndex, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    return ReadObjectIndex(objectIndex, id, arrayIndex, out, forWrite, grow, true);
}

bool Variable_GetOnId(int target, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    // Unset is the answer of each path that finds no instance, so it is put in place before the
    // target is looked at.
    SetKind(out, VALUE_UNSET);
    // Tested ahead of the branches because a false from them is reported, while a read of the
    // whole room without a room has to fail silently.
    if (target == TARGET_ALL && g_RunRoom == nullptr)
        return false;
    if (target == TARGET_NOONE) {
        SetKind(out, VALUE_UNDEFINED);
        return true;
    }
    // Stays false for a target that no branch below takes, such as -1 or -8, and so leads to the
    // failure report.
    bool found = false;
    if (target >= INSTANCE_ID_FIRST) {
        CInstance* instance = UsableById(target);
        if (instance == nullptr)
            return true;
        found = ReadInstance(instance, id, arrayIndex, out, forWrite, grow);
    } else if (IsObjectIndex(target)) {
        found = Variable_GetOnObjectIndex(target, id, arrayIndex, out, forWrite, grow);
    } else if (target == TARGET_GLOBAL) {
        found = Variable_GetOnObject(GC_GetGlobalObject(), id, arrayIndex, out, forWrite, grow);
    } else if (target == TARGET_ALL) {
        CInstance* instance = Instance_FirstLiveInRoom();
        found = instance != nullptr && ReadInstance(instance, id, arrayIndex, out, forWrite, grow);
    }
    if (!found)
        Variable_ReportGetFailure(target, id, arrayIndex);
    return found;
}

bool Variable_GetOnIdQuiet(int target, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    // Cleared at the start, so a set flag after the call belongs to this lookup and not to an
    // earlier one.
    g_InstanceNotFound = false;
    SetKind(out, VALUE_UNSET);
    if (IsObjectIndex(target))
        return Variable_GetOnObjectIndexQuiet(target, id, arrayIndex, out, forWrite, grow);
    CInstance* instance = nullptr;
    if (target == TARGET_ALL)
        instance = Instance_FirstLiveInRoom();
    else if (target >= INSTANCE_ID_FIRST)
        instance = UsableById(target);
    // Besides a missing or gone id, this catches the global and no-one targets, which have no
    // branch here although Variable_GetOnId answers them.
    if (instance == nullptr) {
        g_InstanceNotFound = true;
        return false;
    }
    return ReadInstance(instance, id, arrayIndex, out, forWrite, grow);
}

bool Variable_GetOnTarget(const RValue* target, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    if (target->Kind() != VALUE_OBJECT)
        return Variable_GetOnId(target->ToInt32(), id, arrayIndex, out, forWrite, grow);
    if (Variable_GetOnObject(target->pObj, id, arrayIndex, out, forWrite, grow))
        return true;
    if (!Variable_ReportKnownGetFailure(TargetOfObject(target->pObj), id, arrayIndex))
        Error_Raise("Unable to get variable %s from object %p\n", Variable_GetName(id),
            static_cast<void*>(g_VariableInterpreter.self));
    return false;
}

bool Variable_GetOnIdChecked(int target, int variableId, int arrayIndex, RValue* out)
{
    // An object without instances is a failure here, named by the object.
    if (IsObjectIndex(target)) {
        return ReadChecked(target, variableId, arrayIndex,
            [&] { return Variable_GetOnObjectIndexQuiet(target, variableId, arrayIndex, out, false, false); });
    }
    // Variable_GetOnId reports its own failures, so this path only forgets the old ones; going
    // through ReadChecked would raise a second message.
    ForgetEarlierFailures();
    return Variable_GetOnId(target, variableId, arrayIndex, out, false, false);
}

bool Variable_GetOnInstanceChecked(CInstance* instance, int variableId, int arrayIndex, RValue* out)
{
    return ReadChecked(instance->id, variableId, arrayIndex,
        [&] { return ReadInstance(instance, variableId, arrayIndex, out, false, false); });
}

bool Variable_GetOnSlotChecked(
    int target, WZObjectBase* object, RValue* slot, int variableId, int arrayIndex, RValue* out)
{
    return ReadChecked(
        target, variableId, arrayIndex, [&] { return Variable_GetOnSlot(object, slot, arrayIndex, out); });
}

const RValue* Variable_PeekOnSlotChecked(RValue* slot, int arrayIndex)
{
    ForgetEarlierFailures();
    return Variable_PeekOnSlot(slot, arrayIndex);
}

// Kinds that are neither number-like nor an object leave out exactly as it was, not unset.
void Variable_GetOnTargetChecked(const RValue* target, int id, int arrayIndex, RValue* out)
{
    if (JS_IsNumberLike(target->Kind()))
        Variable_GetOnIdChecked(target->ToInt32(), id, arrayIndex, out);
    else if (target->Kind() == VALUE_OBJECT)
        Variable_GetOnObject(target->pObj, id, arrayIndex, out, false, false);
}

// ---- Failure reports ----

bool Variable_ReportKnownGetFailure(int target, int id, int arrayIndex)
{
    if (g_ArrayIndexError.pending) {
        // The record is copied and cleared before the raise, so the message still has its numbers
        // and nothing stays pending whatever the raise does. Index 9 on a three-element array of
        // object 0 gives "Variable Index [9] out of range [3] - 0.", followed by the variable id,
        // once more the id, and 9.
        const ArrayIndexError error = g_ArrayIndexError;
        ArrayIndexError_Clear();
        Error_Raise("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", error.index, error.length, target, id, id,
            arrayIndex);
        return true;
    }
    if (g_InstanceNotFound) {
        g_InstanceNotFound = false;
        Error_Raise("Unable to find any instance for object index '%d' name '%s'", target, Object_NameOrNull(target));
        return true;
    }
    return false;
}

void Variable_ReportGetFailure(int target, int id, int arrayIndex)
{
    if (!Variable_ReportKnownGetFailure(target, id, arrayIndex))
        Error_Raise("Variable Get %d (%d, %d)", ShownTarget(target), id, arrayIndex);
}

// ---- Writes ----

bool Variable_SetOnId(int target, int id, int arrayIndex, const RValue* value)
{
    auto store = [&](CInstance* instance) { StoreDirect(instance, id, arrayIndex, value); };
    if (target == TARGET_ALL) {
        ForEachLiveInRoom(store);
        return true;
    }
    if (target >= INSTANCE_ID_FIRST) {
        if (CInstance* instance = UsableById(target))
            store(instance);
        return true;
    }
    if (IsObjectIndex(target)) {
        // An instance whose object changed in this step may still sit in its old object's list, so
        // the list alone would miss it; the change array supplies it. True is the answer even when
        // neither holds a live instance.
        ForEachLiveInFamily(target, store);
        ForEachMatching(g_Instances.changedObjects, target, [&](CInstance* instance) {
            if (instance->IsLive())
                store(instance);
        });
        return true;
    }
    return false;
}

bool Variable_SetOnIdChecked(int target, int id, int arrayIndex, const RValue* value)
{
    // The two flags answer different questions: found says whether an instance was matched and
    // decides about the message, while result is what the last store returned. A refused store on
    // an existing instance thus gives false without a missing-instance message from here.
    bool result = false;
    bool found = false;
    auto store = [&](CInstance* instance) {
        found = true;
        result = Variable_SetOnObject(Instance_AsObject(instance), id, arrayIndex, value);
    };
    if (target == TARGET_ALL) {
        ForEachLiveInRoom(store);
        // Without a room no instance could have been visited, so the write returns false and
        // raises nothing.
        if (!found && g_RunRoom != nullptr)
            Error_Raise("Unable to find any instance for object index '%d'", target);
    } else if (target >= INSTANCE_ID_FIRST) {
        // The raw lookup is used in place of UsableById to keep two cases apart: an unknown id is
        // reported, while a gone instance is skipped silently with false.
        CInstance* instance = Instance_FindById(target);
        if (instance == nullptr)
            Error_Raise("Unable to find any instance for object index '%d'", target);
        else if (!instance->IsGone())
            store(instance);
    } else if (IsObjectIndex(target)) {
        ForEachLiveInFamily(target, store);
        // A matching instance that waits in one of the arrays but isn't live receives no value,
        // yet it counts as found. That keeps an object from being reported as having no instances
        // while one is still pending.
        auto storeLive = [&](CInstance* instance) {
            if (instance->IsLive())
                store(instance);
            else
                found = true;
        };
        ForEachMatching(g_Instances.changedObjects, target, storeLive);
        ForEachMatching(g_Instances.activationChanges, target, storeLive);
        if (!found)
            Error_Raise(
                "Unable to find any instance for object index '%d' name '%s'", target, Object_NameOrNull(target));
    }
    return result;
}

void Variable_SetOnTarget(const RValue* target, int id, int arrayIndex, const RValue* value)
{
    // The two kinds take different routes: an object value goes through Variable_SetOnObject with
    // its built-in setters and managed checks, a number through the plain slot store. Neither
    // result reaches the caller.
    if (target->Kind() == VALUE_OBJECT)
        Variable_SetOnObject(target->pObj, id, arrayIndex, value);
    else
        Variable_SetOnId(target->ToInt32(), id, arrayIndex, value);
}

bool Variable_SetOnTargetChecked(const RValue* target, int id, int arrayIndex, const RValue* value)
{
    if (JS_IsNumberLike(target->Kind()))
        return Variable_SetOnIdChecked(target->ToInt32(), id, arrayIndex, value);
    if (target->Kind() == VALUE_OBJECT)
        return Variable_SetOnObject(target->pObj, id, arrayIndex, value);
    return false;
}
