// The variable instructions: "push" in every scope, "push.l", "push.g", "push.b", "push.i" and "pop".
//
// Variable reference operand: bits 0-26 id; 28 read for writing (stores: clear flag bit 1 first);
// 29 scope in the immediate (else popped); 30 scope + 100000; 31 clear: an index is popped (reads
// with bits 31 and 28 set pop one too and may grow the array). Stack order, top first: the index,
// the scope, then for stores the value.

#include <cstdio>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Services/CodeServices.h"
#include "Files/VM/VM_Methods.h"
#include "Files/VM/VM_Operands.h"
#include "Files/VM/VM_Scopes.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/String.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

struct VariableRef {
    int32_t id = 0;
    int32_t index = ARRAY_INDEX_NONE;
    int32_t scope = 0;
    bool forWrite = false;
    bool grow = false;
    bool clearFlag = false;
};

// Takes the index and the scope off the stack as the operand says; answers the stack pointer past them.
uint8_t* DecodeRef(uint32_t word, uint32_t operand, uint8_t* sp, bool isRead, VariableRef& ref)
{
    ref.id = static_cast<int32_t>(operand & 0x07FFFFFF);
    const bool bit28 = (operand & 0x10000000u) != 0;
    const bool noIndex = (operand & 0x80000000u) != 0;
    ref.forWrite = isRead && bit28;
    ref.clearFlag = !isRead && bit28;
    ref.grow = isRead && noIndex && bit28;
    if (!noIndex || ref.grow) {
        ref.index = VM_Read<int32_t>(sp);
        sp += 4;
    }
    if ((operand & 0x20000000u) != 0) {
        ref.scope = VM_Immediate(word);
    } else {
        ref.scope = VM_Read<int32_t>(sp);
        sp += 4;
    }
    if ((operand & 0x40000000u) != 0)
        ref.scope += 100000;
    return sp;
}

WZObjectBase* SelfOf(VMExec* run, int scope) { return scope == VM_SCOPE_OTHER ? run->other : run->self; }

const char* TargetName(VMExec* run, int scope) { return g_CodeServices.targetName(scope, run->self, run->other); }

// A local's slot: the dense entry or the map's, null when the local has none.
RValue* LocalSlot(WZObjectBase* locals, int id)
{
    if (locals == nullptr)
        return nullptr;
    if (locals->denseSlots != nullptr && id >= 0 && static_cast<uint32_t>(id) < locals->denseCapacity)
        return &locals->denseSlots[id];
    return locals->FindVariable(id);
}

void MakeEmptyArray(WZObjectBase* owner, RValue* slot)
{
    RefDynamicArrayOfRValue* array = Array_Create();
    slot->FreeOwned();
    slot->pRefArray = array;
    slot->flags = 0;
    slot->kind = VALUE_ARRAY;
    GC_WriteBarrier(owner, array);
}

bool ReadLocal(VMExec* run, const VariableRef& ref, RValue* out)
{
    WZObjectBase* locals = VM_Locals(run);
    RValue* slot = LocalSlot(locals, ref.id);
    if (slot == nullptr)
        return false;
    if (ref.forWrite && slot->Kind() != VALUE_ARRAY)
        MakeEmptyArray(locals, slot);
    const ArrayOwnerToken saved = g_CurrentArrayOwner;
    Array_SetCurrentOwner(reinterpret_cast<ArrayOwnerToken>(locals));
    const bool found = Array_GetValue(out, slot, locals, ref.index, ref.forWrite, ref.grow);
    Array_SetCurrentOwner(saved);
    return found;
}

// The argument an "argument" or "argumentN" id names; F is the first global built-in's id.
bool ArgumentTarget(VMExec* run, const VariableRef& ref, int32_t* number, int32_t* element)
{
    const int first = Variable_BuiltIn_InstanceCount();
    if (ref.id == first + 1) {
        *number = ref.index;
        *element = ARRAY_INDEX_NONE;
        return true;
    }
    if (ref.id >= first + 2 && ref.id < first + 18) {
        *number = ref.id - first - 2;
        *element = ref.index;
        return true;
    }
    (void)run;
    return false;
}

