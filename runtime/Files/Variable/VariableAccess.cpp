/*
 * Reads and writes variables by id on objects, on slots the caller already holds, and on the
 * global object. An object access tries the instance built-ins first, then the object's own
 * variable, then what it inherits; what is left goes to Array_GetValue or Array_SetValue, which
 * handle indexing and accessors. Object and slot writes pass the managed-object check before
 * anything is stored. While a read runs, g_VariableScope names the object whose variable is being
 * read. The globals also have a flag table, saved and loaded together with their values.
 */
#include "Files/Variable/VariableAccess.h"

#include <algorithm>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

WZObjectBase* g_VariableScope = nullptr;
VariableInterpreterContext g_VariableInterpreter;
ManagedObjectChecks g_ManagedObjectChecks;

namespace {
constexpr int GLOBAL_FLAG_COUNT = 10000;

// The table is built on first use and starts empty. Until Variable_Global_Init or a load fills it,
// flag queries answer 0.
std::vector<uint8_t>& GlobalFlags()
{
    static std::vector<uint8_t> flags;
    return flags;
}

// Built-in ids are 0 up to the instance count, and they mean built-ins on instances only. With one
// built-in recorded, id 0 on an instance is that property, while id 0 on a struct is an ordinary
// variable.
bool IsInstanceBuiltIn(const WZObjectBase* object, int id)
{
    return object->objectKind == OBJECT_KIND_INSTANCE && id >= 0 && id < Variable_BuiltIn_InstanceCount();
}

bool IsAccessorObject(const RValue* value)
{
    return value->Kind() == VALUE_OBJECT && value->pObj != nullptr && value->pObj->objectKind == OBJECT_KIND_PROPERTY;
}

// Replaces whatever the variable holds with a new array; the old content is released, not
// converted. The barrier comes after the store and tells the collector that owner now refers to
// the array.
void MakeEmptyArray(WZObjectBase* owner, RValue* variable)
{
    RefDynamicArrayOfRValue* array = Array_Create();
    variable->FreeOwned();
    variable->pRefArray = array;
    variable->kind = VALUE_ARRAY;
    GC_WriteBarrier(owner, array);
}

// Restores the variable scope on every exit.
struct ScopeGuard {
    // Captured when the guard is constructed, so the guard has to be declared before the scope is
    // changed.
    WZObjectBase* saved = g_VariableScope;
    ~ScopeGuard() { g_VariableScope = saved; }
};

const char* VariableName(const WZObjectBase* object, int id)
{
    return IsInstanceBuiltIn(object, id) ? Variable_BuiltIn_GetName(id) : Variable_GetName(id);
}

// Falls back to a literal so that the %s in the error texts never receives a null pointer.
const char* DefinitionName(const CInstance* instance)
{
    return instance->object != nullptr && instance->object->name != nullptr ? instance->object->name : "(null)";
}

// Reports and answers true when the managed-object checks refuse the write.
bool ManagedWriteRefused(WZObjectBase* object, int id, const RValue* value)
{
    // Requires a non-null object. Structs and other kinds are never refused, nor are instances
    // whose definition lacks the managed flag.
    if (!g_ManagedObjectChecks.enabled || object->objectKind != OBJECT_KIND_INSTANCE)
        return false;
    const CInstance* instance = static_cast<CInstance*>(object);
    if (instance->object == nullptr || (instance->object->flags & OBJECT_FLAG_MANAGED) == 0)
        return false;
    // The lock is tested before the value, so under it even a plain number is refused.
    if (g_RunFrames.managedLockCount > 0) {
        Error_Raise("Writing to variable '%s' in managed object '%s' which is read-only. %s", VariableName(object, id),
            DefinitionName(instance), g_ManagedObjectChecks.reason);
        return true;
    }
    // Without the lock only instance references matter. An id that finds no instance passes, as
    // does a reference to a managed instance.
    if (value->Kind() != VALUE_REF)
        return false;
    const CInstance* referenced = Instance_FindById(value->v32);
    if (referenced == nullptr || (referenced->flags & INSTANCE_FLAG_MANAGED) != 0)
        return false;
    Error_Raise("Writing reference to unmanaged object '%s' to variable '%s' in managed object '%s'.",
        DefinitionName(referenced), VariableName(object, id), DefinitionName(instance));
    return true;
}

// Leaves out's flags as they are; only the owned reference, the payload bits and the kind are
// reset.
void SetUnset(RValue* out)
{
    out->FreeOwned();
    out->v64 = 0;
    out->kind = VALUE_UNSET;
}
}  // namespace

