#include "Files/Value/Array.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"

ArrayOwnerToken g_CurrentArrayOwner = 0;
bool g_ArrayCopyOnWrite = false;
ArrayIndexError g_ArrayIndexError = {false, 0, 0, 0, -1};

void Array_SetCopyOnWrite(bool enabled) { g_ArrayCopyOnWrite = enabled; }

void ArrayIndexError_Record(int index, int length) { g_ArrayIndexError = {true, index, 0, length, -1}; }

// ---- Record ----

RefDynamicArrayOfRValue::RefDynamicArrayOfRValue() : WZObjectBase(0, VALUE_UNSET)
{
    objectKind = OBJECT_KIND_ARRAY;
    GC_RegisterObject(this);
}

RefDynamicArrayOfRValue::~RefDynamicArrayOfRValue()
{
    for (int i = 0; i < length; i++) {
        items[i].FreeOwned();
        items[i].kind = VALUE_UNDEFINED;
    }
    MEM_FREE(items);
    items = nullptr;
    length = 0;
    capacity = 0;
}

bool RefDynamicArrayOfRValue::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    for (int i = 0; i < length; i++)
        GC_MarkValue(&items[i]);
    return true;
}

void RefDynamicArrayOfRValue::Free(uint32_t)
{
    DropWeakRefs();
    FreeVariables(false, nullptr);
    delete this;
}

// Counted elements go back to the main thread; the object itself is deleted there only after the
// deferred list, which points into its items, has been processed.
void RefDynamicArrayOfRValue::FreeOnGCThread(uint32_t, GCDeferredList* deferred)
{
    FreeVariables(false, deferred);
    for (int i = 0; i < length; i++) {
        RValue* element = &items[i];
        uint32_t kind = element->Kind();
        if (kind == VALUE_STRING || kind == VALUE_ARRAY) {
            deferred->AppendValue(element, false);
        } else {
            element->FreeOwned();
            element->kind = VALUE_UNDEFINED;
        }
    }
    deferred->QueueArrayForDeletion(this);
}

// ---- Record operations ----

RefDynamicArrayOfRValue* Array_Create() { return new RefDynamicArrayOfRValue(); }

namespace {
// Moves the block to room for `capacity` values (0 frees it). The memory manager clears the bytes
// past the old block, so the spare values stay zero.
bool Reallocate(RefDynamicArrayOfRValue* array, int capacity)
{
    if (capacity == 0) {
        MEM_FREE(array->items);
        array->items = nullptr;
        array->capacity = 0;
        return true;
    }
    auto* moved = static_cast<RValue*>(MEM_REALLOC(array->items, sizeof(RValue) * static_cast<size_t>(capacity)));
    if (moved == nullptr)
        return false;
    array->items = moved;
    array->capacity = capacity;
    return true;
}
}  // namespace

bool Array_GrowBlock(RefDynamicArrayOfRValue* array, int newLength)
{
    // An empty array gets exactly what is asked (literals, clones, sized creation); a growing one at
    // least doubles.
    int64_t doubled = int64_t{array->capacity} * 2;
    int64_t capacity = doubled > newLength ? std::min<int64_t>(doubled, INT32_MAX) : newLength;
    if (!Reallocate(array, static_cast<int>(capacity)))
        return false;
    array->length = newLength;
    return true;
}

void Array_Shrink(RefDynamicArrayOfRValue* array, int newLength)
{
    if (newLength < 0 || newLength >= array->length)
        return;
    for (int i = newLength; i < array->length; i++)
        array->items[i].FreeOwned();
    std::memset(static_cast<void*>(array->items + newLength), 0,
        sizeof(RValue) * static_cast<size_t>(array->length - newLength));
    array->length = newLength;
    // Halving at a quarter keeps a run of pops and pushes at one length from reallocating each time.
    if (newLength == 0)
        Reallocate(array, 0);
    else if (newLength <= array->capacity / 4)
        Reallocate(array, newLength * 2);
}

RefDynamicArrayOfRValue* Array_CloneForOwner(
    RefDynamicArrayOfRValue* source, ArrayOwnerToken owner, int start, int count)
{
    if (source == nullptr)
        return nullptr;
    if (count == ARRAY_CLONE_WHOLE)
        count = source->length;
    if (start < 0)
        start = 0;
    if (count < 0)
        count = 0;

    RefDynamicArrayOfRValue* clone = Array_Create();
    clone->owner = owner;
    GC_PushTempRoot(clone);
    if (Array_Grow(clone, count)) {
        // A range reaching past the source's end leaves the missing elements at 0.
        int available = source->length > start ? source->length - start : 0;
        int copies = count < available ? count : available;
        for (int i = 0; i < copies; i++)
            clone->items[i] = source->items[start + i];
    }
    GC_PopTempRoots(1);
    Array_DecRef(source);
    return clone;
}
