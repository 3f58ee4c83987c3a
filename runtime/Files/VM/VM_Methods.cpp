// Method values whose function is interpreted code: their locals, bound arguments and length, the
// arguments of the calls around a closure, and their run from outside the interpreter.

#include "Files/VM/VM_Methods.h"

#include <algorithm>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Script/Code.h"
#include "Files/VM/VM_Internal.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

// VM_GiveArgumentsObject stores the arguments object under this id, and VM_EnclosingArgument looks
// for it there in the locals of outer calls, so both depend on the same number.
constexpr int ARGUMENTS_OBJECT_LOCAL = 0;
// The variable that leads from a holder object to its elements, read both for bound arguments and
// for an arguments object.
constexpr int ELEMENTS_SLOT = 1;

// A member read by a name looked up once (a name no one has registered yet has no member anywhere).
const RValue* NamedMember(WZObjectBase* object, const char* name, int* cachedSlot)
{
    // A negative slot means the name was not found yet, so the lookup repeats on each call until
    // it succeeds; after that the slot is kept.
    if (*cachedSlot < 0)
        *cachedSlot = Variable_FindSlot(name);
    return *cachedSlot < 0 ? nullptr : object->FindVariable(*cachedSlot);
}

bool IsObjectValue(const RValue* value)
{
    return value != nullptr && value->Kind() == VALUE_OBJECT && value->pObj != nullptr;
}

// An object's own variable: its dense entry or its map's.
RValue* OwnSlot(WZObjectBase* object, int id)
{
    // The unsigned cast makes a negative id fail the range test, so it goes to FindVariable
    // instead of indexing the array.
    if (object->denseSlots != nullptr && static_cast<uint32_t>(id) < object->denseCapacity)
        return &object->denseSlots[id];
    return object->FindVariable(id);
}

// Releases the locals object of a call that is over.
void EndLocals(WZObjectBase* locals, const VMBuffer* buffer)
{
    if (locals == nullptr)
        return;
    // Locals that may outlive the call lose only their root here and are left to the collector;
    // others are released at once.
    if (VM_LocalsOutliveTheCall(buffer))
        GC_RemoveRoot(locals);
    else
        Locals_Release(locals);
}

}  // namespace

// The items returned point into the method's own storage and are not copies, so they hold only
// while that storage stays unchanged.
VMBoundArguments VM_BoundArguments(CScriptRef* method)
{
    static int s_slot = -1;
    const RValue* bound = NamedMember(method, "[[BoundArgs]]", &s_slot);
    if (!IsObjectValue(bound))
        return {};
    const RValue* array = bound->pObj->FindVariable(ELEMENTS_SLOT);
    if (array == nullptr)
        return {};
    // The elements may be an array value or an object with dense slots; anything else counts as no
    // bound arguments.
    if (array->Kind() == VALUE_ARRAY && array->pRefArray != nullptr)
        return {array->pRefArray->items, array->pRefArray->length};
    if (IsObjectValue(array) && array->pObj->denseSlots != nullptr)
        return {array->pObj->denseSlots, static_cast<int>(array->pObj->slotCount)};
    return {};
}

int VM_MethodLength(CScriptRef* method)
{
    static int s_slot = -1;
    const RValue* length = NamedMember(method, "length", &s_slot);
    return length != nullptr && length->Kind() != VALUE_UNSET ? length->ToInt32() : 0;
}

bool VM_LocalsOutliveTheCall(const VMBuffer* buffer)
{
    return (buffer->CodeFlags() & (VM_CODE_KEEPS_LOCALS | VM_CODE_USES_ARGUMENTS)) != 0;
}

void VM_GiveArgumentsObject(WZObjectBase* locals, WZObjectBase* function, int argc, const RValue* args)
{
    RValue* slot = locals->OwnVariable(ARGUMENTS_OBJECT_LOCAL);
    // An arguments object already in place is kept.
    if (IsObjectValue(slot))
        return;
    RValue arguments;
    Arguments_Create(&arguments, function, argc, args, false);
    *slot = arguments;
    // The collector has to learn of a reference stored into an object it may already have visited.
    GC_WriteBarrier(locals, arguments.pObj);
}

