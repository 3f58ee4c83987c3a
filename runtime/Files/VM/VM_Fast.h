#pragma once
// The fast forms the decoder puts in place of general handlers for the commonest instruction words,
// and what they and the superinstructions share.

#include <cstdint>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/Object.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Handlers.h"
#include "Files/VM/VM_Scopes.h"
#include "Files/Value/Array.h"

// A variable reference operand without an index, its scope in the word, no flag bits.
inline bool VM_IsPlainReference(uint32_t operand) { return (operand & 0xF0000000u) == 0xA0000000u; }
// A read of an element: scope in the word, index on the stack, no write or growth.
inline bool VM_IsElementReference(uint32_t operand) { return (operand & 0xF0000000u) == 0x20000000u; }

// The argument slot a plain "argument0" to "argument15" read names; null when the operand names
// another variable or an argument past the run's count (the general read decides those).
inline RValue* VM_PlainArgument(const VMExec* run, uint32_t operand)
{
    // Unsigned, so an id below argument0 wraps past both limits: two compares, no sign test.
    const uint32_t number = (operand & 0x07FFFFFFu) - static_cast<uint32_t>(run->argument0);
    return number < 16 && number < static_cast<uint32_t>(run->argCount) ? &run->args[number] : nullptr;
}

// A local's dense slot, null when the frame has no locals object yet or the id is not dense.
[[gnu::always_inline]] inline RValue* VM_DenseLocal(const VMExec* run, uint32_t reference)
{
    const WZObjectBase* locals = run->locals;
    const uint32_t id = reference & 0x07FFFFFFu;
    if (locals == nullptr || locals->denseSlots == nullptr || id >= locals->denseCapacity)
        return nullptr;
    return &locals->denseSlots[id];
}

// A copy of a value needs nothing but its bits.
inline bool VM_IsPlainNumber(const RValue* value)
{
    const uint32_t kind = value->kind & KIND_MASK;
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

// A copy of a value that owns nothing over one that owns nothing: no count, release or barrier.
inline void VM_CopyPlain(RValue* to, const RValue* from)
{
    to->v64 = from->v64;
    to->flags = from->flags;
    to->kind = from->kind;
}

// ---- Elements of local arrays ----
// The element of the local array that `reference` names when the read is the plain case: inside the
// length, a plain number or an array (the holder array takes the locals as its owner when it has
// none, as the general read does). Null for anything else, which the general read decides.
[[gnu::always_inline]] inline const RValue* VM_ElementForRead(const VMExec* run, uint32_t reference, int32_t index)
{
    const RValue* local = VM_DenseLocal(run, reference);
    if (local == nullptr || (local->kind & KIND_MASK) != VALUE_ARRAY || local->pRefArray == nullptr)
        return nullptr;
    RefDynamicArrayOfRValue* array = local->pRefArray;
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->length))
        return nullptr;
    const RValue* element = &array->items[index];
    if (!VM_IsPlainNumber(element) && ((element->kind & KIND_MASK) != VALUE_ARRAY || element->pRefArray == nullptr))
        return nullptr;
    if (array->owner == 0)
        array->owner = reinterpret_cast<ArrayOwnerToken>(run->locals);
    return element;
}

// Copies an element that VM_ElementForRead answered onto the stack at `to`: an array is counted, takes
// the locals as its owner when it has none and passes the write barrier, as the general read's copy.
[[gnu::always_inline]] inline void VM_CopyElement(const VMExec* run, const RValue* element, uint8_t* to)
{
    std::memcpy(to, element, 16);
    if ((element->kind & KIND_MASK) != VALUE_ARRAY)
        return;
    RefDynamicArrayOfRValue* array = element->pRefArray;
    Array_IncRef(array);
    if (array->owner == 0)
        array->owner = reinterpret_cast<ArrayOwnerToken>(run->locals);
    GC_WriteBarrier(GC_TopTempRoot(), array);
}

// Stores value into the element of the local array that `reference` names when the general store
// would only copy its bits: inside the capacity of an array writable in place (the copy-on-write test
// first, then the default owner; a store past the end only moves the length, the spare values being
// zero), a value that owns nothing over an element that owns nothing. False, with nothing done, for
// anything else (growth of the block, copies, releases, reports).
[[gnu::always_inline]] inline bool VM_PlainElementStore(
    const VMExec* run, uint32_t reference, int32_t index, const RValue* value)
{
    const RValue* local = VM_DenseLocal(run, reference);
    if (local == nullptr || (local->kind & KIND_MASK) != VALUE_ARRAY || local->pRefArray == nullptr)
        return false;
    RefDynamicArrayOfRValue* array = local->pRefArray;
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->capacity) || value->OwnsReference()
        || (array->flags & ARRAY_FLAG_IMMUTABLE) != 0
        || (g_ArrayCopyOnWrite && array->owner != g_CurrentArrayOwner && array->referenceCount != 1))
        return false;
    RValue* element = &array->items[index];
    if (element->OwnsReference())
        return false;
    if (index >= array->length)
        array->length = index + 1;
    Array_SetDefaultOwner(array);
    VM_CopyPlain(element, value);
    return true;
}

// The arithmetic operator of a slot (VM_ADD, VM_SUB, VM_MUL, VM_DIV) on two reals.
template <uint32_t Slot>
inline double VM_Arith(double left, double right)
{
    if constexpr (Slot == VM_ADD)
        return left + right;
    else if constexpr (Slot == VM_SUB)
        return left - right;
    else if constexpr (Slot == VM_MUL)
        return left * right;
    else
        return left / right;
}

// The real a value holds; false for a null value or one of another kind.
inline bool VM_RealOf(const RValue* value, double* out)
{
    if (value == nullptr || (value->kind & KIND_MASK) != VALUE_REAL)
        return false;
    *out = value->val;
    return true;
}

// The fast step of the word (its operand word when it has one), or null when the general handler runs.
// A fast step takes only the plain case itself and runs every other through VM_StepHandler.
VMStepper VM_FastStep(uint32_t word, uint32_t operandWord);

// The step of an instruction without a fast one: runs the entry's handler with the run's ordinal
// current, as the handler expects.
VMStep VM_StepHandler(uint8_t* sp, const VMEntry* entry, VMExec* run);

// "popz" of a value that owns nothing: the slot is dropped.
VMStep VM_PopValueStep(uint8_t* sp, const VMEntry* entry, VMExec* run);

// The ordinal a run goes on at after a handler ran: the likely one (the entry's next), checked against
// the run's. The barrier keeps the compiler from seeing that both ways give the same number, which
// would make the next step wait for the stored ordinal to be read back.
inline int32_t VM_Settle(const VMExec* run, int32_t likely)
{
    const int32_t stored = run->ordinal;
    if (__builtin_expect(stored == likely, 1)) {
        asm("" : "+r"(likely));
        return likely;
    }
    return stored;
}

// The ordinal of an entry of the running tables.
inline int32_t VM_OrdinalOf(const VMExec* run, const VMEntry* entry)
{
    return static_cast<int32_t>(entry - run->entries);
}
