/*
 * Keeps a growable array of values, of which the first `count` slots are in use and the rest up to
 * `capacity` are spare. New values enter through Store, which sees to the proxy, while inserting,
 * deleting, sorting and shuffling move slots as raw bytes, so ownership travels with them. Add
 * assigns straight into a spare slot, so code that retires a slot must leave nothing owned in it.
 */
#include "Files/DS/DS_List.h"

#include <cstdlib>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Value.h"
#include "Files/Support/Support_Random.h"
#include "Files/Value/Error.h"

namespace {

constexpr int GROWTH_STEP = 16;
constexpr int LARGE_LIST = 128;

int CompareSlots(const void* first, const void* second, void* direction)
{
    return DS_Compare(static_cast<const RValue*>(first), static_cast<const RValue*>(second), true)
        * *static_cast<int*>(direction);
}

void SwapSlots(RValue* first, RValue* second)
{
    RValue held;
    std::memcpy(static_cast<void*>(&held), first, sizeof(RValue));
    std::memcpy(static_cast<void*>(first), second, sizeof(RValue));
    std::memcpy(static_cast<void*>(second), &held, sizeof(RValue));
    // The bytes belong to the second slot now; the temporary must not release them.
    held.kind = VALUE_UNDEFINED;
}

}  // namespace

CDS_List::~CDS_List()
{
    Clear();
    MEM_FREE(items);
}

void CDS_List::GrowTo(int slots)
{
    items = DS_ResizeSlots(items, slots);
    capacity = slots;
}

void CDS_List::Reserve(int slots) { GrowTo(slots); }

void CDS_List::Store(RValue* slot, const RValue* value)
{
    DsStoreGuard guard(&proxy, DS_KIND_LIST, this, value);
    *slot = *value;
}

void CDS_List::Add(const RValue* value)
{
    // A full list grows by 16 slots below a capacity of 128 and by an eighth from there on: 128
    // becomes 144, 256 becomes 288.
    if (count >= capacity)
        GrowTo(count + (capacity < LARGE_LIST ? GROWTH_STEP : capacity / 8));
    Store(&items[count], value);
    ++count;
}

void CDS_List::Insert(int index, const RValue* value)
{
    // An index equal to count is allowed and appends.
    if (index < 0 || index > count)
        return;
    if (count >= capacity)
        GrowTo(count + GROWTH_STEP);
    std::memmove(static_cast<void*>(&items[index + 1]), &items[index], sizeof(RValue) * (count - index));
    // After the shift this slot still has the bytes of the value now at index + 1. Making it a
    // real 0 keeps the store from releasing that value.
    items[index].v64 = 0;
    items[index].kind = VALUE_REAL;
    Store(&items[index], value);
    ++count;
}

void CDS_List::Set(int index, const RValue* value, RValue* previous)
{
    if (index < 0) {
        Error_Raise("DS_LIST index is negative (%d)\n", index);
        return;
    }
    // Writing past the end lengthens the list: with a capacity of 16, index 20 grows it to 37
    // slots and sets count to 21.
    if (index >= count) {
        if (index >= capacity)
            GrowTo(index + 1 + GROWTH_STEP);
        count = index + 1;
    }
    if (previous != nullptr)
        DS_CopyOut(previous, &items[index]);
    Store(&items[index], value);
}

void CDS_List::Replace(int index, const RValue* value)
{
    if (index >= 0 && index < count)
        Store(&items[index], value);
}

void CDS_List::Delete(int index)
{
    if (index < 0 || index >= count)
        return;
    items[index].FreeOwned();
    std::memmove(static_cast<void*>(&items[index]), &items[index + 1], sizeof(RValue) * (count - index - 1));
    --count;
    // The last value now sits one slot lower, so its leftover bytes are overwritten rather than
    // freed.
    items[count].v64 = 0;
    items[count].flags = 0;
    items[count].kind = VALUE_REAL;
}

int CDS_List::FindIndex(const RValue* value) const
{
    for (int i = 0; i < count; ++i)
        if (DS_Equal(&items[i], value))
            return i;
    return -1;
}

RValue* CDS_List::GetItem(int index) const { return index >= 0 && index < count ? &items[index] : nullptr; }

void CDS_List::Clear()
{
    DsLockGuard hold;
    clearing = true;
    for (int i = 0; i < count; ++i) {
        // Runs while the slot still carries its DS_MARKS bits; the next step strips them.
        DS_DestroyNested(&items[i]);
        items[i].kind &= ~DS_MARKS;
        DS_ReleaseSlot(&items[i]);
    }
    count = 0;
    clearing = false;
    DS_ReleaseProxy(&proxy);
}

void CDS_List::Sort(bool ascending)
{
    int direction = ascending ? 1 : -1;
    if (count > 1)
        qsort_r(items, count, sizeof(RValue), CompareSlots, &direction);
}

void CDS_List::Shuffle()
{
    // An empty list takes no steps, so Random_Below is not called with 0.
    for (int step = 0; step < count * 8; ++step) {
        int first = static_cast<int>(Random_Below(count));
        int second = static_cast<int>(Random_Below(count));
        SwapSlots(&items[first], &items[second]);
    }
}

void CDS_List::Assign(const CDS_List* other)
{
    if (other == this)
        return;
    // A null source empties the list through Clear, which does destroy nested containers.
    if (other == nullptr) {
        Clear();
        return;
    }
    // The nested containers the old slots named are not destroyed: a copy replaces, it does not clear.
    for (int i = 0; i < count; ++i)
        DS_ReleaseSlot(&items[i]);
    count = 0;
    // Afterwards the capacity is at least the source's, so the copy loop stays inside the array.
    if (capacity < other->capacity)
        GrowTo(other->capacity);
    for (int i = 0; i < other->count; ++i)
        Store(&items[i], &other->items[i]);
    count = other->count;
}

void CDS_List::MarkValues() const
{
    for (int i = 0; i < count; ++i)
        GC_MarkValue(&items[i]);
}