RValue* Variable_FindOwn(WZObjectBase* object, int id)
{
    // For dense slots, lying within the capacity is the whole test: with a capacity of 8, ids 0 to
    // 7 yield a slot whatever it contains, and id 8 yields null without a look at the map.
    if (object->denseSlots != nullptr)
        return id >= 0 && static_cast<uint32_t>(id) < object->denseCapacity ? &object->denseSlots[id] : nullptr;
    return object->FindVariable(id);
}

namespace {
// The read of a variable that is no built-in property: out of line, so that a built-in's read goes
// to its getter with no frame of this one's size around it.
[[gnu::noinline]] bool GetOwnOrInherited(
    WZObjectBase* object, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    ScopeGuard scope;
    g_VariableScope = object;
    RValue* variable = Variable_FindOwn(object, id);
    if (variable == nullptr) {
        // The statics stand in only for an object that has no prototype at all; they are not
        // appended to the end of a prototype chain.
        WZObjectBase* chain = object->prototype != nullptr ? object->prototype : g_VariableInterpreter.statics;
        for (WZObjectBase* link = chain; link != nullptr; link = link->prototype) {
            RValue* inherited = Variable_FindOwn(link, id);
            if (inherited != nullptr) {
                // The scope moves to the link that holds the variable, while the original object
                // is still passed on as the one being accessed.
                g_VariableScope = link;
                return Array_GetValue(out, inherited, object, arrayIndex, forWrite, grow);
            }
        }
        // A plain read must not create anything. Out is still unset here because the caller reset
        // it.
        if (!forWrite)
            return false;
        variable = object->GetOwnVarRef(id);
        MakeEmptyArray(object, variable);
    }
    // A whole value that owns nothing (a number, a bool, undefined) is no array nor accessor: a copy.
    if (arrayIndex == ARRAY_INDEX_NONE && !variable->OwnsReference()) {
        *out = *variable;
        return true;
    }
    return Array_GetValue(out, variable, object, arrayIndex, forWrite, grow);
}

// An out that owns something is released first, out of line: every way through the read then ends
// in a call that returns its answer, so the common read keeps no frame of its own.
[[gnu::noinline]] bool GetReleasingFirst(
    WZObjectBase* object, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    // After this, out owns nothing, so the call back into Variable_GetOnObject takes the ordinary
    // path and cannot come here a second time.
    SetUnset(out);
    return Variable_GetOnObject(object, id, arrayIndex, out, forWrite, grow);
}
}  // namespace

bool Variable_GetOnObject(WZObjectBase* object, int id, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    if (out->OwnsReference()) [[unlikely]]
        return GetReleasingFirst(object, id, arrayIndex, out, forWrite, grow);
    // Nothing is left to release at this point, but kind and bits are still cleared, so that a
    // null object or a missing variable leaves out unset.
    SetUnset(out);
    if (object == nullptr)
        return false;
    if (IsInstanceBuiltIn(object, id))
        return Variable_BuiltIn_InstanceEntry(id).getter(Object_AsInstance(object), arrayIndex, out);
    return GetOwnOrInherited(object, id, arrayIndex, out, forWrite, grow);
}