// The object an instance value on the stack names; null (after reporting) when none.
WZObjectBase* InstanceOfValue(VMExec* run, const RValue* value, const VariableRef& ref, bool* quietlyNothing)
{
    switch (value->Kind()) {
    case VALUE_PTR:
    case VALUE_OBJECT:
        return value->pObj;
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
        if (g_VMBadReferencesIgnored) {
            *quietlyNothing = true;
            return nullptr;
        }
        if (value->Kind() == VALUE_UNSET) {
            char text[2048];
            std::snprintf(text, sizeof text, "Variable %s.%s(%d, %d) cannot be resolved.", "<unknown_object>",
                Variable_GetName(ref.id), ref.id, ref.index);
            ReferenceError_Throw(text);
        } else {
            Error_Raise("Variable %s.%s(%d, %d) cannot be resolved.", "<unknown_object>", Variable_GetName(ref.id),
                ref.id, ref.index);
        }
        *quietlyNothing = true;
        return nullptr;
    default: {
        const int32_t target = value->ToInt32();
        WZObjectBase* object = g_CodeServices.instanceByTarget(run->self, run->other, target);
        if (object == nullptr)
            Error_Raise(value->Kind() == VALUE_REAL || value->Kind() == VALUE_INT32 || value->Kind() == VALUE_INT64
                        || value->Kind() == VALUE_BOOL || value->Kind() == VALUE_REF || value->Kind() == VALUE_STRING
                    ? "Unable to find instance for object index %d"
                    : "Unable to get object for index %d\n",
                target);
        return object;
    }
    }
}

// ---- Reads ----

bool ReadVariable(VMExec* run, const VariableRef& ref, uint8_t* keyOrInstance, RValue* out, bool* quiet)
{
    const bool forWrite = ref.forWrite;
    switch (ref.scope) {
    case VM_SCOPE_SELF:
    case VM_SCOPE_OTHER:
        return g_CodeServices.variableGet(SelfOf(run, ref.scope), ref.id, ref.index, out, forWrite, ref.grow);
    case VM_SCOPE_GLOBAL:
        return g_CodeServices.globalGet(ref.id, ref.index, out, forWrite, ref.grow);
    case VM_SCOPE_BUILTIN:
        if (g_CodeServices.isGlobalVariable(ref.id))
            return g_CodeServices.globalGet(ref.id, ref.index, out, forWrite, ref.grow);
        if (ref.id < Variable_BuiltIn_InstanceCount() || ref.id > 9999)
            return g_CodeServices.variableGet(run->self, ref.id, ref.index, out, forWrite, ref.grow);
        return Variable_BuiltIn_Get(Object_AsInstance(run->self), ref.id, ref.index, out);
    case VM_SCOPE_LOCAL:
        return ReadLocal(run, ref, out);
    case VM_SCOPE_LOCAL_OR_SELF:
        if (ref.id >= 100000 && VM_Locals(run) != nullptr && ReadLocal(run, ref, out))
            return true;
        return g_CodeServices.variableGet(run->self, ref.id, ref.index, out, forWrite, ref.grow);
    case VM_SCOPE_STACK_INSTANCE: {
        WZObjectBase* instance = InstanceOfValue(run, VM_ValueAt(keyOrInstance), ref, quiet);
        if (instance == nullptr)
            return *quiet;
        return g_CodeServices.variableGet(instance, ref.id, ref.index, out, forWrite, ref.grow);
    }
    case VM_SCOPE_UNSET:
        return true;
    case VM_SCOPE_ENCLOSING_ARGUMENT: {
        bool pastOutermost = false;
        const RValue* argument = VM_EnclosingArgument(run, ref.id, &pastOutermost);
        if (argument != nullptr) {
            *out = *argument;
            return true;
        }
        // The running call's own argument past its count reads as undefined, as "argumentN" does.
        if (((ref.id >> 8) & 0xFF) != 0)
            return false;
        out->kind = VALUE_UNDEFINED;
        return true;
    }
    case VM_SCOPE_ARGUMENT: {
        int32_t number = 0;
        int32_t element = ARRAY_INDEX_NONE;
        if (!ArgumentTarget(run, ref, &number, &element))
            return false;
        if (number < 0 || number >= run->argCount) {
            out->kind = VALUE_UNDEFINED;
            return true;
        }
        return Array_GetValue(out, &run->args[number], run->self, element, false, false);
    }
    case VM_SCOPE_STATIC: {
        WZObjectBase* statics = VM_Statics(run);
        return statics != nullptr && g_CodeServices.variableGet(statics, ref.id, ref.index, out, forWrite, ref.grow);
    }
    case VM_SCOPE_NOONE:
        return false;
    default:
        if (ref.scope < 0 && ref.scope != VM_SCOPE_ALL)
            return false;
        return g_CodeServices.targetGet(ref.scope, ref.id, ref.index, out, forWrite, ref.grow);
    }
}

