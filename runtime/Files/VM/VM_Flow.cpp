// Stack handling ("dup", "popz"), branches and the sub-operations of "break".

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Services/CodeServices.h"
#include "Files/VM/VM_Debug.h"
#include "Files/VM/VM_Operands.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

// Follows a single level of reference, so break operations -2 and -4 accept either an array value
// or the element pointer that an earlier -4 left. A null reference comes back as itself, and -4
// then rejects it as a non-array.
RValue* Dereferenced(RValue* value)
{
    return value->Kind() == VALUE_PTR && value->ptr != nullptr ? static_cast<RValue*>(value->ptr) : value;
}

// Set by break -4 to the value that holds the indexed array and cleared by the store in -3.
RValue* g_CurrentArrayReference = nullptr;
// One level deep: a second -8 before the matching -9 overwrites the first saved reference.
RValue* g_SavedArrayReference = nullptr;

}  // namespace

uint32_t g_VMBranchCount = 0;

// The service table must have processMessages filled in before this runs.
void VM_ProcessMessages() { g_CodeServices.processMessages(); }

uint8_t* DoDup(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    const uint32_t type = VM_FirstType(word);
    const int32_t immediate = static_cast<int32_t>(word & 0xFFFF);
    // Bit 15 selects swap mode, which reorders slots in place and leaves sp unchanged.
    if ((immediate & 0x8000) != 0) {
        const int32_t unit = type == VM_INT ? 4 : type == VM_VAR ? 16 : 0;
        if (unit == 0) {
            Error_Raise("Argument type %d currently unhandled by DoDup swap mode", type);
            return sp;
        }
        // Bits 0-10 count the units on top, bits 11-14 those beneath. For 0x8801 both are 1, so
        // with VM_VAR two neighbouring 16-byte values trade places.
        const size_t top = static_cast<size_t>(immediate & 0x7FF) * static_cast<size_t>(unit);
        const size_t below = static_cast<size_t>((immediate >> 11) & 0xF) * static_cast<size_t>(unit);
        if (top == 0 || below == 0)
            return sp;
        // Sized for the largest top block, 0x7FF units of 16 bytes.
        uint8_t saved[0x7FF * 16];
        std::memcpy(saved, sp, top);
        // The ranges may overlap, hence memmove. Ownership travels with the bytes, so no reference
        // needs copying or releasing.
        std::memmove(sp, sp + top, below);
        std::memcpy(sp + below, saved, top);
        return sp;
    }
    // The count is stored less one: immediate 0 duplicates one value, immediate 1 duplicates two.
    const int32_t count = (immediate & 0x7FFF) + 1;
    const int32_t size = type == VM_VAR                               ? 16
        : (type == VM_DOUBLE || type == VM_LONG || type == VM_STRING) ? 8
        : (type == VM_FLOAT || type == VM_INT || type == VM_BOOL)     ? 4
                                                                      : 0;
    if (size == 0)
        return sp;
    const int32_t bytes = count * size;
    sp = VM_Reserve(sp, run, bytes);
    uint8_t* copy = sp - bytes;
    std::memcpy(copy, sp, static_cast<size_t>(bytes));
    if (type == VM_VAR) {
        for (int32_t i = 0; i < count; ++i) {
            RValue* value = VM_ValueAt(copy + 16 * i);
            // The raw copy left two slots with one claim on the payload; an owning slot is copied
            // again properly so that both can be released.
            if (value->OwnsReference())
                RValue::CopyOwnedPayload(value, VM_ValueAt(sp + 16 * i));
        }
    } else if (type == VM_STRING) {
        for (int32_t i = 0; i < count; ++i) {
            // String slots hold a bare record pointer, so each copy gets a record of its own; null
            // stays null.
            const auto* record = VM_Read<RefCountedString*>(sp + 8 * i);
            VM_Write(copy + 8 * i, record != nullptr ? new RefCountedString(record->text) : nullptr);
        }
    }
    return copy;
}

uint8_t* DoPopNull(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    // A top byte of 0xFF marks a break instruction, so it is passed on before the type bits are
    // read.
    if (word >= 0xFF000000u)
        return DoBreak(word, sp, operand, run);
    const uint32_t type = VM_FirstType(word);
    if (type == VM_VAR && VM_ValueAt(sp)->Kind() == VALUE_UNSET) {
        ReferenceError_Throw("DoPopNull : Could not find variable");
        return sp + 16;
    }
    // The slot's width depends on its type, and VM_ReleaseSlot answers how many bytes to pop.
    return sp + VM_ReleaseSlot(sp, type);
}

// ---- Branches ----

uint8_t* DoB(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    VM_CountBranch();
    VM_Jump(run, VM_Executing(run) + VM_BranchOffset(word));
    return sp;
}

uint8_t* DoBt(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    VM_CountBranch();
    // The 4-byte condition is popped whether or not the branch is taken.
    if (VM_Read<int32_t>(sp) != 0)
        VM_Jump(run, VM_Executing(run) + VM_BranchOffset(word));
    return sp + 4;
}

uint8_t* DoBf(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    VM_CountBranch();
    if (VM_Read<int32_t>(sp) == 0)
        VM_Jump(run, VM_Executing(run) + VM_BranchOffset(word));
    return sp + 4;
}