bool Variable_GetOnSlot(WZObjectBase* object, RValue* slot, int arrayIndex, RValue* out)
{
    // Out must not be the slot being read, as its value would be gone before the read.
    SetUnset(out);
    ScopeGuard scope;
    g_VariableScope = object;
    return Array_GetValue(out, slot, object, arrayIndex, false, false);
}

// The result points into the slot or its array, so it is good only until either is changed.
// Nothing is copied and no reference is taken.
const RValue* Variable_PeekOnSlot(RValue* slot, int arrayIndex)
{
    RefDynamicArrayOfRValue* array = slot->Kind() == VALUE_ARRAY ? slot->pRefArray : nullptr;
    if (arrayIndex == ARRAY_INDEX_NONE) {
        if (array != nullptr)
            Array_SetDefaultOwner(array);
        return IsAccessorObject(slot) ? nullptr : slot;
    }
    // The unsigned comparison rejects negative indexes too: -1 becomes 4294967295, which is not
    // below any array length.
    if (array == nullptr || static_cast<uint32_t>(arrayIndex) >= static_cast<uint32_t>(array->length))
        return nullptr;
    Array_SetDefaultOwner(array);
    const RValue* element = &array->items[arrayIndex];
    return IsAccessorObject(element) ? nullptr : element;
}

bool Variable_SetOnObject(WZObjectBase* object, int id, int arrayIndex, const RValue* value)
{
    if (object == nullptr)
        return false;
    // Comes before the built-in branch so that built-in properties of managed instances are
    // guarded as well.
    if (ManagedWriteRefused(object, id, value))
        return true;
    if (IsInstanceBuiltIn(object, id)) {
        const BuiltInVariable& entry = Variable_BuiltIn_InstanceEntry(id);
        if (entry.canSet)
            return entry.setter(Object_AsInstance(object), arrayIndex, const_cast<RValue*>(value));
        Error_Raise("unable to set built in variable %s\n", Variable_BuiltIn_GetName(id));
        return false;
    }
    // Keeps the object reachable while the store runs, since creating a variable or running a
    // setter may allocate. The pop below must match this push, so a new early return in between
    // would have to pop as well.
    GC_PushTempRoot(object);
    RValue* variable = Variable_FindOwn(object, id);
    if (variable == nullptr && object->prototype != nullptr) {
        RValue* inherited = Variable_FindOwn(object->prototype, id);
        // An inherited variable takes the write only if it is an accessor. A plain one is
        // shadowed: writing 9 to a child whose prototype holds 4 gives the child its own 9 and
        // leaves the 4 alone.
        if (inherited != nullptr && IsAccessorObject(inherited))
            variable = inherited;
    }
    if (variable == nullptr)
        variable = object->OwnVariable(id);
    Array_SetValue(variable, value, object, arrayIndex);
    GC_PopTempRoots(1);
    return true;
}

void Variable_SetOnSlot(WZObjectBase* object, RValue* slot, int id, int arrayIndex, const RValue* value)
{
    // The id serves this check and its messages; the store itself uses the slot.
    if (ManagedWriteRefused(object, id, value))
        return;
    GC_PushTempRoot(object);
    Array_SetValue(slot, value, object, arrayIndex);
    GC_PopTempRoots(1);
}

// ---- Globals ----

bool Variable_Global_Get(int slot, int arrayIndex, RValue* out, bool forWrite, bool grow)
{
    // With no global object, no slots or a negative slot the answer is false and out is left
    // untouched.
    WZObjectBase* global = GC_GetGlobalObject();
    if (global == nullptr || global->slotCount == 0 || slot < 0)
        return false;
    RValue* variable = global->OwnVariable(slot);
    // A write access turns any non-array into an empty array, so a global holding 5 loses the 5.
    if (forWrite && variable->Kind() != VALUE_ARRAY)
        MakeEmptyArray(global, variable);
    g_VariableScope = global;
    const bool found = Array_GetValue(out, variable, global, arrayIndex, forWrite, grow);
    g_VariableScope = nullptr;
    int function = -1;
    // A global that reads as unset but shares its name with a function yields a method for that
    // function, so function names can be used as values.
    if (out->Kind() == VALUE_UNSET && Function_Find(Variable_GetName(slot), &function)) {
        Method_FromFunctionIndex(nullptr, nullptr, out, function);
        return true;
    }
    return found;
}