WZObjectBase* VM_MethodLocals(CScriptRef* method, const VMBuffer* buffer, int argc, const RValue* args)
{
    if ((buffer->CodeFlags() & VM_CODE_NO_LOCALS) != 0)
        return nullptr;
    WZObjectBase* locals = Locals_Create(buffer->localsCount);
    // The held object becomes the prototype, which forms the chain of calls that
    // VM_EnclosingArgument climbs, one link per level.
    if (IsObjectValue(&method->heldValue))
        WZObjectBase_SetPrototype(locals, method->heldValue.pObj);
    if ((buffer->CodeFlags() & VM_CODE_USES_ARGUMENTS) != 0)
        VM_GiveArgumentsObject(locals, method, argc, args);
    return locals;
}

RValue* VM_EnclosingArgument(VMExec* run, int32_t e, bool* pastOutermost)
{
    // The low byte is the argument's number and the next byte the levels to climb: 0x0203 asks for
    // argument 3, two prototypes up from the running locals.
    const int number = e & 0xFF;
    const int levels = (e >> 8) & 0xFF;
    *pastOutermost = false;
    if (levels == 0)
        return number < run->argCount ? &run->args[number] : nullptr;
    WZObjectBase* locals = run->locals;
    for (int level = 0; level < levels && locals != nullptr; ++level)
        locals = locals->prototype;
    // The chain ended too early. The flag tells this apart from an argument that was not passed,
    // which also gives null.
    if (locals == nullptr) {
        *pastOutermost = true;
        return nullptr;
    }
    const RValue* arguments = OwnSlot(locals, ARGUMENTS_OBJECT_LOCAL);
    if (!IsObjectValue(arguments))
        return nullptr;
    const RValue* elements = arguments->pObj->FindVariable(ELEMENTS_SLOT);
    if (!IsObjectValue(elements) || elements->pObj->denseSlots == nullptr
        || static_cast<uint32_t>(number) >= elements->pObj->slotCount)
        return nullptr;
    return &elements->pObj->denseSlots[number];
}

void VM_RunMethodCode(
    WZObjectBase* self, WZObjectBase* other, RValue* result, CScriptRef* method, int argc, RValue* args)
{
    CCode* code = method->code;
    VMBuffer* buffer = code->vmBuffer;
    if (buffer == nullptr)
        return;
    // Bound arguments first, then the given ones, then undefined up to the method's length; the
    // caller's own values are used in place when nothing is added.
    const VMBoundArguments bound = VM_BoundArguments(method);
    // With 2 bound arguments, 1 given and a length of 5, given is 3 and count is 5, so the block's
    // last two values become undefined.
    const int given = bound.count + std::max(argc, 0);
    const int count = std::max(given, VM_MethodLength(method));
    std::vector<RValue> block;
    RValue* values = args;
    if (count > argc) {
        block.resize(static_cast<size_t>(count));
        std::copy(bound.items, bound.items + bound.count, block.begin());
        std::copy(args, args + std::max(argc, 0), block.begin() + bound.count);
        for (int i = given; i < count; ++i)
            block[static_cast<size_t>(i)].kind = VALUE_UNDEFINED;
        values = block.data();
    }
    // Made from the completed list, so an arguments object also shows the bound and the padded
    // values.
    WZObjectBase* locals = VM_MethodLocals(method, buffer, count, values);
    try {
        VM_Exec(code, Object_AsInstance(self), Object_AsInstance(other), result, locals, count, values);
    } catch (...) {
        // The locals must be ended on this path too, before the exception travels on.
        EndLocals(locals, buffer);
        throw;
    }
    EndLocals(locals, buffer);
}
