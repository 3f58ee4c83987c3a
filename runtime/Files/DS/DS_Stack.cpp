/*
 * Pushes and pops at the end of one array by moving count, growing it by 16 slots beyond the count
 * when full. Pop leaves its value in the slot, so Clear and Assign work through the whole capacity
 * rather than stopping at count.
 */
#include "Files/DS/DS_Stack.h"

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Value.h"

CDS_Stack::~CDS_Stack() { Clear(); }

void CDS_Stack::Reserve(int slots)
{
    items = DS_ResizeSlots(items, slots);
    capacity = slots;
}

void CDS_Stack::Store(RValue* slot, const RValue* value)
{
    DsStoreGuard guard(&proxy, DS_KIND_STACK, this, value);
    *slot = *value;
}

void CDS_Stack::Push(const RValue* value)
{
    if (count >= capacity)
        Reserve(count + 16);
    Store(&items[count], value);
    ++count;
}

RValue* CDS_Stack::Pop()
{
    if (count == 0)
        return nullptr;
    --count;
    return &items[count];
}

void CDS_Stack::Clear()
{
    // Popped slots may still own a payload, so the slots above the top are released too.
    for (int i = 0; i < capacity; ++i)
        items[i].FreeOwned();
    MEM_FREE(items);
    items = nullptr;
    count = 0;
    capacity = 0;
    DS_ReleaseProxy(&proxy);
}

void CDS_Stack::Assign(const CDS_Stack* other)
{
    if (other == this)
        return;
    // Has to come after the self test, or the source would be emptied before it is copied.
    Clear();
    if (other == nullptr)
        return;
    Reserve(other->capacity);
    for (int i = 0; i < other->capacity; ++i)
        Store(&items[i], &other->items[i]);
    count = other->count;
}

// Every allocated slot: a slot above the top may still hold a reference the stack releases later.
void CDS_Stack::MarkValues() const
{
    for (int i = 0; i < capacity; ++i)
        GC_MarkValue(&items[i]);
}