void ReportReadFailure(VMExec* run, const VariableRef& ref)
{
    if (g_ArrayIndexError.pending) {
        VM_RaiseError(run, "Push :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
            g_ArrayIndexError.index, g_ArrayIndexError.length, ref.scope, Variable_GetName(ref.id), ref.id, ref.index);
        ArrayIndexError_Clear();
    } else if (ref.scope == VM_SCOPE_NOONE || g_CodeServices.instanceNotFound()) {
        const char* name = g_CodeServices.objectName(ref.scope);
        VM_RaiseError(run, "Unable to find any instance for object index '%d' name '%s'", ref.scope,
            name != nullptr ? name : "<undefined>");
    } else {
        VM_RaiseError(run, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", ref.scope, Variable_GetName(ref.id),
            ref.id, ref.index);
    }
}

// ---- Stores ----

// The value a "pop" stores, from a slot of the stored type; false for a type it cannot store.
bool StoredValue(uint32_t type, bool referenceFirst, uint8_t* at, RValue* value, bool* deleting)
{
    switch (type) {
    case VM_DOUBLE:
        *value = VM_Read<double>(at);
        return true;
    case VM_INT:
        *value = static_cast<double>(VM_Read<int32_t>(at));
        return true;
    case VM_LONG:
        if (referenceFirst)
            *value = VM_Read<int64_t>(at);
        else
            *value = static_cast<double>(VM_Read<int64_t>(at));
        return true;
    case VM_BOOL:
        *value = VM_Read<int32_t>(at) != 0;
        return true;
    case VM_VAR:
        std::memcpy(static_cast<void*>(value), at, sizeof(RValue));
        return true;
    case VM_STRING:
        value->FreeOwned();
        value->pRefString = VM_Read<RefCountedString*>(at);
        value->flags = 0;
        value->kind = value->pRefString != nullptr ? VALUE_STRING : VALUE_UNDEFINED;
        if (value->pRefString == nullptr)
            value->v64 = 0;
        return true;
    case VM_DELETE:
        if (!referenceFirst)
            return false;
        *deleting = true;
        return true;
    case VM_UNSET:
        return referenceFirst;
    default:
        return false;
    }
}

bool StoreToInstanceValue(VMExec* run, const RValue* instanceValue, const VariableRef& ref, const RValue* value)
{
    switch (instanceValue->Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
    case VALUE_REF:
        return g_CodeServices.targetSet(instanceValue->ToInt32(), ref.id, ref.index, value);
    case VALUE_PTR:
    case VALUE_OBJECT:
        return g_CodeServices.variableSet(instanceValue->pObj, ref.id, ref.index, value);
    default:
        if (!g_VMBadReferencesIgnored)
            Error_Raise("Variable %s.%s(%d, %d) cannot be resolved.", TargetName(run, ref.scope),
                Variable_GetName(ref.id), ref.id, ref.index);
        return true;
    }
}