// ---- break ----

uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    const int32_t operation = VM_Immediate(word);
    switch (operation) {
    case 0:
        return VM_Breakpoint(sp, run);
    case -1: {
        const int32_t index = VM_Read<int32_t>(sp);
        // The index is only checked, not popped, so the next operation still finds it: 31999
        // passes, 32000 raises.
        if (index < 0)
            VM_RaiseError(run, "Array index must be positive");
        else if (index > 31999)
            VM_RaiseError(run, "Array index must be < %d", 32000);
        return sp;
    }
    case -2: {
        const int32_t index = VM_Read<int32_t>(sp);
        RValue* holder = VM_ValueAt(sp + 4);
        RValue element;
        if (!Array_GetValue(&element, Dereferenced(holder), run->self, index, false, false)) {
            Error_Raise("Variable Index [%d] out of range [%d]", g_ArrayIndexError.index, g_ArrayIndexError.length);
            ArrayIndexError_Clear();
        }
        // The element is read before the holder is released, since the holder may own the array it
        // came from.
        holder->FreeOwned();
        std::memcpy(static_cast<void*>(holder), &element, sizeof(RValue));
        // The stack slot now owns the payload; marking the local unset keeps its destructor from
        // releasing it.
        element.kind = VALUE_UNSET;
        return sp + 4;
    }
    // Stores through the reference made by -4. From sp: index (4 bytes), reference (16), value
    // (16), hence the 36 popped on success and failure alike.
    case -3: {
        const int32_t index = VM_Read<int32_t>(sp);
        RValue* reference = VM_ValueAt(sp + 4);
        RValue* value = VM_ValueAt(sp + 20);
        if (reference->Kind() != VALUE_PTR || reference->ptr == nullptr) {
            Error_Raise("Array setup incorrect");
        } else {
            Array_SetValue(static_cast<RValue*>(reference->ptr), value, run->self, index);
            if (g_ArrayIndexError.pending) {
                Error_Raise("Variable Index [%d] out of range [%d]", index, g_ArrayIndexError.length);
                ArrayIndexError_Clear();
            }
        }
        value->FreeOwned();
        g_CurrentArrayReference = nullptr;
        return sp + 36;
    }
    // Replaces the array under the index with a pointer to its element, ready for a nested read or
    // store.
    case -4: {
        const int32_t index = VM_Read<int32_t>(sp);
        RValue* holder = VM_ValueAt(sp + 4);
        RValue* target = Dereferenced(holder);
        if (target->Kind() != VALUE_ARRAY || target->pRefArray == nullptr) {
            Error_Raise("variable is not an array");
            return sp + 4;
        }
        RefDynamicArrayOfRValue* array = target->pRefArray;
        Array_SetDefaultOwner(array);
        if (index < 0) {
            Error_Raise("Variable Index [%d] out of range [%d]", index, array->length);
            return sp + 4;
        }
        // Writing past the end extends the array: index 5 in an array of length 3 grows it to 6.
        if (index >= array->length && !Array_Grow(array, index + 1)) {
            Error_Raise("Variable Index [%d] out of range [%d]", index, array->length);
            return sp + 4;
        }
        RValue* element = &array->items[index];
        // An element that is not yet an array loses its old value and becomes a new array.
        if (element->Kind() != VALUE_ARRAY) {
            RefDynamicArrayOfRValue* inner = Array_Create();
            element->FreeOwned();
            element->pRefArray = inner;
            element->flags = 0;
            element->kind = VALUE_ARRAY;
            // Tells the collector about the new link from the outer array to the inner one.
            GC_WriteBarrier(array, inner);
        }
        holder->FreeOwned();
        // This points into the array's items, so it holds only while they stay in place.
        holder->ptr = element;
        holder->flags = 0;
        holder->kind = VALUE_PTR;
        g_CurrentArrayReference = target;
        return sp + 4;
    }
    case -5:
        Array_SetCurrentOwner(VM_Read<ArrayOwnerToken>(sp));
        return sp + 4;
    case -6:
        // The interpreter loop keeps a margin below sp, so this small push calls no VM_Reserve.
        sp -= 4;
        VM_Write<int32_t>(sp, VM_StaticsInitialised(run) ? 1 : 0);
        return sp;
    case -7:
        VM_MarkStaticsInitialised(run);
        return sp;
    case -8:
        g_SavedArrayReference = g_CurrentArrayReference;
        return sp;
    case -9:
        g_CurrentArrayReference = g_SavedArrayReference;
        g_SavedArrayReference = nullptr;
        return sp;
    case -10: {
        const RValue* value = VM_ValueAt(sp);
        // The tested value stays on the stack beneath the result.
        const bool isNull = (value->Kind() == VALUE_PTR && value->ptr == nullptr) || value->Kind() == VALUE_UNDEFINED;
        sp -= 4;
        VM_Write<int32_t>(sp, isNull ? 1 : 0);
        return sp;
    }
    default:
        VM_RaiseError(run, "Unhandled break instruction %08x", static_cast<uint32_t>(operation));
        return sp;
    }
}
