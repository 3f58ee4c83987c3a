#pragma once
// RefDynamicArrayOfRValue: a script array, a growable vector of values held by array values (kind 2).
//
//   referenceCount  the number of values that hold the array; it never frees the array (the
//                   collector does), it only decides copy-on-write, so a drifting count costs a copy
//   flags           bit 0 immutable
//   items           `capacity` values in one memory-manager block, null when the length is 0
//   owner           token of the code that created or first touched the array, 0 = none yet
//   length          the elements scripts see: items[0 .. length - 1]
//   capacity        values the block has room for; items[length .. capacity - 1] are all-zero bytes
//
// Growth: a write at index >= length makes the length index + 1, and the new elements read as the
// real 0. Behind that the block keeps spare capacity: it grows geometrically (at least doubling), so
// an array built by appending costs amortised O(1) per element; growth inside the capacity only
// moves the length, because the spare values are already zero. A shortened array releases the cut
// elements at once and zeroes their bytes, and gives memory back only when the length falls to a
// quarter of the capacity (or to 0, which frees the block).
//
// Copy-on-write: with the switch on, a write through a holder whose array belongs to another owner
// and is shared (count not 1) first gives the holder its own copy, owned by the writer. The current
// owner is a global token that compiled code and the interpreter set to their self on entry.
//
// Main thread only. The collector thread never touches counts: it hands the arrays and strings held
// by the arrays it frees back to the main thread through its deferred list.

#include <cstdint>

#include "Files/Base/Object.h"
#include "Files/Value/Value.h"

// An owner token: an object address, or a small constant the build tools chose; 0 = no owner.
using ArrayOwnerToken = intptr_t;

constexpr int32_t ARRAY_FLAG_IMMUTABLE = 0x1;
// Asks Array_CloneForOwner for the whole source.
constexpr int32_t ARRAY_CLONE_WHOLE = 2147483647;

struct RefDynamicArrayOfRValue : public WZObjectBase {
    RefDynamicArrayOfRValue();
    ~RefDynamicArrayOfRValue() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    int32_t referenceCount = 1;
    int32_t flags = 0;
    RValue* items = nullptr;
    ArrayOwnerToken owner = 0;
    int32_t length = 0;
    int32_t capacity = 0;
};

// ---- Global state ----
extern ArrayOwnerToken g_CurrentArrayOwner;
extern bool g_ArrayCopyOnWrite;
// Inline: every compiled function's entry and exit set it.
inline void Array_SetCurrentOwner(ArrayOwnerToken owner) { g_CurrentArrayOwner = owner; }
void Array_SetCopyOnWrite(bool enabled);

// A failed indexed access, reported later by the variable access layer.
struct ArrayIndexError {
    bool pending;
    int32_t index;
    int32_t secondIndex;
    int32_t length;
    int32_t secondLength;
};
extern ArrayIndexError g_ArrayIndexError;
void ArrayIndexError_Record(int index, int length);
// Inline: every checked variable read clears it first.
inline void ArrayIndexError_Clear() { g_ArrayIndexError.pending = false; }

// ---- Record operations ----
// A new array: count 1, no owner, empty.
RefDynamicArrayOfRValue* Array_Create();
inline int Array_IncRef(RefDynamicArrayOfRValue* array) { return ++array->referenceCount; }
inline int Array_DecRef(RefDynamicArrayOfRValue* array) { return --array->referenceCount; }
inline RValue* Array_ElementPtr(RefDynamicArrayOfRValue* array, int index) { return &array->items[index]; }
inline int Array_Length(const RefDynamicArrayOfRValue* array) { return array->length; }
// Gives an array without owner the current owner.
inline void Array_SetDefaultOwner(RefDynamicArrayOfRValue* array)
{
    if (array->owner == 0)
        array->owner = g_CurrentArrayOwner;
}
// A new array (count 1, the given owner) holding copies of source elements start .. start + count - 1
// (ARRAY_CLONE_WHOLE: the source's length); the source's count drops by one. Null for a null source.
RefDynamicArrayOfRValue* Array_CloneForOwner(
    RefDynamicArrayOfRValue* source, ArrayOwnerToken owner, int start, int count);
// Lengthens the array to newLength, the new elements the real 0; false when the memory is refused.
// Inside the capacity only the length moves (the spare values are zero); past it Array_GrowBlock
// moves the block.
bool Array_GrowBlock(RefDynamicArrayOfRValue* array, int newLength);
inline bool Array_Grow(RefDynamicArrayOfRValue* array, int newLength)
{
    if (newLength > array->capacity)
        return Array_GrowBlock(array, newLength);
    if (newLength > array->length)
        array->length = newLength;
    return true;
}
// Shortens the array to newLength (0 .. length): the cut elements are released and zeroed.
void Array_Shrink(RefDynamicArrayOfRValue* array, int newLength);

// ---- Stores ----
// The general store into a variable slot or, with an index, into an element of the array it holds.
void Array_SetValue(RValue* holder, const RValue* value, WZObjectBase* self, int index);
// Stores into an element of the array held by arrayValue, without copy-on-write or owner update.
void Array_SetElement(RValue* arrayValue, const RValue* value, int index);

// ---- Reads ----
// The general read: with forWrite the element is made writable and answered as a pointer value.
bool Array_GetValue(RValue* result, RValue* holder, WZObjectBase* self, int index, bool forWrite, bool grow);

// ---- Inline element access ----
// The fast paths of RValue::ArrayRead and RValue::ArrayElementForWrite: an index inside an array the
// holder already holds (for a write, inside its capacity), and for a write an array that is writable
// in place (not immutable, and no copy due: copy-on-write off, the current owner's, or held once).
// Anything else takes the general routine, with its reports, growth and copies.
inline RValue* Array_ElementForRead(RValue* holder, int index)
{
    RefDynamicArrayOfRValue* array = holder->pRefArray;
    if (holder->kind == VALUE_ARRAY && array != nullptr
        && static_cast<uint32_t>(index) < static_cast<uint32_t>(array->length)) {
        Array_SetDefaultOwner(array);
        return &array->items[index];
    }
    return RValue::ArrayRead(holder, index);
}

// The element slot when the write can go straight into the block the holder already holds: an index
// inside the capacity of an array that is writable in place; null for anything else. A write past
// the end inside the capacity only moves the length: the spare values are zero.
inline RValue* Array_ElementInPlace(RValue* holder, int index)
{
    RefDynamicArrayOfRValue* array = holder->pRefArray;
    if (holder->kind != VALUE_ARRAY || array == nullptr
        || static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->capacity)
        || (array->flags & ARRAY_FLAG_IMMUTABLE) != 0
        || (g_ArrayCopyOnWrite && array->owner != g_CurrentArrayOwner && array->referenceCount != 1))
        return nullptr;
    if (index >= array->length)
        array->length = index + 1;
    return &array->items[index];
}

inline RValue* Array_ElementForWrite(RValue* holder, int index)
{
    RValue* slot = Array_ElementInPlace(holder, index);
    return slot != nullptr ? slot : RValue::ArrayElementForWrite(holder, index);
}