// A store into a variable of the locals object or the static struct; nothing without one.
void StoreInto(WZObjectBase* holder, const VariableRef& ref, const RValue* value)
{
    if (holder == nullptr)
        return;
    RValue* slot = holder->OwnVariable(ref.id);
    GC_PushTempRoot(holder);
    Array_SetValue(slot, value, holder, ref.index);
    GC_PopTempRoots(1);
}

// Answers false when the store failed (reported by the caller).
bool Store(VMExec* run, const VariableRef& ref, const RValue* value, uint8_t* instanceAt)
{
    switch (ref.scope) {
    case VM_SCOPE_SELF:
    case VM_SCOPE_OTHER:
        return g_CodeServices.variableSet(SelfOf(run, ref.scope), ref.id, ref.index, value);
    case VM_SCOPE_GLOBAL:
        g_CodeServices.globalSet(ref.id, ref.index, value);
        return true;
    case VM_SCOPE_LOCAL_OR_SELF:
        if (g_CodeServices.isGlobalVariable(ref.id)) {
            g_CodeServices.globalSet(ref.id, ref.index, value);
            return true;
        }
        return g_CodeServices.variableSet(run->self, ref.id, ref.index, value);
    case VM_SCOPE_BUILTIN: {
        if (g_CodeServices.isGlobalVariable(ref.id)) {
            g_CodeServices.globalSet(ref.id, ref.index, value);
            return true;
        }
        if (ref.id < Variable_BuiltIn_InstanceCount() || ref.id > 9999)
            return g_CodeServices.variableSet(run->self, ref.id, ref.index, value);
        const BuiltInVariable* entry = Variable_BuiltIn_Entry(ref.id);
        if (entry == nullptr || !entry->canSet) {
            Error_Raise("unable to set built in variable %s\n", Variable_BuiltIn_GetName(ref.id));
            return true;
        }
        RValue copy(*value);
        return Variable_BuiltIn_Set(Object_AsInstance(run->self), ref.id, ref.index, &copy);
    }
    case VM_SCOPE_LOCAL:
        StoreInto(VM_Locals(run), ref, value);
        return true;
    case VM_SCOPE_STATIC:
        StoreInto(VM_Statics(run), ref, value);
        return true;
    case VM_SCOPE_ARGUMENT: {
        int32_t number = 0;
        int32_t element = ARRAY_INDEX_NONE;
        if (!ArgumentTarget(run, ref, &number, &element) || number < 0 || number >= run->argCount)
            return false;
        Array_SetValue(&run->args[number], value, run->self, element);
        return true;
    }
    case VM_SCOPE_ENCLOSING_ARGUMENT: {
        bool pastOutermost = false;
        RValue* argument = VM_EnclosingArgument(run, ref.id, &pastOutermost);
        if (pastOutermost) {
            VM_RaiseError(
                run, "Unable to find any instance for argument scope '%d / %d'", ref.id & 0xFF, (ref.id >> 8) & 0xFF);
            return true;
        }
        if (argument == nullptr)
            return false;
        *argument = *value;
        return true;
    }
    case VM_SCOPE_STACK_INSTANCE:
        return StoreToInstanceValue(run, VM_ValueAt(instanceAt), ref, value);
    default:
        if (ref.scope >= 0)
            return g_CodeServices.targetSet(ref.scope, ref.id, ref.index, value);
        VM_RaiseError(run, "Pop :: Execution Error - Variable references invalid object (%d).%s", ref.scope,
            Variable_GetName(ref.id));
        return true;
    }
}

void ReportStoreFailure(VMExec* run, const VariableRef& ref)
{
    if (g_ArrayIndexError.pending) {
        VM_RaiseError(run, "Pop :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
            g_ArrayIndexError.index, g_ArrayIndexError.length, ref.scope, Variable_GetName(ref.id), ref.id, ref.index);
        ArrayIndexError_Clear();
        return;
    }
    VM_RaiseError(
        run, "Pop :: Execution Error - Variable set failed %s - read only variable?", Variable_GetName(ref.id));
}