void Variable_Global_Set(int slot, int arrayIndex, const RValue* value)
{
    WZObjectBase* global = GC_GetGlobalObject();
    if (global == nullptr || global->slotCount == 0 || slot < 0)
        return;
    GC_PushTempRoot(global);
    RValue* variable = global->OwnVariable(slot);
    // Both are taken before the store, which may change the kind and the flags.
    const bool wasUnset = variable->Kind() == VALUE_UNSET;
    const uint32_t flags = variable->flags;
    Array_SetValue(variable, value, global, arrayIndex);
    // The first store into an unset global gives it flags 7. Later stores put back the flags it
    // had, so those of the assigned value do not stick.
    variable->flags = wasUnset ? 7u : flags;
    GC_PopTempRoots(1);
}

void Variable_Global_Init() { GlobalFlags().assign(GLOBAL_FLAG_COUNT, 0); }

uint8_t Variable_Global_GetFlag(int id)
{
    const std::vector<uint8_t>& flags = GlobalFlags();
    const int position = id - VARIABLE_USER_SLOT_BASE;
    // Ids below the user base or past the table answer 0. After Variable_Global_Init the last
    // position with a flag is 9999.
    return position >= 0 && static_cast<size_t>(position) < flags.size() ? flags[static_cast<size_t>(position)] : 0;
}

// The order written here is the format that Variable_Global_Load reads back, so the two must
// change together.
void Variable_Global_Save(IBuffer* buffer)
{
    WZObjectBase* global = GC_GetGlobalObject();
    const int count = global != nullptr ? static_cast<int>(global->slotCount) : 0;
    buffer->Write(buffer_s32, RValue(static_cast<double>(count)));
    for (int slot = 0; slot < count; ++slot)
        RValue::Serialise(global->OwnVariable(slot), buffer);
    const std::vector<uint8_t>& flags = GlobalFlags();
    buffer->Write(buffer_s32, RValue(static_cast<double>(flags.size())));
    for (uint8_t flag : flags)
        buffer->Write(buffer_s32, RValue(static_cast<double>(flag)));
}

bool Variable_Global_Load(IBuffer* buffer)
{
    WZObjectBase* global = GC_GetGlobalObject();
    const int current = global != nullptr ? static_cast<int>(global->slotCount) : 0;
    RValue count;
    buffer->Read(buffer_s32, &count);
    // Checked before the first value is read, so a mismatch leaves the globals and the flags as
    // they were.
    if (count.ToInt32() != current) {
        Error_Raise("Save game format has changed");
        return false;
    }
    for (int slot = 0; slot < current; ++slot)
        RValue::Deserialise(global->OwnVariable(slot), buffer);
    RValue length;
    buffer->Read(buffer_s32, &length);
    // Each flag takes four bytes: a count the rest of the buffer cannot hold is not believed.
    const int flagCount = std::clamp(length.ToInt32(), 0, std::max(0, (buffer->size - buffer->position) / 4));
    std::vector<uint8_t>& flags = GlobalFlags();
    flags.assign(static_cast<size_t>(flagCount), 0);
    for (uint8_t& flag : flags) {
        RValue stored;
        buffer->Read(buffer_s32, &stored);
        // Reduces whatever was stored to 0 or 1.
        flag = stored.ToBool() ? 1 : 0;
    }
    return true;
}

void Variable_FreeTables()
{
    Variable_BuiltIn_ClearTable();
    GlobalFlags().clear();
}