// Rotation form of "pop" (first type ".e").
uint8_t* Rotate(uint32_t word, uint8_t* sp)
{
    const uint32_t type = VM_SecondType(word);
    const int32_t held = type == VM_VAR                               ? 16
        : type > 6                                                    ? 0
        : (type == VM_DOUBLE || type == VM_LONG || type == VM_STRING) ? 8
                                                                      : 4;
    const int32_t distance = static_cast<int8_t>(word & 0xFF) * 4;
    uint8_t saved[16];
    std::memcpy(saved, sp, static_cast<size_t>(held));
    if (distance > held)
        std::memmove(sp, sp + held, static_cast<size_t>(distance - held));
    if (distance >= held)
        std::memcpy(sp + distance - held, saved, static_cast<size_t>(held));
    return sp + static_cast<int8_t>((word >> 8) & 0xFF) * 4;
}

}  // namespace

// ---- Handlers ----

uint8_t* DoPush(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    switch (VM_FirstType(word)) {
    case VM_DOUBLE:
    case VM_LONG:
        sp -= 8;
        std::memcpy(sp, operand, 8);
        return sp;
    case VM_FLOAT:
    case VM_INT:
    case VM_BOOL:
        sp -= 4;
        std::memcpy(sp, operand, 4);
        return sp;
    case VM_EMPTY:
        sp -= 4;
        VM_Write<int32_t>(sp, VM_Immediate(word));
        return sp;
    case VM_STRING:
    case VM_DEBUG_STRING: {
        const int32_t index = VM_Read<int32_t>(operand);
        const char* text = VM_FirstType(word) == VM_STRING ? VM_String(index) : VM_DebugString(index);
        sp -= 8;
        VM_Write(sp, text != nullptr ? new RefCountedString(text) : nullptr);
        return sp;
    }
    case VM_VAR:
        break;
    default:
        return sp;
    }
    VariableRef ref;
    uint8_t* rest = DecodeRef(word, VM_Read<uint32_t>(operand), sp, true, ref);
    uint8_t* slot = nullptr;
    uint8_t* extra = rest;
    if (ref.scope == VM_SCOPE_STACK_INSTANCE) {
        slot = rest;
    } else if (ref.scope == VM_SCOPE_OBJECT_KEY) {
        slot = rest + 16;
    } else {
        slot = rest - 16;
    }
    RValue read;
    read.kind = VALUE_UNSET;
    bool quiet = false;
    bool found = false;
    if (ref.scope == VM_SCOPE_OBJECT_KEY) {
        const RValue* object = VM_ValueAt(rest);
        const RValue* key = VM_ValueAt(rest + 16);
        if (object->Kind() == VALUE_ARRAY) {
            RValue holder(*object);
            found = Array_GetValue(&read, &holder, run->self, key->ToInt32(), false, false);
        } else if ((object->Kind() == VALUE_OBJECT || object->Kind() == VALUE_PTR) && object->pObj != nullptr) {
            RValue name;
            JS_ToString(&name, key);
            const RValue* member = object->pObj->FindMember(RValue::GetText(&name));
            read.kind = VALUE_UNDEFINED;
            if (member != nullptr && member->Kind() != VALUE_UNSET)
                read = *member;
            found = true;
        } else {
            quiet = true;
            Error_Raise("Variable %s.%s(%d, %d) cannot be resolved.", "<unknown_object>", Variable_GetName(ref.id),
                ref.id, ref.index);
        }
        VM_ValueAt(rest)->FreeOwned();
        VM_ValueAt(rest + 16)->FreeOwned();
    } else {
        found = ReadVariable(run, ref, extra, &read, &quiet);
        if (ref.scope == VM_SCOPE_STACK_INSTANCE)
            VM_ValueAt(rest)->FreeOwned();
    }
    if (found && read.Kind() == VALUE_UNSET && ref.scope != VM_SCOPE_UNSET && !quiet) {
        VM_RaiseError(run, "Variable %s.%s(%d, %d) not set before reading it.", TargetName(run, ref.scope),
            Variable_GetName(ref.id), ref.id, ref.index);
    } else if (!found && !quiet) {
        ReportReadFailure(run, ref);
    }
    std::memcpy(static_cast<void*>(slot), &read, sizeof(RValue));
    read.kind = VALUE_UNSET;
    return slot;
}

uint8_t* DoPushLocal(uint32_t, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    const int32_t id = static_cast<int32_t>(VM_Read<uint32_t>(operand) & 0x07FFFFFF);
    sp -= 16;
    const RValue* local = LocalSlot(run->locals, id);
    if (local != nullptr && local->Kind() != VALUE_UNSET) {
        VM_CopyValue(sp, local);
        return sp;
    }
    VM_InitValue(sp, 0.0, VALUE_UNSET);
    VM_RaiseError(run, "local variable %s(%d) not set before reading it.", Variable_GetName(id), id);
    return sp;
}

uint8_t* DoPushGlobal(uint32_t, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    const int32_t id = static_cast<int32_t>(VM_Read<uint32_t>(operand) & 0x07FFFFFF);
    sp -= 16;
    WZObjectBase* global = GC_GetGlobalObject();
    const RValue* value = global != nullptr ? LocalSlot(global, id) : nullptr;
    if (value != nullptr && value->Kind() != VALUE_UNSET) {
        VM_CopyValue(sp, value);
        return sp;
    }
    VM_InitValue(sp, 0.0, VALUE_UNSET);
    VM_RaiseError(run, "global variable name '%s' index (%d) not set before reading it.", Variable_GetName(id), id);
    return sp;
}

uint8_t* DoPushBuiltin(uint32_t, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    const int32_t id = static_cast<int32_t>(VM_Read<uint32_t>(operand) & 0x07FFFFFF);
    sp -= 16;
    VM_InitValue(sp, 0.0, VALUE_REAL);
    if (id < Variable_BuiltIn_Count()) {
        RValue read;
        Variable_BuiltIn_Get(nullptr, id, ARRAY_INDEX_NONE, &read);
        std::memcpy(static_cast<void*>(sp), &read, sizeof(RValue));
        read.kind = VALUE_UNSET;
        return sp;
    }
    VM_RaiseError(run, "DoPushBuiltin :: variable index is out of range %d max is %d", id, Variable_BuiltIn_Count());
    return sp;
}

uint8_t* DoPushI(uint32_t word, uint8_t* sp, const uint8_t*, VMExec*)
{
    sp -= 4;
    VM_Write<int32_t>(sp, VM_Immediate(word));
    return sp;
}

uint8_t* DoPop(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    const uint32_t form = VM_FirstType(word);
    if (form == VM_EMPTY)
        return Rotate(word, sp);
    if (form != VM_INT && form != VM_VAR) {
        VM_RaiseError(run, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    const bool referenceFirst = form == VM_VAR;
    const uint32_t valueType = VM_SecondType(word);
    const bool hasRef = (word & VM_OPERAND_BIT) != 0;
    VariableRef ref;
    uint8_t* valueAt = sp;
    uint8_t* cursor = sp;
    uint8_t* instanceAt = nullptr;
    if (referenceFirst) {
        cursor = hasRef ? DecodeRef(word, VM_Read<uint32_t>(operand), sp, false, ref) : sp;
        if (ref.scope == VM_SCOPE_STACK_INSTANCE) {
            instanceAt = cursor;
            cursor += 16;
        } else if (ref.scope == VM_SCOPE_OBJECT_KEY) {
            instanceAt = cursor;
            cursor += 32;
        }
        valueAt = cursor;
    }
    const int32_t valueSize = valueType == VM_DELETE || valueType == VM_UNSET ? 0 : VM_SlotSize(valueType);
    RValue value;
    bool deleting = false;
    if (!StoredValue(valueType, referenceFirst, valueAt, &value, &deleting)) {
        VM_RaiseError(run, "Pop :: Execution Engine");
        return sp;
    }
    if (valueType == VM_VAR) {
        // The slot's value moved into `value`.
        VM_InitValue(valueAt, 0.0, VALUE_UNDEFINED);
    }
    uint8_t* after = valueAt + valueSize;
    if (!referenceFirst) {
        if (hasRef) {
            after = DecodeRef(word, VM_Read<uint32_t>(operand), after, false, ref);
        } else {
            ref.id = -1;
            ref.scope = VM_Immediate(word);
        }
    }
    if (ref.clearFlag && value.Kind() != VALUE_UNSET)
        value.flags &= ~2u;
    if (deleting) {
        if (ref.scope == VM_SCOPE_ENCLOSING_ARGUMENT) {
            after -= 16;
            VM_InitValue(after, 0.0, VALUE_BOOL);
            return after;
        }
        if (ref.scope == VM_SCOPE_LOCAL) {
            const RValue* local = LocalSlot(run->locals, ref.id);
            after -= 16;
            VM_InitValue(after, local != nullptr && local->Kind() == VALUE_UNDEFINED ? 1.0 : 0.0, VALUE_BOOL);
            return after;
        }
        if (instanceAt != nullptr && VM_ValueAt(instanceAt)->Kind() == VALUE_UNSET) {
            ReferenceError_Throw("Cannot find variable to delete");
            return sp;
        }
    }
    if (ref.scope == VM_SCOPE_OBJECT_KEY) {
        RValue* object = VM_ValueAt(instanceAt);
        RValue* key = VM_ValueAt(instanceAt + 16);
        if (object->Kind() == VALUE_ARRAY) {
            Array_SetValue(object, &value, run->self, key->ToInt32());
        } else if ((object->Kind() == VALUE_OBJECT || object->Kind() == VALUE_PTR) && object->pObj != nullptr) {
            RValue name;
            if (JS_ToString(&name, key) != JS_STATUS_DONE)
                Error_Raise("could not convert array-style access key to a string");
            else if (!deleting)
                object->pObj->GetOrCreateMember(RValue::GetText(&name))->Assign(value);
        } else if (!g_VMBadReferencesIgnored) {
            Error_Raise("Variable %s[%s](%d, %d) cannot be resolved.", "<unknown_object>", "<key>", ref.id, ref.index);
        }
        object->FreeOwned();
        key->FreeOwned();
    } else if (!deleting && !Store(run, ref, &value, instanceAt)) {
        ReportStoreFailure(run, ref);
    }
    if (instanceAt != nullptr && ref.scope == VM_SCOPE_STACK_INSTANCE)
        VM_ValueAt(instanceAt)->FreeOwned();
    return after;
}

uint8_t* DoPopLocalFast(uint32_t, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    const uint32_t reference = VM_Read<uint32_t>(operand);
    int32_t index = ARRAY_INDEX_NONE;
    if ((reference & 0x80000000u) == 0) {
        index = VM_Read<int32_t>(sp);
        sp += 4;
    }
    if ((reference & 0x20000000u) == 0)
        sp += 4;
    RValue* value = VM_ValueAt(sp);
    if (WZObjectBase* locals = VM_Locals(run); locals != nullptr) {
        const int32_t id = static_cast<int32_t>(reference & 0x07FFFFFF);
        RValue* slot = locals->OwnVariable(id);
        if (index == ARRAY_INDEX_NONE && !slot->OwnsReference() && !value->OwnsReference()) {
            *slot = *value;
            return sp + 16;
        }
        GC_PushTempRoot(locals);
        Array_SetValue(slot, value, locals, index);
        GC_PopTempRoots(1);
    }
    value->FreeOwned();
    return sp + 16;
}
